/*
 * Writes a reviewed copy of a Word package. It anchors comments and shading in word/document.xml
 * through MarkDocument, puts the comment elements into the comments part, and adds the relation
 * and content-type entries that part needs before repacking with PackDocx. Small PartScan handlers
 * read the relations, comments and content-types parts to find each root element, the highest
 * comment id, the existing relation ids, and earlier comments by the same author, which are cut
 * and counted as replaced. Comments without a place in the text are gathered into one listing
 * comment that takes the first new id. NewDocx builds a minimal package from plain text with the
 * same line writer.
 */
#include "documents/DocxAnnotator.h"

#include "documents/DocxMarker.h"
#include "documents/DocxPackage.h"
#include "documents/DocxWalk.h"
#include "documents/XmlStream.h"

#include <algorithm>
#include <map>
#include <new>
#include <set>

namespace vorlane {

namespace {

const QString ContentTypesPart = QStringLiteral("[Content_Types].xml");
const QString DocumentRelationsPart = QStringLiteral("word/_rels/document.xml.rels");
constexpr std::string_view RelationsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view CommentsRelation =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments";
constexpr std::string_view StrictCommentsRelation = "http://purl.oclc.org/ooxml/officeDocument/relationships/comments";
constexpr char CommentsContentType[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml";
constexpr char XmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

QByteArray Qualified(std::string_view prefix, const char* local)
{
    // Example: prefix "w" and local "p" give "w:p"; an empty prefix gives the bare "p".
    return prefix.empty() ? QByteArray(local) : QByteArray(prefix.data(), qsizetype(prefix.size())) + ':' + local;
}

// A text as XML character data or attribute value; characters XML cannot
// hold become U+FFFD, one for one.
QByteArray Escaped(QStringView text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A valid surrogate pair is kept whole; a lone surrogate falls to the replacement branch
        // below.
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) {
            clean.append(text.sliced(i, 2));
            ++i;
        } else if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || QChar::isSurrogate(c) || c == 0xFFFE
                   || c == 0xFFFF) {
            clean.append(QChar(0xFFFD));
        } else {
            clean.append(QChar(c));
        }
    }
    QByteArray out = clean.toUtf8();
    // The ampersand is replaced first so the entities added after it are not escaped again; the
    // apostrophe is left, as the values here are written in double quotes.
    out.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
    return out;
}

// The runs of one line of text: tabs as Word's tabs.
QByteArray LineRuns(QStringView line, std::string_view prefix)
{
    const QByteArray r = Qualified(prefix, "r");
    const QByteArray t = Qualified(prefix, "t");
    QByteArray out = '<' + r + '>';
    qsizetype from = 0;
    // i runs one past the end so the last piece of text is flushed. Example: "a\tb" gives t(a),
    // tab, t(b) in one run, while "\t" alone gives just a tab.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != u'\t')
            continue;
        if (i > from)
            out += '<' + t + " xml:space=\"preserve\">" + Escaped(line.sliced(from, i - from)) + "</" + t + '>';
        if (i < line.size())
            out += '<' + Qualified(prefix, "tab") + "/>";
        from = i + 1;
    }
    return out + "</" + r + '>';
}

// The lines of a text; CR LF, CR and LF each end one.
std::vector<QStringView> Lines(QStringView text)
{
    std::vector<QStringView> lines;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.push_back(text.sliced(from, i - from));
        // CR LF is one break: the LF is skipped so it does not end an extra empty line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    // The text after the last break is always a line, so "a\n" gives "a" and "", and an empty text
    // gives one empty line, unlike SplitLines.
    lines.push_back(text.sliced(from));
    return lines;
}

// The start tag and end of a part's root element, for putting elements in
// at its end.
struct RootSpans {
    XmlSpan start;
    XmlSpan end;
    // The root's prefix, namespace and local name, for writing its end tag and matching the
    // namespace of its children.
    std::string prefix;
    std::string uri;
    std::string local;
};

