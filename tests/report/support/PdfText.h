#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorlane::test {

struct PdfContents {
    QString error;      // empty when QtPdf read the file
    QStringList pages;  // the text of each page as QtPdf extracts it
    // The text of all pages with every white space removed: lines of a
    // table cell or a wrapped paragraph run together, as a reader sees them.
    QString joined() const;
};

// Reads the PDF with QtPdf (PDFium), as a viewer would.
PdfContents ReadPdf(const QByteArray& pdf);

// The embedded font subsets of the file: the names after "/FontName /"
// that carry a six-letter subset tag ("ABCDEF+NotoSansCJKsc-Regular"),
// each with the tag, in order of appearance.
QStringList EmbeddedSubsets(const QByteArray& pdf);

}  // namespace vorlane::test
