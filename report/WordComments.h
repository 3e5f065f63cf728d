#pragma once

#include "core/analysis/Analysis.h"
#include "documents/DocxAnnotator.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vorlane {

// What an annotated copy holds besides the findings.
struct WordCommentChoice final {
    // A comment on every place of each suspect numeral.
    bool suspects = false;
    // A comment on the first place of each legend row whose status is a
    // warning or an error (at the start of the document when it has none).
    bool rows = false;
    // The legend numerals and names and the suspect numerals coloured as the
    // window colours them.
    bool highlight = false;
    // Findings left out, by FindingKey (the window's ignored findings).
    QStringList ignored;
    QDateTime date = QDateTime::currentDateTimeUtc();
};

// At most this many places of one finding or suspect numeral get a comment
// each; the first says how many there are.
inline constexpr int MaxCommentedPlaces = 200;

// The comments and colours of `analysis` for a Word document whose text, as
// ReadDocx gives it, is `documentText`: the analysis must be that of
// PastedText(documentText), the text as the editor holds it, whose places
// are mapped back to the document's. Each finding has a comment on each of
// its places: 「【标号与名称不符】…」.
DocxAnnotations WordComments(QStringView documentText, const Analysis& analysis, const WordCommentChoice& choice);

// The annotated copy of the Word document `docx`, whose text is
// `documentText` and `analysis` that of PastedText(documentText).
DocxAnnotated AnnotatedWordCopy(const QByteArray& docx, QStringView documentText, const Analysis& analysis,
                                const WordCommentChoice& choice);

// A new Word document holding `text`, the editor's text (a pasted text),
// one paragraph a line, with the comments of `analysis`, the analysis of it.
DocxAnnotated AnnotatedNewWordDocument(QStringView text, const Analysis& analysis, const WordCommentChoice& choice);

// Where the annotated copy of `original` goes by default: beside it,
// 「名称-批注.docx」.
QString AnnotatedCopyPath(const QString& original);

}  // namespace vorlane
