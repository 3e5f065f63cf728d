#pragma once

#include "core/legend/Tables.h"
#include "report/ReportInput.h"

#include <QString>

namespace vorlane {

// A finding's places listed in the 问题 table: the first this many, then
// their count.
inline constexpr size_t ReportPlacesShown = 5;

// The two readers of a report's markup: a web browser (HTML5 that is also
// well-formed XML, inline CSS and SVG), and Qt's rich text (QTextDocument,
// for the PDF), which knows a subset of CSS and shows the status images
// through image resources named by StatusImageName.
enum class MarkupFlavour { Browser, RichText };

// The monospaced family of the line numbers, and its size in points.
inline const QString LineNumberFamily = QStringLiteral("Noto Sans Mono CJK SC");
constexpr qreal LineNumberPoints = 8;

// Qt's rich text takes a block's left margin and indent in pixels of the
// paint device, unscaled; the text's hanging indent is measured in them.
struct RichTextMetrics {
    qreal lineNumberAdvance = 6;  // one character of a line number
};

// The whole report as one document of that flavour; the same sections and
// texts in both. `metrics` serves RichText only.
QString ReportMarkup(const ReportInput& input, MarkupFlavour flavour, const RichTextMetrics& metrics = {});

// RichText: the resource name of a status image, "vorlane-status:ok" and the
// like; empty for None.
QString StatusImageName(StatusIcon status);

// The report's title for the document: "检查报告 – name" ("未命名" for none).
QString ReportTitle(const ReportInput& input);

}  // namespace vorlane
