#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace vorlane {

// The parts of a Chinese patent application as one text holds them.
enum class DocumentPart {
    Whole,            // a text of one part: the text as it is
    Claims,           // 权利要求书
    Description,      // 说明书
    Abstract,         // 说明书摘要, 摘要
    AbstractDrawing,  // 摘要附图
    Drawings,         // 说明书附图
};

// One part: [begin, end) 0-based in the text, from the first code unit of
// its heading line (or of its first line when it has no heading) to the
// first code unit of the next part's; `body` is where its text starts, past
// the heading line. `line` is the 1-based number of the line at `begin`.
struct PartSpan {
    DocumentPart part = DocumentPart::Whole;
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype body = 0;
    qsizetype line = 1;
    friend bool operator==(const PartSpan&, const PartSpan&) = default;
};

struct ApplicationParts {
    // In text order, each part at most once; empty for a text of one part.
    std::vector<PartSpan> parts;
    // The page headers and footers of a converted publication (「CN 213034612
    // U 权 利 要 求 书 1/2 页」) standing on a line of their own or after the
    // end of a sentence: [begin, end) 0-based. They are no part of the text.
    // None are read in a text without a part's heading line.
    std::vector<std::pair<qsizetype, qsizetype>> pageMarks;

    bool isApplication() const { return !parts.empty(); }
    const PartSpan* find(DocumentPart part) const;
};

// The heading word of a part in `line` (a line without its break): its
// content (LineContent) with every blank taken out reads 权利要求书, 说明书,
// 说明书摘要, 摘要, 摘要附图 or 说明书附图.
std::optional<DocumentPart> PartOfHeadingLine(QStringView line);

// The parts of `text` (normalised, CR LF breaks). A part starts at its
// heading line; the description also at its first section heading (技术领域,
// 背景技术, 发明内容 …) after the claims when it has no heading of its own,
// taking the title line just before it along. Text before the first heading
// is the claims when it reads as claims by their form. A text in which fewer
// than two parts are found is a text of one part (no parts). One pass.
ApplicationParts ReadApplicationParts(QStringView text);

// The part a whole text is, when it is given apart (one file of several):
// the part its first heading line names, else claims by their form
// (ReadDocumentMode), a description by its section headings, and a short
// text (at most 600 code units) without either the abstract; nothing when
// unsure.
std::optional<DocumentPart> PartOfText(QStringView text);

// The texts of one application given apart, joined into one text in the
// order 权利要求书, 说明书, 说明书摘要 (the texts of no known part after them,
// in the order given), each under its heading line unless it opens with
// one. Lines break as the first text's do (CR LF or LF).
QString JoinedApplication(const std::vector<QString>& texts);

// `text` with the page marks of `parts` blanked out: the same length and
// the same lines, so that places stay those of the text.
QString WithoutPageMarks(QStringView text, const ApplicationParts& parts);

// The part's word in the command line's JSON and for --part: "whole",
// "claims", "description", "abstract", "abstract-drawing", "drawings"; and
// back (nothing for any other word).
QString PartWord(DocumentPart part);
std::optional<DocumentPart> PartOfWord(QStringView word);
// The part as the drafter reads it: 权利要求书, 说明书, 说明书摘要 …; empty
// for the whole text.
QString PartCaption(DocumentPart part);

}  // namespace vorlane
