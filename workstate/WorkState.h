#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorlane {

// One legend row as the user left it. The counts and the status are those
// of the last check, so the table comes back as it was shown without a new
// check; the window may as well check again.
struct StoredLegendRow final {
    QString numeral;
    QString name;
    int numeralCount = 0;
    int nameCount = 0;
    QString status;  // "none", "warning", "ok" or "error"

    friend bool operator==(const StoredLegendRow&, const StoredLegendRow&) = default;
};

// One suspect numeral of the last check, as the list showed it.
struct StoredSuspectRow final {
    QString numeral;
    int occurrences = 0;
    QString status;  // as StoredLegendRow::status

    friend bool operator==(const StoredSuspectRow&, const StoredSuspectRow&) = default;
};

// Everything of the user's work that outlives the program. The options of
// the check are the user's settings, not part of the work.
struct WorkState final {
    QString text;                      // the document text, as the editor holds it
    QList<StoredLegendRow> legend;     // in table order
    QList<StoredSuspectRow> suspects;  // in table order
    QStringList ignoredFindings;       // stable keys of the findings marked ignored
    QString fileName;                  // the document's file, when it was opened from one

    friend bool operator==(const WorkState&, const WorkState&) = default;
};

// The version written by WorkStateToJson; ParseWorkState reads it and older ones.
inline constexpr int WorkStateVersion = 1;

// The state as a JSON document (see docs/state-format.md).
QByteArray WorkStateToJson(const WorkState& state);

// The outcome of reading a stored state.
struct ParsedWorkState final {
    std::optional<WorkState> state;  // set when the bytes hold a state of a known version
    QString problem;                 // otherwise, why not: one English line
    bool newerVersion = false;       // the bytes are whole but of a version after WorkStateVersion
};

// Reads the bytes written by WorkStateToJson. Never throws; anything that is
// not such a document, or holds a value of the wrong type, is a problem. The
// values read take at most WorkStateMemoryBudget of the size of `json`: a
// file whose rows and strings would take more (millions of tiny rows, which
// the program never writes) is a problem too, so reading a state costs at
// most its bytes, the parser's index of them (at most four bytes a byte)
// and that budget.
ParsedWorkState ParseWorkState(QByteArray json);

// The memory the values of a state of `jsonSize` bytes may take: three
// bytes a byte (a text takes two a character, and a row written by the
// program less than three its JSON), and a mebibyte.
qint64 WorkStateMemoryBudget(qint64 jsonSize);

}  // namespace vorlane