// `content` put in at the end of the root element of `xml`, an empty root
// (<a/>) opened for it.
QByteArray AppendToRoot(const QByteArray& xml, const RootSpans& root, const QByteArray& content,
                        const std::vector<XmlSpan>& cut = {})
{
    QByteArray out;
    out.reserve(xml.size() + content.size() + 64);
    qint64 from = 0;
    // Cut spans are skipped in turn, so they have to be in document order and lie before the
    // root's end tag.
    for (const XmlSpan& span : cut) {
        out += QByteArrayView(xml).sliced(from, span.offset - from);
        from = span.end();
    }
    // A root with an end tag gets the content just before it.
    if (root.end.length > 0) {
        out += QByteArrayView(xml).sliced(from, root.end.offset - from);
        out += content;
        out += QByteArrayView(xml).sliced(root.end.offset);
        return out;
    }
    // <root .../>: the tag loses its slash and gains an end tag.
    qint64 close = root.start.end() - 2;
    // close starts at the '/' of "/>", and the white space before it is dropped, so <a x="1" />
    // becomes <a x="1">content</a>.
    while (close > root.start.offset && xml[close - 1] != '"' && xml[close - 1] != '\''
           && QChar::isSpace(uchar(xml[close - 1])))
        --close;
    out += QByteArrayView(xml).sliced(from, close - from);
    out += '>' + content + "</" + Qualified(root.prefix, root.local.c_str()) + '>';
    out += QByteArrayView(xml).sliced(root.start.end());
    return out;
}

// Root and children of a small package part.
class PartScan : public XmlHandler {
public:
    void startElement(const XmlName& name, const XmlAttributes& attributes, XmlSpan tag) override
    {
        // Depth counts open elements: 1 is the root and 2 its children, which subclasses see
        // through child and childEnd; deeper elements are ignored.
        if (++m_depth == 1) {
            root.start = tag;
            root.prefix = std::string(name.prefix);
            root.uri = std::string(name.uri);
            root.local = std::string(name.local);
        } else if (m_depth == 2) {
            child(name, attributes, tag);
        }
    }
    void endElement(const XmlName& name, XmlSpan tag) override
    {
        if (m_depth == 1)
            root.end = tag;
        else if (m_depth == 2)
            childEnd(name, tag);
        --m_depth;
    }
    void characters(std::string_view, XmlSpan) override {}

    RootSpans root;

protected:
    virtual void child(const XmlName&, const XmlAttributes&, XmlSpan) {}
    virtual void childEnd(const XmlName&, XmlSpan) {}

private:
    int m_depth = 0;
};

// Finds the highest numeric comment id in a comments part, along with the spans and ids of the
// comments by the given author, so they can be cut and replaced.
class CommentsScan final : public PartScan {
public:
    explicit CommentsScan(std::string author) : m_author(std::move(author)) {}
    qint64 maxId = -1;
    std::set<qint64> removed;
    std::vector<XmlSpan> cut;

private:
    void child(const XmlName& name, const XmlAttributes& attributes, XmlSpan tag) override
    {
        // Only comment elements in the root's namespace count.
        if (name.local != "comment" || name.uri != root.uri)
            return;
        const std::string id(attributes.value(name.uri, "id").value_or(""));
        bool ok = false;
        const qint64 number = QByteArray::fromStdString(id).toLongLong(&ok);
        if (ok)
            maxId = std::max(maxId, number);
        // A comment is removed only when its id is numeric and its author matches; one with a
        // non-numeric id stays.
        m_removing = ok && attributes.value(name.uri, "author") == std::string_view(m_author);
        if (m_removing) {
            removed.insert(number);
            m_start = tag.offset;
        }
    }
    void childEnd(const XmlName&, XmlSpan tag) override
    {
        if (m_removing)
            cut.push_back({m_start, tag.end() - m_start});
        m_removing = false;
    }

    std::string m_author;
    bool m_removing = false;
    qint64 m_start = 0;
};

// Collects every relation Id, so a new one can avoid them, and the target of the first comments
// relation, transitional or strict.
class RelationsScan final : public PartScan {
public:
    std::optional<std::string> commentsTarget;
    std::set<std::string> ids;

private:
    void child(const XmlName& name, const XmlAttributes& attributes, XmlSpan) override
    {
        if (name.local != "Relationship")
            return;
        if (const auto id = attributes.value({}, "Id"))
            ids.emplace(*id);
        const auto type = attributes.value({}, "Type");
        if ((type == CommentsRelation || type == StrictCommentsRelation) && !commentsTarget)
            commentsTarget = std::string(attributes.value({}, "Target").value_or(""));
    }
};

