/*
 * Reads a PDF's page text through QtPdf and lists the subset fonts named in its raw bytes, for
 * report tests that check what a viewer shows.
 */
#include "report/support/PdfText.h"

#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace vorlane::test {

QString PdfContents::joined() const
{
    QString out = pages.join(QString());
    // Pages are joined with nothing between them, and every QChar::isSpace character goes, line
    // breaks included.
    out.removeIf([](QChar c) { return c.isSpace(); });
    return out;
}

PdfContents ReadPdf(const QByteArray& pdf)
{
    PdfContents contents;
    // Loading from a file name is synchronous.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        contents.error = QStringLiteral("cannot write %1").arg(path);
        return contents;
    }
    // Closing flushes the bytes before QtPdf opens the file; the document is destroyed before the
    // directory, which removes the file on return.
    file.close();
    QPdfDocument document;
    const QPdfDocument::Error error = document.load(path);
    if (error != QPdfDocument::Error::None) {
        contents.error = QStringLiteral("QtPdf cannot read the file (error %1)").arg(int(error));
        return contents;
    }
    for (int page = 0; page < document.pageCount(); ++page)
        contents.pages.append(document.getAllText(page).text());
    return contents;
}

QStringList EmbeddedSubsets(const QByteArray& pdf)
{
    static const QRegularExpression fontName(QStringLiteral(R"(/FontName\s*/([A-Z]{6}\+[^\s/<>\[\]()]+))"));
    QStringList out;
    // Latin-1 maps each byte to one character, so binary streams never fail to convert and the
    // ASCII names match as written.
    const QString latin = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch& m : fontName.globalMatch(latin))
        out.append(m.captured(1));
    return out;
}

}  // namespace vorlane::test
