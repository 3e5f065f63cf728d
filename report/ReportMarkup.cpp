/*
 * Builds a whole inspection report as one HTML string, for either a web browser or Qt's rich text.
 * ReportMarkup makes a Writer over the ReportInput, and its write() appends the sections into one
 * QString in a fixed order: head, masthead, particulars, summary tiles, legend table, suspects
 * table, findings, ignored findings, the optionally coloured document text, and the colophon.
 * Markup the Writer composes itself goes in through raw(); every caption and every piece of input
 * text goes in through text(), which escapes it. The flavour chooses the style sheet, inline SVG
 * or image resources for the status icons, spaces or line breaks between inline items, and CSS
 * widths or pixel margins from RichTextMetrics for the numbered text lines.
 */
#include "report/ReportMarkup.h"

#include "core/legend/StatusWords.h"
#include "core/text/TextOps.h"
#include "report/ExcerptPlace.h"
#include "report/MarkupText.h"
#include "report/ReportWords.h"
#include "report/StatusIcons.h"

#include <algorithm>

namespace vorlane {

namespace {

// Width and height, in pixels, of each status icon. The same value goes to the inline SVG and to
// the img tag's width and height.
constexpr int IconPixels = 14;

// Fonts first in the lists: the CJK fonts the program's package installs.
const QString BrowserStyle = QStringLiteral(R"css(
:root { color-scheme: light; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { margin: 0 auto; max-width: 58em; padding: 2.5em 2.5em 3em; color: #1a1a1a; background: #fff;
  font: 10.5pt/1.6 "Noto Sans CJK SC", "Source Han Sans SC", "PingFang SC", "Microsoft YaHei", "Hiragino Sans GB", sans-serif; }
.masthead { border-bottom: 2px solid #1f3a5f; padding-bottom: .5em; margin-bottom: 1em; }
h1 { font-size: 20pt; letter-spacing: .2em; color: #1f3a5f; margin: 0; }
.subtitle { color: #5a6470; margin: 0; }
h2 { font-size: 13pt; color: #1f3a5f; border-left: 4px solid #1f3a5f; padding-left: .5em; margin: 1.8em 0 .6em; break-after: avoid; }
p { margin: .3em 0; }
table { border-collapse: collapse; width: 100%; }
table.meta th { text-align: left; font-weight: normal; color: #5a6470; padding: .2em 1em .2em 0; vertical-align: top; white-space: nowrap; width: 6em; }
table.meta td { padding: .2em 0; vertical-align: top; }
.option { margin-right: 1.5em; white-space: nowrap; }
.tag { font-size: 8.5pt; padding: 0 .4em; border: 1px solid; border-radius: 3px; margin-left: .3em; }
.tag.on { color: #1b6e2a; border-color: #8cc79a; background: #eaf6ec; }
.tag.off { color: #6b6b6b; border-color: #c8c8c8; background: #f3f3f3; }
table.summary td { border: 1px solid #d5dde6; text-align: center; padding: .45em .3em; width: 14%; }
table.summary .figure { display: block; font-size: 16pt; font-weight: bold; line-height: 1.3; }
table.summary .label { color: #5a6470; font-size: 9pt; }
.bad .figure { color: #c62828; }
.warn .figure { color: #a86b00; }
.good .figure { color: #2e7d32; }
table.grid th, table.grid td { border: 1px solid #b8c2cc; padding: .3em .6em; vertical-align: top; text-align: left; }
table.grid thead th { background: #e8eef5; font-weight: bold; }
table.grid .n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
table.grid.suspects { width: auto; min-width: 40%; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
tr.st-error td { background: #fdeceb; }
tr.st-warning td { background: #fff7df; }
.status { white-space: nowrap; }
.icon { vertical-align: -2px; margin-right: .35em; }
.none { color: #9a9a9a; }
.more { color: #5a6470; }
.kind { white-space: nowrap; font-weight: bold; color: #7a2e00; }
.place { margin: 0 0 .2em; }
.at { color: #5a6470; font-family: "Noto Sans Mono CJK SC", "DejaVu Sans Mono", monospace; margin-right: .6em; }
.mark { background: #ffe08a; font-weight: bold; }
.note { color: #5a6470; }
.key span { margin-right: .3em; }
.doc { font: 10.5pt/1.75 "Noto Serif CJK SC", "Source Han Serif SC", "Songti SC", SimSun, serif; margin-top: .6em; }
.doc p { margin: 0; padding-left: 4.2em; text-indent: -4.2em; white-space: pre-wrap; overflow-wrap: anywhere; }
.ln { display: inline-block; width: 3.4em; margin-right: .8em; text-align: right; text-indent: 0; color: #9a9a9a;
  font: 8.5pt "Noto Sans Mono CJK SC", "DejaVu Sans Mono", monospace; user-select: none; }
.out { color: #a0a0a0; }
.c-n { background: #00ffff; color: #000; }
.c-m, .c-f { background: #ffff00; color: #000; }
.c-s { background: #ff00ff; color: #000; }
.colophon { margin-top: 2.5em; padding-top: .5em; border-top: 1px solid #c8c8c8; color: #6b6b6b; font-size: 9pt; }
@media print {
  @page { size: A4; margin: 18mm 16mm 18mm 16mm; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  h2 { break-after: avoid; }
}
)css");

// Qt's rich text: properties it knows, lengths in pixels of 1/96 inch.
const QString RichTextStyle = QStringLiteral(R"css(
body { color: #1a1a1a; font-size: 10pt; }
h1 { font-size: 20pt; color: #1f3a5f; margin-top: 0; margin-bottom: 2px; }
h2 { font-size: 13pt; color: #1f3a5f; margin-top: 22px; margin-bottom: 8px; }
p { margin-top: 2px; margin-bottom: 2px; }
.subtitle { color: #5a6470; margin-bottom: 10px; }
table.meta th { text-align: left; font-weight: normal; color: #5a6470; }
.tag { font-size: 8pt; }
.tag.on { color: #1b6e2a; }
.tag.off { color: #6b6b6b; }
table.summary { border-color: #d5dde6; border-style: solid; border-collapse: collapse; }
table.summary td { border-color: #d5dde6; border-style: solid; border-width: 1px; text-align: center; }
.figure { font-size: 15pt; font-weight: bold; }
.label { color: #5a6470; font-size: 8.5pt; }
.bad .figure { color: #c62828; }
.warn .figure { color: #a86b00; }
.good .figure { color: #2e7d32; }
table.grid { border-color: #b8c2cc; border-style: solid; border-collapse: collapse; }
table.grid td, table.grid th { border-color: #b8c2cc; border-style: solid; border-width: 1px; text-align: left; vertical-align: top; }
table.grid thead th { background-color: #e8eef5; font-weight: bold; }
table.grid .n { text-align: right; }
tr.st-error td { background-color: #fdeceb; }
tr.st-warning td { background-color: #fff7df; }
.none { color: #9a9a9a; }
.kind { font-weight: bold; color: #7a2e00; }
.at { color: #5a6470; }
.mark { background-color: #ffe08a; font-weight: bold; }
.note { color: #5a6470; }
.doc { font-family: "Noto Serif CJK SC", "Source Han Serif SC", serif; font-size: 10pt; }
.doc p { margin-top: 0; margin-bottom: 0; white-space: pre-wrap; line-height: 145%; }
.ln { color: #9a9a9a; font-family: "Noto Sans Mono CJK SC", monospace; font-size: 8pt; }
.out { color: #a0a0a0; }
.c-n { background-color: #00ffff; color: #000000; }
.c-m, .c-f { background-color: #ffff00; color: #000000; }
.c-s { background-color: #ff00ff; color: #000000; }
.c-x { background-color: #ffa500; color: #000000; }
.colophon { color: #6b6b6b; font-size: 8.5pt; margin-top: 24px; }
)css");

// Maps a highlight colour to the class of the matching .c-* style rule. Clear maps to an empty
// string, and element() then writes no class attribute.
QString ColourClass(HighlightColor color)
{
    switch (color) {
    case HighlightColor::Suspect: return QStringLiteral("c-s");
    case HighlightColor::LegendNumeral: return QStringLiteral("c-n");
    case HighlightColor::LegendName: return QStringLiteral("c-m");
    case HighlightColor::FigureReference: return QStringLiteral("c-f");
    case HighlightColor::Finding: return QStringLiteral("c-x");
    case HighlightColor::Clear: break;
    }
    return {};
}

// Decimal text of a count, a line or a column, so that numbers enter the markup through text()
// like any other string.
QString Number(qsizetype n)
{
    return QString::number(n);
}

// Collects the report in m_out, one section after another. It keeps only a reference to the input,
// so the input must outlive it. write() moves m_out out, so each Writer serves one report.
class Writer final {
public:
    Writer(const ReportInput& input, MarkupFlavour flavour, const RichTextMetrics& metrics)
        : m_in(input), m_browser(flavour == MarkupFlavour::Browser), m_metrics(metrics)
    {
    }

    // Each section only appends to m_out, so this call order is the order of the document. head()
    // opens html and body, and the last raw() call closes them.
    QString write()
    {
        head();
        masthead();
        particulars();
        summary();
        legend();
        suspects();
        // The findings section is always written and shows its "none" sentence when the list is
        // empty. The ignored section appears only when there is something in it, and it carries an
        // explanatory note.
        findings(QStringLiteral("findings"), QStringLiteral("问题"), m_in.findings, {}, QStringLiteral("未发现问题。"));
        if (!m_in.ignoredFindings.empty())
            findings(QStringLiteral("ignored"), QStringLiteral("已忽略的问题"), m_in.ignoredFindings,
                     QStringLiteral("以下问题已由用户标记为忽略，未计入上面的问题。"), {});
        // The document text is included only when the input asks for it and there is text to show.
        if (m_in.includeText && !m_in.text.isEmpty())
            documentText();
        colophon();
        raw(u"</body>\n</html>\n");
        return std::move(m_out);
    }

private:
    // raw() is for markup this file writes itself. text() is for captions and input strings, which
    // go through AppendEscaped on their way into m_out.
    void raw(QStringView markup) { m_out.append(markup); }
    void text(QStringView t) { AppendEscaped(m_out, t); }

    // <tag class="..."> with the text escaped, then </tag>.
    void element(QStringView tag, QStringView cls, QStringView t)
    {
        raw(u"<");
        raw(tag);
        // An empty class writes a bare tag, such as <td>, with no class attribute at all.
        if (!cls.isEmpty()) {
            raw(u" class=\"");
            raw(cls);
            raw(u"\"");
        }
        raw(u">");
        text(t);
        raw(u"</");
        raw(tag);
        raw(u">");
    }

    void head()
    {
        // The browser flavour gets a doctype and the XHTML namespace, and every empty tag is
        // self-closed, so the output also reads as XML. Qt's rich text gets a bare html element.
        if (m_browser)
            raw(u"<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"zh-CN\" xml:lang=\"zh-CN\">\n");
        else
            raw(u"<html>\n");
        raw(u"<head>\n<meta charset=\"utf-8\"/>\n");
        if (m_browser) {
            raw(u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n");
            raw(u"<meta name=\"generator\" content=\"Vorlane " VORLANE_VERSION "\"/>\n");
        }
        raw(u"<title>");
        text(ReportTitle(m_in));
        raw(u"</title>\n<style>");
        // Each reader gets its own sheet. The rich-text sheet uses only properties Qt understands
        // and gives lengths in pixels.
        raw(m_browser ? BrowserStyle : RichTextStyle);
        raw(u"</style>\n</head>\n<body>\n");
    }

    void masthead()
    {
        raw(u"<div class=\"masthead\">\n<h1>检查报告</h1>\n");
        raw(u"<p class=\"subtitle\">附图标记（标号）与图例说明一致性检查</p>\n</div>\n");
    }

    // A section starting a new page when printed; Qt's rich text reads the
    // older property.
    void openSection(QStringView id, QStringView heading, bool newPage = false)
    {
        raw(u"<div class=\"section\" id=\"");
        raw(id);
        // Only the document text section passes newPage, so the long text starts on a page of its
        // own.
        raw(newPage ? u"\">\n<h2 style=\"page-break-before: always\">" : u"\">\n<h2>");
        text(heading);
        raw(u"</h2>\n");
    }

    void closeSection() { raw(u"</div>\n"); }

    void particular(QStringView caption, QStringView value)
    {
        raw(u"<tr><th width=\"14%\">");
        text(caption);
        raw(u"</th><td>");
        text(value);
        raw(u"</td></tr>\n");
    }

    void particulars()
    {
        raw(u"<table class=\"meta\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n");
        // An empty document name falls back to UnnamedDocument. An invalid creation time shows a
        // dash instead of a date.
        particular(u"文件", m_in.documentName.isEmpty() ? UnnamedDocument : m_in.documentName);
        particular(u"日期", m_in.created.isValid() ? m_in.created.toString(u"yyyy-MM-dd HH:mm") : QStringLiteral("—"));
        particular(u"文本类型", ModeCaption(m_in.mode));
        // scope is optional. When it is set, the row shows its start and end line numbers.
        // Otherwise it shows the whole-text caption.
        particular(u"检查范围",
                   m_in.scope ? QStringLiteral("第 %1 行至第 %2 行").arg(m_in.scope->startLine).arg(m_in.scope->endLine)
                              : QStringLiteral("全文"));
        raw(u"<tr><th width=\"14%\">选项</th><td>");
        // An empty option list still gets a grey placeholder, so the cell is never blank. Each
        // option shows its caption followed by an on or off tag.
        if (m_in.options.empty())
            element(u"span", u"none", u"无");
        for (const ReportOption& option : m_in.options) {
            raw(u"<span class=\"option\">");
            text(option.caption);
            raw(option.on ? u" <span class=\"tag on\">开启</span>" : u" <span class=\"tag off\">关闭</span>");
            raw(u"</span>");
            // Qt's rich text does not wrap between inline blocks; one per line there.
            raw(m_browser ? u" " : u"<br/>");
        }
        raw(u"</td></tr>\n</table>\n");
    }

    // One summary cell, with the figure above its label. BrowserStyle makes .figure a block, so a
    // space is enough there; rich text needs an explicit <br/>.
    void tile(QStringView cls, qsizetype figure, QStringView label)
    {
        raw(u"<td class=\"");
        raw(cls);
        raw(u"\"><span class=\"figure\">");
        text(Number(figure));
        raw(m_browser ? u"</span> " : u"</span><br/>");
        element(u"span", u"label", label);
        raw(u"</td>");
    }

    void summary()
    {
        // Each legend row falls into exactly one of the four status counters.
        qsizetype ok = 0, warnings = 0, errors = 0, unchecked = 0;
        for (const LegendEntry& row : m_in.legend) {
            switch (row.status) {
            case StatusIcon::Ok: ++ok; break;
            case StatusIcon::Warning: ++warnings; break;
            case StatusIcon::Error: ++errors; break;
            case StatusIcon::None: ++unchecked; break;
            }
        }
        // A tile takes its colour class only when its count is positive. For example, 0 errors
        // gives "plain" and 3 errors gives "bad", so zero figures never show in red or amber.
        const auto rate = [](qsizetype n, QStringView bad) { return n > 0 ? bad : QStringView(u"plain"); };
        openSection(u"summary", u"概要");
        raw(u"<table class=\"summary\" width=\"100%\" cellspacing=\"0\" cellpadding=\"6\"><tr>");
        tile(u"plain", m_in.legend.rowCount(), u"图例说明（行）");
        tile(rate(ok, u"good"), ok, StatusCaption(StatusIcon::Ok));
        tile(rate(warnings, u"warn"), warnings, StatusCaption(StatusIcon::Warning));
        tile(rate(errors, u"bad"), errors, StatusCaption(StatusIcon::Error));
        // The unchecked tile appears only when at least one legend row has status None. The
        // ignored tile below appears only when there are ignored findings.
        if (unchecked > 0)
            tile(u"plain", unchecked, StatusCaption(StatusIcon::None));
        tile(rate(m_in.suspects.rowCount(), u"warn"), m_in.suspects.rowCount(), u"可疑数字");
        tile(rate(static_cast<qsizetype>(m_in.findings.size()), u"bad"), static_cast<qsizetype>(m_in.findings.size()),
             u"问题");
        if (!m_in.ignoredFindings.empty())
            tile(u"plain", static_cast<qsizetype>(m_in.ignoredFindings.size()), u"已忽略");
        raw(u"</tr></table>\n");
        closeSection();
    }

    void icon(StatusIcon status)
    {
        // Rows with status None get no icon, only their caption.
        if (status == StatusIcon::None)
            return;
        if (m_browser) {
            // The browser gets the SVG inline. Rich text gets an img tag that refers to a resource
            // by name, and MakeReportPdf registers images for Warning, Ok and Error under exactly
            // those names. The &#160; keeps the icon and its caption together.
            raw(StatusIconSvg(status, IconPixels));
        } else {
            raw(QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\" style=\"vertical-align: middle\"/>&#160;")
                    .arg(StatusImageName(status))
                    .arg(IconPixels));
        }
    }

    // Each pair holds a caption and a raw attribute string. Callers pass attributes that begin
    // with a space, or nothing. The tbody opened here is closed by each caller after its rows.
    void headerRow(std::initializer_list<std::pair<QStringView, QStringView>> columns)
    {
        raw(u"<thead><tr>");
        for (const auto& [caption, attributes] : columns) {
            raw(u"<th");
            raw(attributes);
            raw(u">");
            text(caption);
            raw(u"</th>");
        }
        raw(u"</tr></thead>\n<tbody>\n");
    }

    void legend()
    {
        openSection(u"legend", u"图例说明");
        // An empty legend gets a sentence instead of a table. The section is still closed before
        // returning, so the divs stay balanced.
        if (m_in.legend.isEmpty()) {
            element(u"p", u"none", u"图例说明为空。");
            raw(u"\n");
            closeSection();
            return;
        }
        raw(u"<table class=\"grid legend\" width=\"100%\" cellspacing=\"0\" cellpadding=\"5\">\n");
        headerRow({{u"标号", u" width=\"12%\""},
                   {u"名称", {}},
                   {u"标号数", u" class=\"n\" width=\"11%\""},
                   {u"名称数", u" class=\"n\" width=\"11%\""},
                   {u"状态", u" width=\"14%\""}});
        for (const LegendEntry& row : m_in.legend) {
            // The row class is "st-" followed by the status word. Both style sheets tint st-error
            // and st-warning rows; other status words match no rule.
            raw(u"<tr class=\"st-");
            raw(StatusWord(row.status));
            raw(u"\">");
            element(u"td", u"numeral", row.numeral);
            // A row without a name gets a grey placeholder rather than an empty cell.
            if (row.name.isEmpty())
                element(u"td", u"name none", u"（无名称）");
            else
                element(u"td", u"name", row.name);
            element(u"td", u"n", CountText(row.numeralCount));
            element(u"td", u"n", CountText(row.nameCount));
            raw(u"<td class=\"status\">");
            icon(row.status);
            text(StatusCaption(row.status));
            raw(u"</td></tr>\n");
        }
        raw(u"</tbody>\n</table>\n");
        closeSection();
    }

    void suspects()
    {
        openSection(u"suspects", u"可疑数字");
        // When there are no suspects, a sentence replaces the table, as in legend().
        if (m_in.suspects.isEmpty()) {
            element(u"p", u"none", u"没有可疑数字。");
            raw(u"\n");
            closeSection();
            return;
        }
        element(u"p", u"note", u"正文中出现、但图例说明中没有的数字：");
        raw(u"\n<table class=\"grid suspects\" width=\"50%\" cellspacing=\"0\" cellpadding=\"5\">\n");
        headerRow({{u"标号", {}}, {u"出现次数", u" class=\"n\""}});
        for (const SuspectEntry& row : m_in.suspects) {
            raw(u"<tr>");
            element(u"td", u"numeral", row.numeral);
            element(u"td", u"n", CountText(row.occurrences));
            raw(u"</tr>\n");
        }
        raw(u"</tbody>\n</table>\n");
        closeSection();
    }

    // Writes one place: "line:column", then the excerpt. The matched part is wrapped in a .mark
    // span when PlaceInExcerpt locates it. For example, excerpt "abc12de" with span {3,5} gives
    // "abc", then a marked "12", then "de".
    void place(const FindingPlace& p)
    {
        raw(u"<p class=\"place\">");
        element(u"span", u"at", Number(p.line) + u':' + Number(p.column));
        raw(u" <span class=\"excerpt\">");
        const QStringView excerpt = p.excerpt;
        // The span gives begin and end offsets into the excerpt, with end exclusive. When there is
        // no span, the excerpt is written plain.
        if (const std::optional<ExcerptSpan> span = PlaceInExcerpt(m_in.text, p)) {
            text(excerpt.first(span->begin));
            element(u"span", u"mark", excerpt.sliced(span->begin, span->end - span->begin));
            text(excerpt.sliced(span->end));
        } else {
            text(excerpt);
        }
        raw(u"</span></p>");
    }

    // Serves both the findings and the ignored findings. id keeps the two section anchors
    // distinct. The note comes first, and whenNone replaces the table only when the list is empty.
    void findings(QStringView id, QStringView heading, const std::vector<Finding>& list, QStringView note,
                  QStringView whenNone)
    {
        openSection(id, heading);
        if (!note.isEmpty()) {
            element(u"p", u"note", note);
            raw(u"\n");
        }
        if (list.empty()) {
            element(u"p", u"none", whenNone);
            raw(u"\n");
            closeSection();
            return;
        }
        raw(u"<table class=\"grid findings\" width=\"100%\" cellspacing=\"0\" cellpadding=\"5\">\n");
        headerRow({{u"序号", u" class=\"n\" width=\"6%\""},
                   {u"类型", u" width=\"17%\""},
                   {u"说明", u" width=\"35%\""},
                   {u"位置（行:列）与摘录", {}}});
        // Pre-incrementing makes the numbering start at 1.
        qsizetype number = 0;
        for (const Finding& f : list) {
            raw(u"<tr>");
            element(u"td", u"n", Number(++number));
            // In an application, the part the finding is in.
            element(u"td", u"kind",
                    f.part == DocumentPart::Whole ? FindingKindCaption(f.kind)
                                                  : FindingKindCaption(f.kind) + u'（' + PartCaption(f.part) + u'）');
            element(u"td", u"message", f.message);
            raw(u"<td class=\"places\">");
            // A finding of hundreds of places lists the first few, and the
            // count of them all.
            const size_t shown = std::min(f.places.size(), ReportPlacesShown);
            for (size_t i = 0; i < shown; ++i)
                place(f.places[i]);
            // The total is the larger of placeCount and the stored list, so a placeCount smaller
            // than the list cannot understate it. For example, 5 stored places and a placeCount of
            // 120 give a note stating 120 in all, with the first 5 shown. 3 stored places and a
            // placeCount of 3 give no note.
            const qsizetype total = std::max(f.placeCount, static_cast<qsizetype>(f.places.size()));
            if (static_cast<qsizetype>(shown) < total)
                element(u"p", u"more", QStringLiteral("……共 %1 处，以上为前 %2 处").arg(total).arg(shown));
            raw(u"</td></tr>\n");
        }
        raw(u"</tbody>\n</table>\n");
        closeSection();
    }

    void documentText()
    {
        const QStringView t = m_in.text;
        // The colour positions count each line's characters plus one for its break. For lines "ab"
        // and "c": a=0, b=1, break=2, c=3, break=4, so 5 positions in all.
        const std::vector<LineSpan> lines = SplitLineSpans(t);
        // One colour per editor position: a line's characters, then one
        // position for its break.
        qsizetype positions = 0;
        for (const LineSpan& line : lines)
            positions += line.length + 1;
        std::vector<HighlightColor> colour(static_cast<size_t>(positions), HighlightColor::Clear);
        // Ranges are clamped into the position space, and a negative length counts as zero. Later
        // ranges overwrite earlier ones where they overlap. For example, position -2 with length 5
        // colours positions 0 to 2.
        for (const HLColorRange& range : m_in.colours) {
            const qsizetype from = std::clamp<qsizetype>(range.position, 0, positions);
            const qsizetype to =
                std::clamp<qsizetype>(range.position + std::max<qsizetype>(range.length, 0), from, positions);
            std::fill(colour.begin() + from, colour.begin() + to, range.color);
        }

        openSection(u"text", u"正文", true);
        raw(u"<p class=\"key note\">");
        element(u"span", u"c-n", u" 图例标号 ");
        raw(u" ");
        element(u"span", u"c-m", u" 图例名称 ");
        raw(u" ");
        element(u"span", u"c-s", u" 可疑数字 ");
        // The grey key entry appears only when a scope limits the check, since only then are lines
        // greyed.
        if (m_in.scope)
            raw(u" <span class=\"out\">灰色：检查范围以外</span>");
        raw(u"</p>\n<div class=\"doc\">\n");

        // The number of digits in the line count: 1234 lines gives 4.
        const int digits = static_cast<int>(Number(static_cast<qsizetype>(lines.size())).size());
        // Qt's rich text: numbers right-aligned by spaces of the monospaced
        // font, two more before the text, which wraps under itself.
        const QString richIndent = QStringLiteral(" style=\"margin-left: %1px; text-indent: -%1px\"")
                                       .arg(qRound((digits + 2) * m_metrics.lineNumberAdvance));
        qsizetype position = 0;
        qsizetype number = 0;
        for (const LineSpan& line : lines) {
            ++number;
            // Lines are numbered from 1, and the scope bounds are inclusive. Only lines outside
            // the scope are greyed.
            const bool outside = m_in.scope && (number < m_in.scope->startLine || number > m_in.scope->endLine);
            raw(u"<p");
            if (outside)
                raw(u" class=\"out\"");
            if (!m_browser)
                raw(richIndent);
            raw(u"><span class=\"ln\">");
            const QString shown = Number(number);
            if (!m_browser)
                raw(QString(digits - shown.size(), u' '));
            raw(shown);
            raw(m_browser ? u"</span>" : u"  </span>");
            qsizetype i = 0;
            // Consecutive characters with the same colour form one run. For example, Clear, Clear,
            // Suspect, Suspect, Clear gives plain text, one c-s span, then plain text. Only Clear
            // runs go unwrapped.
            while (i < line.length) {
                const HighlightColor c = colour[static_cast<size_t>(position + i)];
                qsizetype j = i + 1;
                while (j < line.length && colour[static_cast<size_t>(position + j)] == c)
                    ++j;
                const QStringView run = t.sliced(line.start + i, j - i);
                if (c == HighlightColor::Clear)
                    text(run);
                else
                    element(u"span", ColourClass(c), run);
                i = j;
            }
            raw(u"</p>\n");
            // Skips this line's break slot, keeping position in step with the colour vector built
            // above.
            position += line.length + 1;
        }
        raw(u"</div>\n");
        closeSection();
    }

    void colophon()
    {
        // The closing note is fixed text, apart from the program version.
        raw(u"<p class=\"colophon\">本报告由 "
            u"Vorlane " VORLANE_VERSION u" 生成。计数、状态、可疑数字和问题均为程序检查的结果，请对照原文核实。</p>\n");
    }

    // The flavour is fixed when the Writer is built. m_metrics is read only for the rich-text
    // indent of the text lines.
    const ReportInput& m_in;
    const bool m_browser;
    const RichTextMetrics m_metrics;
    QString m_out;
};

}  // namespace

// Status None has no image and gets an empty name. Every other status is the fixed prefix followed
// by its status word. Both the img tags and the PDF's resources use this function, so their names
// always match.
QString StatusImageName(StatusIcon status)
{
    return status == StatusIcon::None ? QString() : QStringLiteral("vorlane-status:") + StatusWord(status);
}

// Used for the HTML title element and, in the PDF, for its title and its running head. An unnamed
// document uses UnnamedDocument.
QString ReportTitle(const ReportInput& input)
{
    return QStringLiteral("检查报告 – ") + (input.documentName.isEmpty() ? UnnamedDocument : input.documentName);
}

// A temporary Writer renders the report once. It does not outlive this call, so the reference it
// keeps to input stays valid.
QString ReportMarkup(const ReportInput& input, MarkupFlavour flavour, const RichTextMetrics& metrics)
{
    return Writer(input, flavour, metrics).write();
}

}  // namespace vorlane
