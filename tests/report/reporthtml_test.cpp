/*
 * Checks the HTML report by rendering ReportHtml, mostly for HostileReportInput, whose document
 * name, legend names, findings and text hold markup characters, quotes and script tags, then
 * parsing it with ParseMarkup and inspecting the tree. The tests cover well-formedness and the
 * absence of anything fetched or run, and the headings and rows of each section. They also cover
 * escaping of user text, colouring of the document text, the ignored-findings section with the
 * sentences shown for empty lists, and the cap on places listed for one finding. Parse keeps both
 * the raw string and the tree, so some checks read the escaped source and others the decoded text.
 */
#include "report/ReportHtml.h"

#include "core/text/DocumentText.h"
#include "report/support/MarkupTree.h"
#include "report/support/ReportFixture.h"

#include <gtest/gtest.h>

using namespace vorlane;
using namespace vorlane::test;
using namespace Qt::StringLiterals;

namespace {

// body() and head() take the first such child of the root and dereference it unchecked, so they
// rely on the report having parsed.
struct Parsed {
    QString html;
    ParsedMarkup markup;
    const MarkupNode& body() const { return *markup.root->childElements(u"body"_s).front(); }
    const MarkupNode& head() const { return *markup.root->childElements(u"head"_s).front(); }
};

Parsed Parse(const ReportInput& input)
{
    // markup is filled after construction because it parses the html member just set.
    Parsed parsed{ReportHtml(input), {}};
    parsed.markup = ParseMarkup(parsed.html);
    return parsed;
}

// The first table of a section.
const MarkupNode* SectionTable(const MarkupNode& body, const QString& id)
{
    // Returns the first table among the section's nodes, or null when the section has none.
    for (const MarkupNode* node : Section(body, id)) {
        if (node->name == u"table")
            return node;
    }
    return nullptr;
}

// One line per row with cells joined by " | ", for readable failure messages.
QString Dump(const std::vector<QStringList>& rows)
{
    QString out;
    for (const QStringList& row : rows)
        out += row.join(u" | ") + u'\n';
    return out;
}

}  // namespace

TEST(ReportHtml, IsWellFormedAndSelfContained)
{
    const Parsed parsed = Parse(HostileReportInput());
    ASSERT_TRUE(parsed.markup.error.isEmpty()) << parsed.markup.error.toStdString();
    ASSERT_TRUE(parsed.html.startsWith(u"<!DOCTYPE html>"_s));
    const MarkupNode& root = *parsed.markup.root;
    EXPECT_EQ(root.name, u"html"_s);
    EXPECT_EQ(root.attribute(u"lang"_s), u"zh-CN"_s);

    const auto metas = parsed.head().childElements(u"meta"_s);
    ASSERT_FALSE(metas.empty());
    // The charset meta must be the first meta element of the head.
    EXPECT_EQ(metas.front()->attribute(u"charset"_s), u"utf-8"_s) << "the charset comes first";

    const auto styles = parsed.head().childElements(u"style"_s);
    ASSERT_EQ(styles.size(), 1u);
    const QString css = styles.front()->allText();
    // print-color-adjust: exact asks browsers to keep background colours when printing.
    EXPECT_TRUE(css.contains(u"@media print"_s));
    EXPECT_TRUE(css.contains(u"print-color-adjust: exact"_s));

    // Nothing is fetched or run: no scripts, links, frames or images, no
    // event handlers, no address but the namespaces.
    for (const QString& name : {u"script"_s, u"link"_s, u"iframe"_s, u"object"_s, u"embed"_s, u"img"_s})
        EXPECT_TRUE(root.all(name).empty()) << name.toStdString();
    // Walks every node recursively: no attribute name may start with "on", which covers event
    // handlers, and no value except on xmlns may contain "://".
    std::function<void(const MarkupNode&)> check = [&](const MarkupNode& node) {
        for (const auto& [key, value] : node.attributes) {
            EXPECT_FALSE(key.startsWith(u"on"_s)) << key.toStdString();
            if (key != u"xmlns") {
                EXPECT_FALSE(value.contains(u"://"_s)) << key.toStdString() << "=" << value.toStdString();
            }
        }
        for (const auto& child : node.children)
            check(*child);
    };
    check(root);
}

