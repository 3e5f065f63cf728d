#include "report/ReportPdf.h"

#include "report/PdfTextMap.h"
#include "report/ReportMarkup.h"
#include "report/StatusIcons.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace vorlane {

namespace {

constexpr int Resolution = 600;  // dots per inch of the layout; text and lines stay vector
constexpr qreal BodyPoints = 10;
constexpr qreal RunningPoints = 8;
// The family the markup sets the document text in, when installed.
const QString SerifFamily = QStringLiteral("Noto Serif CJK SC");

qreal FromMillimetres(qreal mm)
{
    return mm / 25.4 * Resolution;
}

// Unshaped: in Latin runs the CJK fonts' contextual forms swap digits and
// "…" for glyphs outside the font's character map, which the PDF's text
// map cannot name, so they would read back wrong. Chinese and Latin need no
// shaping to look right.
QFont ReportFont(const QString& family, qreal points)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The running head above and the page number below the body of `page`.
void DrawPageFrame(QPainter& painter, const QRectF& page, qreal headHeight, qreal footHeight, const QString& title,
                   const QString& date, int number, int count, const QString& family)
{
    painter.save();
    painter.setFont(ReportFont(family, RunningPoints));
    painter.setPen(QColor(0x6b, 0x6b, 0x6b));
    const QRectF head(page.left(), page.top(), page.width(), headHeight - FromMillimetres(3));
    painter.drawText(head, Qt::AlignLeft | Qt::AlignBottom, title);
    painter.drawText(head, Qt::AlignRight | Qt::AlignBottom, date);
    painter.setPen(QPen(QColor(0x1f, 0x3a, 0x5f), FromMillimetres(0.3)));
    const qreal rule = page.top() + headHeight - FromMillimetres(1.5);
    painter.drawLine(QPointF(page.left(), rule), QPointF(page.right(), rule));
    painter.setPen(QColor(0x6b, 0x6b, 0x6b));
    const QRectF foot(page.left(), page.bottom() - footHeight + FromMillimetres(3), page.width(),
                      footHeight - FromMillimetres(3));
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("第 %1 页，共 %2 页").arg(number).arg(count));
    painter.restore();
}

// Qt's rich text has no "keep with next": a section heading that would end
// a page with too little room below it starts the next page instead.
void KeepHeadingsWithTheirSection(QTextDocument& document, qreal pageHeight, qreal room)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    // The whole layout first, so that every block has its place.
    document.size();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2)
            continue;
        const QRectF rect = layout->blockBoundingRect(block);
        const qreal pageEnd = (std::floor(rect.top() / pageHeight) + 1) * pageHeight;
        if (pageEnd - rect.bottom() < room) {
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
        }
    }
}

}  // namespace

QString ReportPdfFontFamily()
{
    static const QStringList preferred = {
        QStringLiteral("Noto Sans CJK SC"),    QStringLiteral("Source Han Sans SC"),
        QStringLiteral("Source Han Sans CN"),  QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Source Han Serif SC"), QStringLiteral("WenQuanYi Zen Hei"),
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Droid Sans Fallback"),
        QStringLiteral("AR PL UMing CN"),
    };
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : preferred) {
        if (installed.contains(family))
            return family;
    }
    return {};
}

ReportPdfResult MakeReportPdf(const ReportInput& input)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {{}, ReportPdfNeedsGuiMessage};
    const QString family = ReportPdfFontFamily();
    if (family.isEmpty())
        return {{}, ReportPdfNoCjkFontMessage};

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(Resolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 12, 18, 12),
                                         QPageLayout::Millimeter));
        const QString title = ReportTitle(input);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Vorlane " VORLANE_VERSION));

        QTextDocument document;
        document.documentLayout()->setPaintDevice(&writer);
        document.setDefaultFont(ReportFont(family, BodyPoints));
        for (const StatusIcon status : {StatusIcon::Warning, StatusIcon::Ok, StatusIcon::Error})
            document.addResource(QTextDocument::ImageResource, QUrl(StatusImageName(status)),
                                 DrawStatusIcon(status, 96));
        RichTextMetrics metrics;
        metrics.lineNumberAdvance =
            QFontMetricsF(ReportFont(LineNumberFamily, LineNumberPoints), &writer).horizontalAdvance(u' ');
        document.setHtml(ReportMarkup(input, MarkupFlavour::RichText, metrics));
        document.setDocumentMargin(0);

        const QRectF page(QPointF(0, 0), writer.pageLayout().paintRectPixels(Resolution).size());
        const qreal headHeight = FromMillimetres(12);
        const qreal footHeight = FromMillimetres(12);
        const QSizeF body(page.width(), page.height() - headHeight - footHeight);
        document.setPageSize(body);
        KeepHeadingsWithTheirSection(document, body.height(), FromMillimetres(25));
        // Qt lays a long document out piecemeal; asking for its size lays it all out.
        document.size();

        QPainter painter;
        if (!painter.begin(&writer))
            return {{}, QStringLiteral("无法生成 PDF 报告。")};
        const QString date = input.created.isValid() ? input.created.toString(u"yyyy-MM-dd HH:mm") : QString();
        const int pages = document.pageCount();
        for (int index = 0; index < pages; ++index) {
            if (index > 0)
                writer.newPage();
            DrawPageFrame(painter, page, headHeight, footHeight, title, date, index + 1, pages, family);
            painter.save();
            painter.translate(0, headHeight - index * body.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(QPointF(0, index * body.height()), body);
            painter.setClipRect(context.clip);
            document.documentLayout()->draw(&painter, context);
            painter.restore();
        }
        painter.end();
    }
    // The body's family and the serif of the document text.
    QHash<char16_t, char16_t> ideographs = SharedGlyphIdeographs(QRawFont::fromFont(ReportFont(family, BodyPoints)));
    if (QFontDatabase::families().contains(SerifFamily))
        ideographs.insert(SharedGlyphIdeographs(QRawFont::fromFont(ReportFont(SerifFamily, BodyPoints))));
    RemapToUnicode(bytes, ideographs);
    return {bytes, {}};
}

}  // namespace vorlane
