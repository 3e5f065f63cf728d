#pragma once

#include <QStringView>

#include <optional>

namespace vorlane {

// The line marks of converted texts and the section headings of patent
// documents, in one place for every reader.

// A list mark at `i`: one of - * + • · followed by a blank (or the end of
// `line`).
bool IsListMarkAt(QStringView line, qsizetype i);

// Past the marks a converted line may carry around its content from `i`
// on: blanks, Markdown heading marks "#", emphasis "*", table bars "|",
// quote marks ">" and list marks.
qsizetype SkipLineMarks(QStringView line, qsizetype i);

// The content of a line (without its break) with those marks taken off
// both ends, at most one paragraph number such as 「[0030]」 before it, a
// final "：" or ":" and a bracket pair 【 】 around it: 「## [0030] 具体实施方式：」
// and 「【附图说明】」 give the heading word alone.
QStringView LineContent(QStringView line);

// The sections of a patent document as their headings name them.
enum class Section {
    TechnicalField,   // 技术领域
    Background,       // 背景技术
    Summary,          // 发明内容, 实用新型内容
    Drawings,         // 附图说明 and its longer forms
    Embodiment,       // 具体实施方式
    OtherEmbodiment,  // 具体实施例, 实施方式, 发明详述
    Claims,           // 权利要求书
    Abstract,         // 说明书摘要, 摘要
    Description,      // 说明书
};

// The section whose heading `line` is: its content (LineContent) is exactly
// a heading word. A mention in running text (「详见具体实施方式。」) is none.
std::optional<Section> SectionOfHeadingLine(QStringView line);

// The sections of a description: 技术领域 to 具体实施方式.
bool IsDescriptionSection(Section section);

}  // namespace vorlane