TEST(ReportHtml, HoldsParticularsLegendSuspectsAndFindings)
{
    const Parsed parsed = Parse(HostileReportInput());
    ASSERT_TRUE(parsed.markup.error.isEmpty()) << parsed.markup.error.toStdString();
    const MarkupNode& body = parsed.body();
    EXPECT_EQ(body.all(u"h1"_s).front()->allText(), u"检查报告"_s);

    std::vector<QString> headings;
    for (const MarkupNode* h2 : body.all(u"h2"_s))
        headings.push_back(h2->allText());
    const std::vector<QString> expectedHeadings = {u"概要"_s, u"图例说明"_s, u"可疑数字"_s, u"问题"_s,
                                                   u"已忽略的问题"_s};
    EXPECT_EQ(headings, expectedHeadings);

    // The first table directly under body holds the particulars; simplified() collapses white
    // space in each row's text, so a label and its value read as one run such as 日期2024-05-06
    // 14:30.
    const MarkupNode* meta = body.childElements(u"table"_s).front();
    QStringList particulars;
    for (const MarkupNode* tr : meta->all(u"tr"_s))
        particulars.append(tr->allText().simplified());
    EXPECT_EQ(particulars, QStringList({u"文件<script>alert(\"名\")</script> & 'q'.txt"_s, u"日期2024-05-06 14:30"_s,
                                        u"文本类型说明书"_s, u"检查范围第 2 行至第 3 行"_s,
                                        u"选项只检查具体实施方式 开启 <b>段落编号</b> 关闭"_s}));

    const MarkupNode* legend = SectionTable(body, u"legend"_s);
    ASSERT_NE(legend, nullptr);
    // Cells are compared as decoded text, so markup characters in names appear here as written;
    // their escaping in the source is checked in EscapesEveryUserText.
    const std::vector<QStringList> legendRows = {
        {u"1"_s, u"底座"_s, u"2"_s, u"2"_s, u"正确"_s},
        {u"2"_s, u"支撑臂<b>"_s, u"1"_s, u"3"_s, u"错误"_s},
        {u"3"_s, u"（无名称）"_s, u"0"_s, u"0"_s, u"警告"_s},
        {u"=4"_s, u"a&b\"c'd"_s, u"1"_s, u"1"_s, u"未检查"_s},
    };
    EXPECT_EQ(BodyRows(*legend), legendRows) << Dump(BodyRows(*legend)).toStdString();
    // The status as an icon too, except for a row not checked.
    const auto rows = legend->all(u"tr"_s);
    // Five rows: the header and four body rows, so rows[1] is legend row 1, rows[2] carries the
    // error class, and rows[4] is the unchecked row without an icon.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1]->all(u"svg"_s).size(), 1u);
    EXPECT_EQ(rows[2]->attribute(u"class"_s), u"st-error"_s);
    EXPECT_TRUE(rows[4]->all(u"svg"_s).empty());

    const MarkupNode* suspects = SectionTable(body, u"suspects"_s);
    ASSERT_NE(suspects, nullptr);
    const std::vector<QStringList> suspectRows = {{u"5"_s, u"2"_s}, {u"12"_s, u"1"_s}};
    EXPECT_EQ(BodyRows(*suspects), suspectRows);

    const MarkupNode* findings = SectionTable(body, u"findings"_s);
    ASSERT_NE(findings, nullptr);
    // The last cell gives the place followed by its excerpt, which is cut with an ellipsis.
    const std::vector<QStringList> findingRows = {
        {u"1"_s, u"标号与名称不符"_s, u"标号2在图例说明中为「支撑臂」，此处写作「底板2」<i>"_s, u"2:1 底板2与<scri…"_s},
        {u"2"_s, u"附图未说明"_s, u"图1在附图说明中没有说明"_s, u"1:2 如图1所示，装置包…"_s},
    };
    EXPECT_EQ(BodyRows(*findings), findingRows) << Dump(BodyRows(*findings)).toStdString();
    // The place itself is marked inside its excerpt.
    std::vector<QString> marks;
    // Each finding's place is a span with class mark inside its excerpt, holding exactly the
    // place's characters.
    for (const MarkupNode* span : findings->all(u"span"_s)) {
        if (span->hasClass(u"mark"_s))
            marks.push_back(span->allText());
    }
    EXPECT_EQ(marks, (std::vector<QString>{u"底板2"_s, u"图1"_s}));
}

