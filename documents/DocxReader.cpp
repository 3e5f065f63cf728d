/*
 * Reads the plain text of a .docx by opening its package and streaming word/document.xml, as
 * libzip unpacks it, into an XmlStream whose events drive a DocxWalk. The walk hands each unit to
 * a TextSink that builds the string.
 */
#include "documents/DocxReader.h"

#include "documents/DocxPackage.h"
#include "documents/DocxWalk.h"
#include "documents/XmlStream.h"

#include <new>

namespace vorlane {

namespace {

// Collects the walk's units into the text.
class TextSink final : public DocxWalkSink {
public:
    void units(QStringView units, std::string_view, const DocxStep&) override { text.append(units); }
    // Used when a cell's or row's end turns the last break or tab into the other; it overwrites,
    // so the text does not grow here.
    void replaceLast(char16_t unit) override { text.back() = QChar(unit); }

    QString text;
};

}  // namespace

bool LooksLikeWordFile(const QByteArray& bytes)
{
    return IsWordContainer(bytes);
}

DocumentRead ReadDocx(const QByteArray& bytes, qint64 maxTextSize, const InputAdmission& admit)
{
    try {
        std::optional<DocumentRead> failure;
        const std::unique_ptr<DocxPackage> package = DocxPackage::Open(bytes, failure);
        if (!package)
            return *failure;

        // The XML is parsed as it is unpacked and never held whole: memory
        // stays near the size of the text, whatever the markup around it.
        TextSink sink;
        DocxWalk walk(sink);
        const QString part = QString::fromLatin1(DocxDocumentPart);
        XmlStream stream(walk, part);
        // The walk and the stream refer to each other, so the stream is made with the walk and
        // then handed back to it.
        walk.setStream(&stream);
        failure = package->stream(part, maxTextSize, [&](const char* data, qsizetype size, bool last) {
            if (admit)
                admit(size);
            return stream.feed(data, size, last);
        });
        // A failure of the archive comes first; the XML parser's own failure counts only when the
        // unpacking ended well.
        if (!failure)
            failure = stream.failure();
        if (failure)
            return *failure;
        if (!walk.sawBody())
            return DocxDamaged(QStringLiteral("%1 holds no document body").arg(part));

        DocumentRead read;
        read.format = DocumentFormat::Docx;
        read.text = std::move(sink.text);
        // Every paragraph ends in a break, so the last one is dropped: a single paragraph "Hi"
        // gives "Hi\n" and then "Hi".
        if (read.text.endsWith(u'\n'))
            read.text.chop(1);
        return read;
    } catch (const std::bad_alloc&) {
        return DocxFailure(ReadStatus::TooLarge, QStringLiteral("not enough memory to read the Word document"));
    }
}

}  // namespace vorlane
