#pragma once

#include <QHash>
#include <QStringView>

#include <utility>
#include <vector>

namespace vorlane {

// Every distinct numeral of a text with its counts for both document modes,
// so that one pass serves before the mode is known. The text is fed piece by
// piece and must outlive the counts. Runs of up to four digits find their
// slot in a dense table (the run's value plus an offset per length, so that
// "01" and "1" differ); longer runs in a hash.
class NumeralCounts final {
public:
    struct Slot {
        QStringView numeral;
        int description = 0;  // Description mode: occurrences that are no figure number
        int lines = 0;        // Claims mode: all occurrences
        int bodies = 0;       // Claims mode: occurrences in line bodies
    };

    // What the counts leave out, for a real description (CheckOptions).
    struct Exclusions {
        // Paragraph numbers (ParagraphNumbers.h) count for no Description
        // slot; Claims counts keep them.
        bool paragraphNumbers = false;
        // 0-based [start, end) ranges of the text, ascending and apart, such
        // as compound-label occurrences: a digit run that starts inside one
        // is no numeral at all.
        std::vector<std::pair<qsizetype, qsizetype>> masked;
        // A digit run that is no sign by what stands around it
        // (IsNoSignNumber) is no numeral at all; a dash makes a range with
        // `dashIsRange`.
        bool noSigns = false;
        bool dashIsRange = false;
    };

    // Where every digit run fed starts (0-based, ascending), masked ones and
    // paragraph numbers included, for a reader after the check (Analyse
    // hands them to the findings). Null: not kept.
    std::vector<qsizetype>* digitRuns = nullptr;

    NumeralCounts();
    // `textLength`: the length of the whole text fed, which the paragraph
    // number test needs to look one code unit past a piece.
    NumeralCounts(qsizetype textLength, Exclusions exclusions);
    ~NumeralCounts();
    NumeralCounts(const NumeralCounts&) = delete;
    NumeralCounts& operator=(const NumeralCounts&) = delete;

    // Counts the numerals of [from, to) of the text at `d`, which continues
    // the pieces fed so far; no run of digits continues past `to`. A line
    // body is what follows the line's first "，", the whole line without
    // one: numerals before the first "，" wait until it is clear which.
    void feed(const QChar* d, qsizetype from, qsizetype to);

    // Ends the text.
    void finish() { endLine(); }

    // The slot of any text, -1 when it is no numeral of the text.
    int find(QStringView numeral) const;

    // The slots in the order their numerals were first seen.
    const std::vector<Slot>& all() const { return m_slots; }

    // Paragraph numbers left out of the Description slots.
    int paragraphNumbers() const { return m_paragraphNumbers; }

    // The lines of the text fed, as SplitLineSpans counts them; 1 for an
    // empty text.
    qsizetype lines() const;

private:
    // Applies the exclusions to the digit run [start, end): true when it is
    // no numeral at all; clears `description` for a paragraph number.
    bool excluded(const QChar* d, qsizetype start, qsizetype end, bool& description);
    int add(QStringView digits);
    int newSlot(QStringView digits);
    void endLine();

    std::vector<int> m_short;
    QHash<QStringView, int> m_long;
    std::vector<Slot> m_slots;
    bool m_inBody = false;        // the current line has had its "，"
    std::vector<int> m_pending;   // slots of the numerals before it
    qsizetype m_textLength = -1;  // -1: no exclusions
    Exclusions m_exclusions;
    size_t m_nextMask = 0;  // the first masked range not wholly passed
    int m_paragraphNumbers = 0;
    qsizetype m_lineFeeds = 0;
    qsizetype m_carriageReturns = 0;
    qsizetype m_crLfs = 0;       // CRs with an LF after them
    bool m_lastIsBreak = false;  // the text fed so far ends with a CR or LF
};

}  // namespace vorlane