TEST(ReportHtml, EscapesEveryUserText)
{
    ReportInput input = HostileReportInput();
    // Characters XML cannot carry become U+FFFD, one for one.
    input.legend.addRow({u"7"_s, u"控\x01制"_s + QChar(0xD800) + u"</td>"_s, 0, 0, StatusIcon::Ok});
    // A vertical tab is not allowed in XML either, so the report must still parse with it in an
    // excerpt.
    input.findings.front().places.front().excerpt += u"\x0B"_s;
    const Parsed parsed = Parse(input);
    ASSERT_TRUE(parsed.markup.error.isEmpty()) << parsed.markup.error.toStdString();

    // No raw markup from user text may appear in the source; "</td>\"" is what the added legend
    // name would produce if written unescaped.
    for (const QString& markup : {u"<script"_s, u"<b>"_s, u"<i>"_s, u"</td>\""_s})
        EXPECT_FALSE(parsed.html.contains(markup)) << markup.toStdString();
    // Quotes and apostrophes are escaped too, as &quot; and &#39;, so user text stays literal in
    // attribute values as well as element content.
    EXPECT_TRUE(parsed.html.contains(u"&lt;script&gt;alert(&quot;名&quot;)&lt;/script&gt; &amp; &#39;q&#39;.txt"_s));
    EXPECT_TRUE(parsed.html.contains(u"a&amp;b&quot;c&#39;d"_s));

    const MarkupNode& head = parsed.head();
    // The title joins the report title and the document name with an en dash and, once parsed,
    // reads back exactly the original characters.
    EXPECT_EQ(head.childElements(u"title"_s).front()->allText(),
              u"检查报告 – <script>alert(\"名\")</script> & 'q'.txt"_s);
    const std::vector<QStringList> rows = BodyRows(*SectionTable(parsed.body(), u"legend"_s));
    EXPECT_EQ(rows.back().at(1), u"控\uFFFD制\uFFFD</td>"_s);
}

TEST(ReportHtml, TextIsColouredAsInTheEditorAndDimmedOutsideTheScope)
{
    ReportInput input = HostileReportInput();
    input.includeText = true;
    const QString& text = input.text;
    // Turns the 0-based index of a string's first occurrence from a given start into a 1-based
    // index and then, through ToRichPosition, into the position form that colour ranges use.
    const auto at = [&](const QString& own, qsizetype from = 0) {
        return ToRichPosition(text, text.indexOf(own, from) + 1);
    };
    // Each range is a start position, a length and a colour.
    input.colours = {
        {at(u"底座1"_s), 2, HighlightColor::LegendName},
        {at(u"底座1"_s) + 2, 1, HighlightColor::LegendNumeral},
        {at(u"5、"_s), 1, HighlightColor::Suspect},
        // A later range shows over an earlier one.
        {at(u"12。"_s), 2, HighlightColor::LegendNumeral},
        {at(u"12。"_s), 2, HighlightColor::Suspect},
        // Ranges past either end are cut, never a fault.
        {-1, 3, HighlightColor::Suspect},
        {at(u"。"_s, text.lastIndexOf(u'数')), 50, HighlightColor::LegendName},
        {100000, 5, HighlightColor::Suspect},
    };
    const Parsed parsed = Parse(input);
    ASSERT_TRUE(parsed.markup.error.isEmpty()) << parsed.markup.error.toStdString();

    const std::vector<const MarkupNode*> section = Section(parsed.body(), u"text"_s);
    ASSERT_FALSE(section.empty());
    const MarkupNode* doc = section.back();
    ASSERT_TRUE(doc->hasClass(u"doc"_s));
    const auto lines = doc->childElements(u"p"_s);
    // One p per text line, each starting with a span of class ln holding the line number, which is
    // why each shown line begins with 1, 2 or 3.
    ASSERT_EQ(lines.size(), 3u);

    QStringList shown;
    for (const MarkupNode* line : lines)
        shown.append(line->allText());
    EXPECT_EQ(shown, QStringList({u"1如图1所示，装置包括底座1和支撑臂2。"_s,
                                  u"2底板2与<script>alert(1)</script>相连，A&B \"引号\" 'x'。"_s,
                                  u"3其余部分见具体实施方式，数字5、12。"_s}));
    // The scope is lines 2 and 3.
    EXPECT_TRUE(lines[0]->hasClass(u"out"_s));
    EXPECT_FALSE(lines[1]->hasClass(u"out"_s));
    EXPECT_FALSE(lines[2]->hasClass(u"out"_s));

    std::vector<std::pair<QString, QString>> coloured;
    for (const MarkupNode* line : lines) {
        for (const MarkupNode* span : line->childElements(u"span"_s)) {
            if (!span->hasClass(u"ln"_s))
                coloured.emplace_back(span->attribute(u"class"_s), span->allText());
        }
    }
    // The range at -1 of length 3 keeps the two characters inside the text, 如图; 底座1 splits into
    // name 底座 and numeral 1; at 12 the later Suspect range wins over the numeral; the last range
    // runs past the end and is cut to the final 。. c-s is Suspect, c-m LegendName, c-n
    // LegendNumeral.
    const std::vector<std::pair<QString, QString>> expected = {
        {u"c-s"_s, u"如图"_s}, {u"c-m"_s, u"底座"_s}, {u"c-n"_s, u"1"_s},
        {u"c-s"_s, u"5"_s},    {u"c-s"_s, u"12"_s},   {u"c-m"_s, u"。"_s},
    };
    EXPECT_EQ(coloured, expected);
}