class ContentTypesScan final : public PartScan {
public:
    explicit ContentTypesScan(QString part) : m_part(std::move(part)) {}
    bool hasOverride = false;

private:
    void child(const XmlName& name, const XmlAttributes& attributes, XmlSpan) override
    {
        // Part names are compared ignoring case.
        if (name.local == "Override"
            && QString::fromStdString(std::string(attributes.value({}, "PartName").value_or("")))
                       .compare(m_part, Qt::CaseInsensitive)
                   == 0)
            hasOverride = true;
    }
    QString m_part;
};

// The comments part named by a relation's target, relative to word/.
QString CommentsPartOf(const std::string& target)
{
    QString part = QString::fromStdString(target);
    // A target starting with '/' is taken from the package root, others from word/: both
    // "/word/c.xml" and "./c.xml" give "word/c.xml".
    if (part.startsWith(u'/'))
        return part.mid(1);
    while (part.startsWith(u"./"))
        part.remove(0, 2);
    return QStringLiteral("word/") + part;
}

// Shades flattened into disjoint runs, a later one over an earlier.
std::vector<DocxMarkPlan::Shade> Flattened(const std::vector<DocxShade>& shades)
{
    std::map<qsizetype, std::pair<qsizetype, quint32>> runs;  // start -> (end, colour)
    for (const DocxShade& shade : shades) {
        // Empty or negative lengths and negative starts are skipped.
        if (shade.length <= 0 || shade.start < 0)
            continue;
        const qsizetype start = shade.start;
        const qsizetype end = shade.start + shade.length;
        // Cut the runs that overlap [start, end) back to what lies outside it.
        auto it = runs.lower_bound(start);
        if (it != runs.begin() && std::prev(it)->second.first > start)
            --it;
        std::vector<std::pair<qsizetype, std::pair<qsizetype, quint32>>> kept;
        // Each overlapped run keeps its parts left of start and right of end. Example: red [0,10)
        // then blue [4,6) leaves red [0,4), blue [4,6) and red [6,10).
        while (it != runs.end() && it->first < end) {
            const auto [from, rest] = *it;
            if (from < start)
                kept.push_back({from, {start, rest.second}});
            if (rest.first > end)
                kept.push_back({end, rest});
            it = runs.erase(it);
        }
        for (const auto& run : kept)
            runs.insert(run);
        // Only the low 24 bits of the colour are kept.
        runs[start] = {end, shade.rgb & 0xFFFFFF};
    }
    std::vector<DocxMarkPlan::Shade> flat;
    flat.reserve(runs.size());
    for (const auto& [start, run] : runs)
        flat.push_back({start, run.first, run.second});
    return flat;
}

QByteArray CommentElement(qint64 id, const QStringList& paragraphs, const DocxAnnotations& annotations,
                          std::string_view prefix)
{
    const QByteArray p = Qualified(prefix, "p");
    const QByteArray r = Qualified(prefix, "r");
    QByteArray out = '<' + Qualified(prefix, "comment") + ' ' + Qualified(prefix, "id") + "=\"" + QByteArray::number(id)
                     + "\" " + Qualified(prefix, "author") + "=\"" + Escaped(annotations.author) + "\" "
                     + Qualified(prefix, "date") + "=\"" + annotations.date.toUTC().toString(Qt::ISODate).toLatin1()
                     + "\" " + Qualified(prefix, "initials") + "=\"" + Escaped(annotations.initials) + "\">";
    bool first = true;
    for (const QString& paragraph : paragraphs) {
        out += '<' + p + '>';
        // Only the first paragraph carries the annotation reference run.
        if (first)
            out += '<' + r + "><" + Qualified(prefix, "annotationRef") + "/></" + r + '>';
        first = false;
        // An empty paragraph is written as a p element with no runs.
        if (!paragraph.isEmpty())
            out += LineRuns(paragraph, prefix);
        out += "</" + p + '>';
    }
    return out + "</" + Qualified(prefix, "comment") + '>';
}

QStringList ParagraphsOf(const QString& text)
{
    QStringList paragraphs;
    for (const QStringView line : Lines(text))
        paragraphs.append(line.toString());
    return paragraphs;
}

DocumentRead Unsupported(const QString& why)
{
    return DocxFailure(ReadStatus::Unsupported, why);
}

