// PastedText must leave exactly the text that pasting into the real editor
// leaves, line breaks above all; EditorLineBreaks exactly what the legend
// import dialog reads after a paste into its memo.
#include "app/support/WindowFixture.h"
#include "core/text/PastedText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;

using vorlane::EditorLineBreaks;
using vorlane::PastedText;
using vorlane::windowtest::WindowFixture;

struct PasteCase {
    const char* what;
    QString clipboard;
};

QString Hex(const QString& s)
{
    QString out;
    for (const QChar c : s)
        out += QStringLiteral("%1 ").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

class PastedTextWindow : public WindowFixture {
protected:
    // What the editor holds after "粘贴待检测内容" with `text` on the clipboard.
    QString pasteIntoEditor(const QString& text)
    {
        window.clearText();
        QGuiApplication::clipboard()->setText(text);
        window.pasteText();
        return window.editor->readText();
    }

    // What the editor holds after the user's own paste (Ctrl+V) into it.
    QString userPasteIntoEditor(const QString& text)
    {
        window.clearText();
        QGuiApplication::clipboard()->setText(text);
        window.editor->paste();
        return window.editor->readText();
    }

    // What the import dialog hands to the legend reader after a paste into its memo.
    QString pasteIntoLegendMemo(const QString& text)
    {
        importDialog.textEdit->clear();
        QGuiApplication::clipboard()->setText(text);
        importDialog.textEdit->paste();
        return importDialog.legendText();
    }
};

TEST_F(PastedTextWindow, LineBreaksAndNormalisationMatchTheEditor)
{
    const QString cr(u'\r'), lf(u'\n'), ls(QChar(0x2028)), ps(QChar(0x2029));
    const PasteCase cases[] = {
        {"CR LF", u"底座1"_s + cr + lf + u"支架2"_s},
        {"lone CR", u"底座1"_s + cr + u"支架2"_s},
        {"lone LF", u"底座1"_s + lf + u"支架2"_s},
        {"line separator", u"底座1"_s + ls + u"支架2"_s},
        {"paragraph separator", u"底座1"_s + ps + u"支架2"_s},
        {"LF CR is two breaks", u"a"_s + lf + cr + u"b"_s},
        {"CR CR LF is two breaks", u"a"_s + cr + cr + lf + u"b"_s},
        {"every kind in a row", u"a"_s + cr + lf + cr + lf + ls + ps + u"b"_s},
        {"breaks at both ends are trimmed", ps + ls + cr + u"a,b"_s + lf + ls + ps},
        {"only breaks", cr + lf + ls + ps + lf},
        {"commas across a break", u"A,,"_s + lf + u",B(1)"_s},
        {"other control characters stay", u"a\tb\vc\fd"_s + QChar(0x85) + u"e"_s},
        {"frame marks", u"a"_s + QChar(0xFDD0) + u"b"_s + QChar(0xFDD1) + u"c"_s},
        {"other noncharacters and marks stay", u"a"_s + QChar(0xFDD2) + QChar(0xFEFF) + QChar(0xFFFC) + u"b"_s},
    };
    for (const PasteCase& c : cases) {
        const QString ours = PastedText(c.clipboard);
        const QString command = pasteIntoEditor(c.clipboard);
        EXPECT_EQ(ours, command) << c.what << "\n ours:   " << Hex(ours).toStdString()
                                 << "\n editor: " << Hex(command).toStdString();
        const QString user = userPasteIntoEditor(c.clipboard);
        EXPECT_EQ(ours, user) << c.what << " (Ctrl+V)\n ours:   " << Hex(ours).toStdString()
                              << "\n editor: " << Hex(user).toStdString();
        const QString memo = pasteIntoLegendMemo(c.clipboard);
        const QString legend = EditorLineBreaks(c.clipboard);
        EXPECT_EQ(legend, memo) << c.what << " (legend memo)\n ours: " << Hex(legend).toStdString()
                                << "\n memo: " << Hex(memo).toStdString();
    }
    EXPECT_TRUE(messages.empty());
}

}  // namespace
