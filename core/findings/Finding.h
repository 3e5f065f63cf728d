#pragma once

#include "core/text/ApplicationParts.h"
#include "core/text/DocumentText.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace vorlane {

// What a finding says is wrong. The names that FindingKindName gives are
// part of the program's outputs (the command line's JSON, ignored marks).
enum class FindingKind {
    WrongName,           // "wrong-name": a legend numeral written after another name
    WrongNumeral,        // "wrong-numeral": a legend name written before a numeral no row holds
    NumeralTwoNames,     // "numeral-two-names": one numeral, two names in the text
    NameTwoNumerals,     // "name-two-numerals": one name, two numerals in the text
    FigureNotDescribed,  // "figure-not-described": 图N cited, not in 附图说明
    FigureNotCited,      // "figure-not-cited": 图N in 附图说明, never cited
    ClaimNumbering,      // "claim-numbering": claims not numbered 1, 2, 3, ...
    ClaimReference,      // "claim-reference": a claim refers to itself, a later or a missing claim
    MultipleDependency,  // "multiple-dependency": a multiple dependent claim based on another
    Antecedent,          // "antecedent": 「所述X」 without X before it on some path
    LegendDoubt,         // "legend-doubt": a row of the legend paragraph that looks misread
    AntecedentWording,   // "antecedent-wording": 「所述X」 without a basis, a close term introduced
    // Between the parts of one application (core/application):
    ClaimSupport,     // "claim-support": a claim's term or numeral the description does not support
    SummaryCoverage,  // "summary-coverage": an independent claim's features missing from 发明内容
    Abstract,         // "abstract": the abstract too long, or a numeral of it against the legend
    FigureNotDrawn,   // "figure-not-drawn": 图N in 附图说明, not in 说明书附图
};

inline constexpr FindingKind AllFindingKinds[] = {
    FindingKind::WrongName,       FindingKind::WrongNumeral,       FindingKind::NumeralTwoNames,
    FindingKind::NameTwoNumerals, FindingKind::FigureNotDescribed, FindingKind::FigureNotCited,
    FindingKind::ClaimNumbering,  FindingKind::ClaimReference,     FindingKind::MultipleDependency,
    FindingKind::Antecedent,      FindingKind::LegendDoubt,        FindingKind::AntecedentWording,
    FindingKind::ClaimSupport,    FindingKind::SummaryCoverage,    FindingKind::Abstract,
    FindingKind::FigureNotDrawn,
};

QString FindingKindName(FindingKind kind);
// The kind as the drafter reads it in lists and reports: 「标号与名称不符」…
QString FindingKindCaption(FindingKind kind);
std::optional<FindingKind> FindingKindFromName(QStringView name);

// One place of a finding in the document text. `index` is the TextIndex
// (1-based UTF-16 code unit) of its first code unit and `length` its length
// in code units; `line` is 1-based (CR LF, a lone CR and a lone LF each end a
// line) and `column` the 1-based code unit within that line. `excerpt` is the
// place with a little of its line around it, "…" marking a cut.
struct FindingPlace {
    TextIndex index = 0;
    qsizetype line = 0;
    qsizetype column = 0;
    qsizetype length = 0;
    QString excerpt;
    friend bool operator==(const FindingPlace&, const FindingPlace&) = default;
};

// A finding keeps its first places only: what a list, a report or the JSON
// shows, with the count of all of them.
inline constexpr qsizetype MaxKeptPlaces = 500;

// One distinct error with the places it occurs at, in text order.
//
// What the three text fields hold, per kind:
//   wrong-name           numeral: the legend numeral; name: the name written
//                        before it; expected: the row's name
//   wrong-numeral        numeral: the numeral written; name: the legend name;
//                        expected: the row's numeral(s), joined by "、"
//   numeral-two-names    numeral; name: the name written here; expected: the
//                        name the numeral has elsewhere
//   name-two-numerals    numeral: the numeral written here; name; expected:
//                        the numeral the name has elsewhere
//   figure-not-described numeral: the figure ("3", "3a"); name: "图3"
//   figure-not-cited     as figure-not-described
//   claim-numbering      numeral: the claim number written; expected: the
//                        number due there
//   claim-reference      numeral: the referring claim; name: the claim referred to
//   multiple-dependency  numeral: the claim; name: the multiple dependent
//                        claims it refers to, joined by "、"
//   antecedent           numeral: the claim; name: X of 「所述X」; expected:
//                        the path(s) lacking X, as 「5→3→1」 joined by "、"
//   antecedent-wording   numeral: the claim; name: X of 「所述X」, as read;
//                        expected: the term introduced that it probably means
//   legend-doubt         numeral, name: the row as read (numeral empty for a
//                        piece without one); expected: why it is in doubt,
//                        as LegendDoubtKindName gives it ("holds-entry" …)
//   claim-support        numeral: the claim; name: the term the description
//                        never uses; or numeral: the label, name: the claims'
//                        name, expected: the description's name(s), "、"
//   summary-coverage     numeral: the independent claim; name: the features
//                        missing, joined by "；"
//   abstract             numeral: the label and name the name written, expected
//                        the legend's name (empty: no row holds the label); or
//                        numeral: the length, expected: "300"
//   figure-not-drawn     numeral: the figure; name: "图3"
// Fields a kind does not use are empty.
struct Finding {
    FindingKind kind = FindingKind::WrongName;
    QString message;  // Chinese, for the drafter
    QString numeral;
    QString name;
    QString expected;
    // The first places, at most MaxKeptPlaces of them, in text order.
    std::vector<FindingPlace> places;
    // How many places the finding has in all; places.size() when all are kept.
    qsizetype placeCount = 0;
    // The part of an application the finding is in (the part of its first
    // place); Whole for a text of one part.
    DocumentPart part = DocumentPart::Whole;
    friend bool operator==(const Finding&, const Finding&) = default;
};

// A key that names the same error across sessions and edits: the kind and
// the three text fields, never positions.
QString FindingKey(const Finding& finding);
QString FindingKey(FindingKind kind, QStringView numeral, QStringView name, QStringView expected);

}  // namespace vorlane