DocxAnnotated Annotate(const QByteArray& docx, const DocxAnnotations& annotations, qint64 maxTextSize)
{
    DocxAnnotated result;
    std::optional<DocumentRead> failure;
    // When Open returns null, the reason is in failure.
    const std::unique_ptr<DocxPackage> package = DocxPackage::Open(docx, failure);
    if (!package) {
        result.failure = *failure;
        return result;
    }
    const QString documentPart = QString::fromLatin1(DocxDocumentPart);
    QByteArray xml;
    if ((failure = package->read(documentPart, maxTextSize, xml))) {
        result.failure = *failure;
        return result;
    }
    // A byte-order mark, or a NUL in the first two bytes, marks UTF-16, which this writer refuses.
    if (xml.startsWith("\xFE\xFF") || xml.startsWith("\xFF\xFE") || (xml.size() > 1 && (!xml[0] || !xml[1]))) {
        result.failure = Unsupported(QStringLiteral("word/document.xml is not in UTF-8; save it again in Word"));
        return result;
    }

    // The package's relations and the comments part they name.
    QByteArray relations;
    RelationsScan relationsScan;
    const bool hasRelations = package->has(DocumentRelationsPart);
    // A package without this part is accepted; one is written below if a relation has to be added.
    if (hasRelations) {
        if ((failure = package->read(DocumentRelationsPart, maxTextSize, relations))
            || (failure = ParseXml(relationsScan, DocumentRelationsPart, relations.toStdString()))) {
            result.failure = *failure;
            return result;
        }
    }
    // Without a comments relation the default name is used, which matches the Target written for a
    // new relation below.
    const QString commentsPart = relationsScan.commentsTarget ? CommentsPartOf(*relationsScan.commentsTarget)
                                                              : QStringLiteral("word/comments.xml");
    QByteArray comments;
    CommentsScan commentsScan(annotations.author.toStdString());
    const bool hasComments = package->has(commentsPart);
    if (hasComments) {
        if ((failure = package->read(commentsPart, maxTextSize, comments))
            || (failure = ParseXml(commentsScan, commentsPart,
                                   std::string_view(comments.constData(), size_t(comments.size()))))) {
            result.failure = *failure;
            return result;
        }
    }

    // Ids after every comment the document has; the listing comment first.
    DocxMarkPlan plan;
    plan.removed = commentsScan.removed;
    // Ids continue after the highest existing one, removed ones included. Example: highest 7 makes
    // the listing comment 8 and the comments 9, 10 and on; with no comments, maxId -1 makes the
    // listing 0.
    qint64 next = commentsScan.maxId + 1;
    plan.startId = next++;
    std::vector<qint64> ids(annotations.comments.size(), -1);
    std::vector<qint64> noPlace;
    for (size_t i = 0; i < annotations.comments.size(); ++i) {
        const DocxComment& comment = annotations.comments[i];
        ids[i] = next++;
        // A negative start has no place in the text, so the comment goes to the listing.
        if (comment.start < 0) {
            noPlace.push_back(ids[i]);
            continue;
        }
        // The last code unit covered, where a zero or negative length still covers one unit: start
        // 5 with length 3 ends at 7, with length 0 at 5.
        const qsizetype last = comment.start + std::max<qsizetype>(comment.length, 1) - 1;
        plan.starts.push_back({comment.start, ids[i]});
        plan.ends.push_back({last, ids[i]});
    }
    const auto byUnit = [](const DocxMarkPlan::Mark& a, const DocxMarkPlan::Mark& b) { return a.unit < b.unit; };
    // stable_sort keeps the comments' own order among marks on the same unit.
    std::stable_sort(plan.starts.begin(), plan.starts.end(), byUnit);
    std::stable_sort(plan.ends.begin(), plan.ends.end(), byUnit);
    plan.shades = Flattened(annotations.shades);
    // The listing comment is asked for when some comment has no start; whether it was placed comes
    // back as startMarked.
    plan.startComment = !noPlace.empty();

    DocxMarked marked = MarkDocument(std::string_view(xml.constData(), size_t(xml.size())), plan);
    if (marked.failure) {
        result.failure = *marked.failure;
        return result;
    }
    const QString encoding = QString::fromStdString(marked.encoding);
    // The declared encoding is known only after marking. Anything but UTF-8 or US-ASCII is
    // refused, since the parts written here are UTF-8.
    if (!encoding.isEmpty() && encoding.compare(u"UTF-8", Qt::CaseInsensitive) != 0
        && encoding.compare(u"US-ASCII", Qt::CaseInsensitive) != 0) {
        result.failure =
            Unsupported(QStringLiteral("word/document.xml is in %1, not UTF-8; save it again in Word").arg(encoding));
        return result;
    }
    // The original document XML is no longer needed once marked.xml holds the result.
    xml.clear();

    // The comments, in the order of their ids.
    std::vector<qint64> unlisted = marked.unplaced;
    std::sort(unlisted.begin(), unlisted.end());
    // New elements use the existing comments root's prefix, or the document's prefix when the part
    // is new.
    const std::string prefix = hasComments ? commentsScan.root.prefix : marked.prefix;
    QByteArray elements;
    if (marked.startMarked) {
        QStringList lines{UnplacedCommentsHeading};
        for (size_t i = 0; i < annotations.comments.size(); ++i) {
            // The listing holds comments with no start or that could not be placed, one line each
            // after the heading, with their newlines turned to spaces.
            if (!std::binary_search(unlisted.begin(), unlisted.end(), ids[i])
                && std::find(noPlace.begin(), noPlace.end(), ids[i]) == noPlace.end())
                continue;
            const DocxComment& comment = annotations.comments[i];
            const QString text = QString(comment.text).replace(u'\n', u' ');
            lines.append(comment.location.isEmpty() ? QStringLiteral("• %1").arg(text)
                                                    : QStringLiteral("• %1：%2").arg(comment.location, text));
        }
        elements += CommentElement(plan.startId, lines, annotations, prefix);
    }
    for (size_t i = 0; i < annotations.comments.size(); ++i) {
        // Each placed comment gets its own element, with one paragraph per line of its text.
        if (annotations.comments[i].start < 0 || std::binary_search(unlisted.begin(), unlisted.end(), ids[i]))
            continue;
        elements += CommentElement(ids[i], ParagraphsOf(annotations.comments[i].text), annotations, prefix);
        ++result.marked;
    }
    result.unplaced = int(unlisted.size() + noPlace.size());
    result.replaced = int(commentsScan.removed.size());

    std::vector<DocxPart> parts{{documentPart, std::move(marked.xml)}};
    // An existing comments part is rewritten even with no new elements, so the comments cut for
    // this author disappear.
    if (!elements.isEmpty() || hasComments) {
        if (hasComments) {
            parts.push_back({commentsPart, AppendToRoot(comments, commentsScan.root, elements, commentsScan.cut)});
        } else {
            const QByteArray root = Qualified(prefix, "comments");
            const QByteArray xmlns =
                prefix.empty() ? QByteArray("xmlns") : "xmlns:" + QByteArray::fromStdString(prefix);
            parts.push_back({commentsPart, XmlDeclaration + ('<' + root + ' ' + xmlns + "=\"")
                                               + QByteArray::fromStdString(marked.wordNamespace) + "\">" + elements
                                               + "</" + root + '>'});
        }
        if (!relationsScan.commentsTarget) {
            QString id = QStringLiteral("rIdVorlaneComments");
            // A number from 2 upward is added until the id differs from every existing Id.
            for (int n = 2; relationsScan.ids.contains(id.toStdString()); ++n)
                id = QStringLiteral("rIdVorlaneComments%1").arg(n);
            const QByteArray relation = "<Relationship Id=\"" + id.toLatin1() + "\" Type=\""
                                        + QByteArray(CommentsRelation.data(), qsizetype(CommentsRelation.size()))
                                        + "\" Target=\"comments.xml\"/>";
            // The Relationship element is written without a prefix, so it is appended only to a
            // root that has the relationships namespace as its default; any other existing root is
            // refused.
            if (hasRelations && relationsScan.root.uri == RelationsNamespace && relationsScan.root.prefix.empty()) {
                parts.push_back({DocumentRelationsPart, AppendToRoot(relations, relationsScan.root, relation)});
            } else if (hasRelations) {
                result.failure =
                    Unsupported(QStringLiteral("%1 is not written as Word writes it").arg(DocumentRelationsPart));
                return result;
            } else {
                // Without a relations part, one is created holding just this relation.
                parts.push_back({DocumentRelationsPart,
                                 XmlDeclaration
                                     + ("<Relationships xmlns=\""
                                        + QByteArray(RelationsNamespace.data(), qsizetype(RelationsNamespace.size()))
                                        + "\">" + relation + "</Relationships>")});
            }
        }
        QByteArray types;
        ContentTypesScan typesScan(u'/' + commentsPart);
        // A failure to read or parse the content-types part ends the annotation.
        if ((failure = package->read(ContentTypesPart, maxTextSize, types))
            || (failure =
                    ParseXml(typesScan, ContentTypesPart, std::string_view(types.constData(), size_t(types.size()))))) {
            result.failure = *failure;
            return result;
        }
        // An Override for the comments part, with its leading slash, is added unless one already
        // names it.
        if (!typesScan.hasOverride) {
            const QByteArray element = '<' + Qualified(typesScan.root.prefix, "Override") + " PartName=\"/"
                                       + Escaped(commentsPart) + "\" ContentType=\"" + CommentsContentType + "\"/>";
            parts.push_back({ContentTypesPart, AppendToRoot(types, typesScan.root, element)});
        }
    }
    QString error;
    // PackDocx gets the original package and the changed parts; an error there is reported as
    // Damaged.
    std::optional<QByteArray> packed = PackDocx(docx, parts, error);
    if (!packed) {
        result.failure = DocxFailure(ReadStatus::Damaged, QStringLiteral("cannot write the copy: %1").arg(error));
        return result;
    }
    result.bytes = std::move(*packed);
    return result;
}

}  // namespace

