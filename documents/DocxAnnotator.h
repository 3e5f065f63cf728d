#pragma once

#include "documents/DocumentRead.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <vector>

namespace vorlane {

// Places count in the text of the document as ReadDocx gives it: 0-based
// UTF-16 code units, a paragraph break one unit.

// One Word comment: its text, on a place of the document.
struct DocxComment final {
    // The place; a length of 0 marks the point before `start`. A negative
    // start is no place: the comment is listed at the start of the document.
    qsizetype start = -1;
    qsizetype length = 0;
    // The comment's text; each line becomes a paragraph of it.
    QString text;
    // Where the caller says the place is ("12:5"), shown with the comment
    // when the place cannot be marked.
    QString location;
};

// A background colour on a stretch of the text.
struct DocxShade final {
    qsizetype start = 0;
    qsizetype length = 0;
    // 0xRRGGBB. Word's own highlight colours (yellow, cyan, magenta, ...)
    // are written as w:highlight, any other as a shading (w:shd).
    quint32 rgb = 0;
};

struct DocxAnnotations final {
    std::vector<DocxComment> comments;
    // Applied in order: where two overlap, the later one shows.
    std::vector<DocxShade> shades;
    QString author = QStringLiteral("Vorlane");
    QString initials = QStringLiteral("V");
    // The comments' date; written in UTC to the second.
    QDateTime date = QDateTime::currentDateTimeUtc();
};

// The annotated copy, or why there is none.
struct DocxAnnotated final {
    // Ok, or why the document cannot be annotated: the statuses and
    // messages of ReadDocx for the same bytes, or Unsupported for a
    // document.xml that is not UTF-8.
    DocumentRead failure;
    QByteArray bytes;
    int marked = 0;    // comments on their places
    int unplaced = 0;  // comments listed in the one at the start of the document
    int replaced = 0;  // earlier comments of the same author taken out
    bool ok() const { return failure.ok(); }
};

// The comment at the start of a document that lists the comments whose
// places cannot be marked (inside a field result, a text box, ...).
inline const QString UnplacedCommentsHeading = QStringLiteral("以下批注无法标注在正文中的位置上：");

// A copy of the Word document `docx` with `annotations` added:
//  - each comment a Word comment (word/comments.xml) by annotations.author,
//    from w:commentRangeStart before its place's first unit to
//    w:commentRangeEnd and w:commentReference after its last; a run is split
//    where a place or a shade starts or ends inside it, its properties kept
//    on both halves; shades set each run's w:highlight or w:shd;
//  - a place can be marked where its first unit is the document's own
//    running text: not inside a field result, a text box, alternate
//    content or a nested run. A place whose last unit is such text ends at
//    the next point where a mark may stand. The others, and comments
//    without a place, are listed in one comment at the start of the document;
//  - earlier comments of the same author (an earlier annotated copy) are
//    taken out with their marks, so annotating again replaces them;
//  - every other part is copied byte for byte, and the text the reader
//    gives is that of the original, unit for unit.
// Memory: the XML of the document part twice, and the file; the XML reader
// keeps the budgets of ReadDocx (`maxTextSize`, XmlParserMemoryBudget).
DocxAnnotated AnnotateDocx(const QByteArray& docx, const DocxAnnotations& annotations,
                           qint64 maxTextSize = DefaultMaxInputSize);

// A new Word document holding `text`: one paragraph a line (CR LF, CR or
// LF end a line), tabs as Word's tabs, characters that XML cannot hold as
// U+FFFD. ReadDocx gives `text` back with LF breaks.
QByteArray NewDocx(QStringView text);

}  // namespace vorlane
