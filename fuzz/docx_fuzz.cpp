// The .docx reader and the annotator on any word/document.xml: never a
// crash, and whatever reads is annotated into a copy that reads the same.
// The part goes into a new document's package, whose other parts (content
// types, relations) the annotator adds to; input starting "PK" is taken as
// the whole file instead.
#include "documents/DocxAnnotator.h"
#include "documents/DocxPackage.h"
#include "documents/DocxReader.h"
#include "fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>

using namespace vorlane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray docx = input;
    if (!input.startsWith("PK")) {
        static const QByteArray empty = NewDocx(QString());
        QString error;
        docx = PackDocx(empty, {{QStringLiteral("word/document.xml"), input}}, error).value_or(QByteArray());
        fuzz::Require(!docx.isEmpty(), "the part is packed");
    }
    const DocumentRead read = ReadDocx(docx, 1 << 20);
    fuzz::Require(read.ok() || read.text.isEmpty(), "a failed read gives no text");
    if (!read.ok())
        return 0;
    // A comment on every third unit, and shades across them.
    DocxAnnotations annotations;
    for (qsizetype at = 0; at < read.text.size() && at < 300; at += 3) {
        annotations.comments.push_back({at, 2, QStringLiteral("批注"), {}});
        annotations.shades.push_back({at, 4, at % 2 ? 0xFFFF00u : 0xFFA500u});
    }
    const DocxAnnotated copy = AnnotateDocx(docx, annotations, 1 << 20);
    if (!copy.ok()) {
        // Only what the reader does not look at: a document.xml in another encoding.
        fuzz::Require(copy.failure.status == ReadStatus::Unsupported, "what reads can be annotated");
        return 0;
    }
    const DocumentRead again = ReadDocx(copy.bytes, 1 << 22);
    fuzz::Require(again.ok(), "the copy reads");
    fuzz::Require(again.text == read.text, "the copy's text is the original's");
    return 0;
}