DocxAnnotated AnnotateDocx(const QByteArray& docx, const DocxAnnotations& annotations, qint64 maxTextSize)
{
    try {
        // An allocation failure anywhere in the annotation becomes TooLarge instead of escaping.
        return Annotate(docx, annotations, maxTextSize);
    } catch (const std::bad_alloc&) {
        DocxAnnotated result;
        result.failure =
            DocxFailure(ReadStatus::TooLarge, QStringLiteral("not enough memory to annotate the Word document"));
        return result;
    }
}

QByteArray NewDocx(QStringView text)
{
    const std::string_view w = "w";
    QByteArray body;
    for (const QStringView line : Lines(text))
        body += "<w:p>" + (line.isEmpty() ? QByteArray() : LineRuns(line, w)) + "</w:p>";
    const QByteArray document = XmlDeclaration
                                + ("<w:document xmlns:w=\"" + QByteArray(WordNamespace.data()) + "\"><w:body>" + body
                                   + "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar "
                                     "w:top=\"1440\" w:right=\"1800\" w:bottom=\"1440\" w:left=\"1800\" "
                                     "w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/></w:sectPr>"
                                     "</w:body></w:document>");
    // Chinese text in 宋体 at 五号, as a new document in Chinese Word has it.
    const QByteArray styles =
        XmlDeclaration
        + ("<w:styles xmlns:w=\"" + QByteArray(WordNamespace.data())
           + "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New "
             "Roman\" w:eastAsia=\"宋体\" w:cs=\"Times New Roman\"/><w:sz w:val=\"21\"/><w:szCs w:val=\"21\"/>"
             "<w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\"/></w:rPr></w:rPrDefault></w:docDefaults></w:styles>");
    // The content types give the document and styles parts explicit types; the relations point the
    // package at the document and the document at its styles.
    const QByteArray types =
        XmlDeclaration
        + QByteArray(
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/word/document.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
            "<Override PartName=\"/word/styles.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
            "</Types>");
    const QByteArray packageRelations =
        XmlDeclaration
        + QByteArray("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" "
                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                     "Target=\"word/document.xml\"/></Relationships>");
    const QByteArray documentRelations =
        XmlDeclaration
        + QByteArray("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" "
                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                     "Target=\"styles.xml\"/></Relationships>");
    QString error;
    // The package is built with no original bytes; if packing fails, the result is an empty array.
    return PackDocx({},
                    {{ContentTypesPart, types},
                     {QStringLiteral("_rels/.rels"), packageRelations},
                     {QString::fromLatin1(DocxDocumentPart), document},
                     {DocumentRelationsPart, documentRelations},
                     {QStringLiteral("word/styles.xml"), styles}},
                    error)
        .value_or(QByteArray());
}

}  // namespace vorlane
