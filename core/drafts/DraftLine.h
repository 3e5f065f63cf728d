#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace vorlane {

// The line a generator builds from one claim. Each step rewrites it as the
// corresponding whole-text replacement would (matches taken left to right,
// replaced text not searched again), in storage that is reused from line to
// line; a step that finds nothing to replace copies nothing.
class DraftLine final {
public:
    // What a generator does to a claim's body, all but the leading "它".
    struct Rules {
        bool keepDigits = false;       // 「（12）」 becomes 「12」, else nothing
        bool independentMark = false;  // "一种" becomes "本实施例的"
        bool dropDescribed = false;    // "所述" goes
    };

    // The line becomes `body` rewritten by the generator's steps in their
    // order: the bracketed numerals, then "一种" and "所述" as `rules` ask,
    // then the three forms of the claims keyword. The texts of the steps
    // share no code unit, so a step finds in the text it is given what it
    // finds in `body`, unless an earlier step joined text together: into a
    // new claims keyword, a keyword followed by "，" or "：" where `body` has
    // something else, or (a numeral taken out, digits and all) a new "所述"
    // or "一种". A single pass doing all steps at once sees each case: a
    // claims keyword left in its line, a "，" or "：" it kept right after a
    // keyword it removed alone, the two halves on both sides of a numeral it
    // took out. It is taken when none shows; otherwise the steps run one by
    // one.
    void set(QStringView body, Rules rules);

    QString& text() { return m_line; }

private:
    bool setInOnePass(QStringView body, Rules rules);
    void setWithoutBracketedNumerals(QStringView body, bool keepDigits);
    void replaceAll(QStringView find, QStringView replacement);
    void deleteClaimsKeyword();

    QString m_line;
    QString m_spare;
    std::vector<qsizetype> m_found;  // where replaceAll found its text
};

}  // namespace vorlane
