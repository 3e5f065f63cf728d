#pragma once

#include "report/ReportInput.h"

#include <QByteArray>
#include <QString>

namespace vorlane {

inline const QString ReportPdfNeedsGuiMessage = QStringLiteral("生成 PDF 报告需要图形界面环境（QGuiApplication）。");
inline const QString ReportPdfNoCjkFontMessage =
    QStringLiteral("没有找到中文字体（如 Noto Sans CJK SC），无法生成 PDF 报告。请安装 fonts-noto-cjk。");

struct ReportPdfResult {
    QByteArray pdf;   // the file's bytes; empty on failure
    QString message;  // why there is no PDF; empty on success
    bool ok() const { return message.isEmpty(); }
};

// The CJK font family the PDF is set in: the first installed of "Noto Sans
// CJK SC", "Source Han Sans SC", "Noto Serif CJK SC" and a few other common
// Chinese fonts; empty when none is. Needs a QGuiApplication.
QString ReportPdfFontFamily();

// The report of ReportHtml as a PDF through QPdfWriter: A4 portrait, the
// same sections and texts, a running head with the title and a page footer
// "第 n 页，共 m 页". Fonts are embedded as subsets, and the text reads back
// (search, copy) as written.
//
// Needs a QGuiApplication (fonts come from the platform); without one, or
// without a CJK font, it returns a message instead. It may run on any thread
// while the application exists. Time grows with the content, about 5 ms
// per legend row or finding and 1.3 ms per line of text: a 1 MB text with
// its colours (some 850 pages) takes many seconds, so a window runs it away
// from its event loop.
ReportPdfResult MakeReportPdf(const ReportInput& input);

}  // namespace vorlane