TEST(ReportHtml, IgnoredFindingsStandApartAndEmptyListsSaySo)
{
    ReportInput input = HostileReportInput();
    // The fixture carries one ignored finding, listed in its own section apart from the two
    // findings.
    Parsed parsed = Parse(input);
    const MarkupNode* ignored = SectionTable(parsed.body(), u"ignored"_s);
    ASSERT_NE(ignored, nullptr);
    ASSERT_EQ(BodyRows(*ignored).size(), 1u);
    EXPECT_EQ(BodyRows(*ignored).front().at(1), u"一个标号两个名称"_s);
    EXPECT_EQ(BodyRows(*SectionTable(parsed.body(), u"findings"_s)).size(), 2u);

    // With everything cleared, the ignored section disappears, while legend, suspects and findings
    // each remain as one node holding a sentence; an empty document name shows as 未命名 and an unset
    // scope as 全文.
    input.findings.clear();
    input.ignoredFindings.clear();
    input.suspects.clear();
    input.legend.clear();
    input.text.clear();
    input.documentName.clear();
    input.scope.reset();
    parsed = Parse(input);
    ASSERT_TRUE(parsed.markup.error.isEmpty()) << parsed.markup.error.toStdString();
    const MarkupNode& body = parsed.body();
    EXPECT_EQ(body.byId(u"ignored"_s), nullptr);
    for (const auto& [id, says] : {std::pair{u"legend"_s, u"图例说明为空。"_s},
                                   {u"suspects"_s, u"没有可疑数字。"_s},
                                   {u"findings"_s, u"未发现问题。"_s}}) {
        const auto section = Section(body, id);
        ASSERT_EQ(section.size(), 1u) << id.toStdString();
        EXPECT_EQ(section.front()->allText(), says);
    }
    EXPECT_TRUE(parsed.html.contains(u"<td>未命名</td>"_s));
    EXPECT_TRUE(parsed.html.contains(u"<td>全文</td>"_s));
}

TEST(ReportHtml, AFindingOfManyPlacesListsTheFirstFewAndTheCount)
{
    ReportInput input = HostileReportInput();
    Finding& many = input.findings.front();
    const FindingPlace first = many.places.front();
    many.places.assign(300, first);
    for (size_t i = 0; i < many.places.size(); ++i)
        many.places[i].line = static_cast<qsizetype>(i) + 1;
    const Parsed parsed = Parse(input);
    const MarkupNode* findings = SectionTable(parsed.body(), u"findings"_s);
    ASSERT_NE(findings, nullptr);
    // Row 0 of all("tr") is the header, so [1] is the first finding and [2] the second.
    const MarkupNode& row = *findings->all(u"tr"_s)[1];
    int places = 0;
    QString more;
    for (const MarkupNode* p : row.all(u"p"_s)) {
        if (p->hasClass(u"place"_s))
            ++places;
        if (p->hasClass(u"more"_s))
            more = p->allText();
    }
    // Only the first five places are listed, followed by a "more" paragraph giving the total.
    EXPECT_EQ(places, 5);
    EXPECT_EQ(more, u"……共 300 处，以上为前 5 处"_s);
    // A finding of few places lists them all, without the count.
    const MarkupNode& second = *findings->all(u"tr"_s)[2];
    for (const MarkupNode* p : second.all(u"p"_s))
        EXPECT_FALSE(p->hasClass(u"more"_s));
}
