#include "app/RichEditAdapter.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace vorlane {

namespace {

bool IsEditorBreak(char16_t c)
{
    return c == u'\n' || c == 0x2029 || c == 0x2028 || c == 0xFDD0 || c == 0xFDD1;
}

// The extra selections of a colour, black text on `background`.
QTextEdit::ExtraSelection Selection(QTextCursor& cursor, int from, int to, const QColor& background)
{
    QTextCharFormat format;
    format.setForeground(QColor(0, 0, 0));
    format.setBackground(background);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return QTextEdit::ExtraSelection{cursor, format};
}

// Colours for more of the document than the editor shows. Every extra
// selection costs the editor the layout of its paragraph, at once and again
// when it changes: thousands of them over a long document take seconds. So
// when colours reach beyond the part in view, they are kept here and only
// those near that part are the editor's extra selections, renewed when the
// view moves or the text changes. The layer lives as a child of the editor
// from the first such colour until the colours are cleared.
class ColorLayer final : public QObject {
public:
    // Positions of a colour: [from, to).
    struct Range {
        int from = 0;
        int to = 0;
        QColor background;
    };

    static ColorLayer* of(QPlainTextEdit* editor)
    {
        return static_cast<ColorLayer*>(editor->findChild<QObject*>(Name, Qt::FindDirectChildrenOnly));
    }

    // Takes over the colours the editor shows.
    explicit ColorLayer(QPlainTextEdit* editor) : QObject(editor), m_editor(editor)
    {
        setObjectName(Name);
        for (const QTextEdit::ExtraSelection& shown : editor->extraSelections()) {
            m_ranges.push_back({shown.cursor.anchor(), shown.cursor.position(), shown.format.background().color()});
        }
        // The editor asks for the whole view to be repainted, or scrolls it,
        // when the part in view moves.
        connect(editor, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
            if (dy != 0 || rect.contains(m_editor->viewport()->rect()))
                show();
        });
        connect(editor->document(), &QTextDocument::contentsChange, this, &ColorLayer::follow);
        connect(editor->document(), &QTextDocument::contentsChanged, this, &ColorLayer::show);
        editor->viewport()->installEventFilter(this);
    }

    std::vector<Range>& ranges() { return m_ranges; }

    // Positions [first, last] within this reach of the part in view, and at
    // least this far beyond it, are coloured by the editor.
    static std::pair<int, int> Near(QPlainTextEdit* editor)
    {
        const QWidget* view = editor->viewport();
        const int top = editor->cursorForPosition(QPoint(0, 0)).position();
        const int bottom = editor->cursorForPosition(QPoint(view->width() - 1, view->height() - 1)).position();
        const int reach = std::max(MinimumReach, bottom - top);
        return {top - reach, bottom + reach};
    }

    // Makes the colours near the part in view the editor's extra
    // selections, in the order they were added.
    void show()
    {
        // Showing colours repaints; a repaint of the whole view must not
        // show them again from within.
        if (m_showing)
            return;
        const QScopedValueRollback<bool> showing(m_showing, true);
        const auto [first, last] = Near(m_editor);
        QTextDocument* doc = m_editor->document();
        const int end = doc->characterCount() - 1;
        QList<QTextEdit::ExtraSelection> shown;
        QTextCursor cursor(doc);
        for (const Range& r : m_ranges) {
            const int from = std::clamp(r.from, 0, end);
            const int to = std::clamp(r.to, from, end);
            if (from == to || to < first || from > last)
                continue;
            shown.append(Selection(cursor, from, to, r.background));
        }
        m_editor->setExtraSelections(shown);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            show();
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int MinimumReach = 2048;
    static inline const QString Name = QStringLiteral("vorlane-color-layer");

    // Moves the colours with an edit the way the editor moves the cursors
    // of its extra selections: text removed at `position` collapses the
    // positions inside it there, and text inserted at a position moves it
    // past the insertion.
    void follow(int position, int removed, int added)
    {
        const auto moved = [=](int p) {
            if (p < position)
                return p;
            if (p < position + removed)
                return position + added;
            return p - removed + added;
        };
        for (Range& r : m_ranges) {
            r.from = moved(r.from);
            r.to = moved(r.to);
        }
    }

    QPlainTextEdit* m_editor;
    std::vector<Range> m_ranges;  // every colour, in the order added
    bool m_showing = false;
};

}  // namespace

QString EditorToDocumentText(QString text)
{
    qsizetype breaks = 0;
    for (const QChar c : std::as_const(text))
        breaks += IsEditorBreak(c.unicode()) ? 1 : 0;
    if (breaks == 0)
        return text;
    QString out(text.size() + breaks, Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar c : std::as_const(text)) {
        if (IsEditorBreak(c.unicode())) {
            *o++ = u'\r';
            *o++ = u'\n';
        } else {
            *o++ = c;
        }
    }
    return out;
}

QString RichEditAdapter::readEditorText() const
{
    QString text = m_editor->document()->toRawText();
    for (QChar& c : text) {
        if (IsEditorBreak(c.unicode()))
            c = u'\n';
    }
    return text;
}

QString RichEditAdapter::readText() const
{
    return EditorToDocumentText(m_editor->document()->toRawText());
}

void RichEditAdapter::replaceText(const QString& text)
{
    if (readText() == text)
        return;
    // Each CR LF is one break in the editor; lone CR or LF are breaks too.
    QString editorText = text;
    editorText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editorText.replace(u'\r', u'\n');
    QTextCursor cursor(m_editor->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(editorText);
    cursor.endEditBlock();
}

void RichEditAdapter::clear()
{
    replaceText(QString());
}

void RichEditAdapter::setFocus()
{
    m_editor->setFocus(Qt::OtherFocusReason);
}

RichPosition RichEditAdapter::selectionStart() const
{
    return m_editor->textCursor().selectionStart();
}

qsizetype RichEditAdapter::selectionLength() const
{
    const QTextCursor c = m_editor->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichEditAdapter::setSelection(RichPosition start, qsizetype length)
{
    QTextCursor c(m_editor->document());
    const qsizetype last = m_editor->document()->characterCount() - 1;
    const int from = static_cast<int>(qBound<qsizetype>(0, start, last));
    const int to = static_cast<int>(qBound<qsizetype>(from, start + length, last));
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(c);
}

QString RichEditAdapter::selectedText() const
{
    return EditorToDocumentText(m_editor->textCursor().selectedText());
}

void RichEditAdapter::clearColors()
{
    delete ColorLayer::of(m_editor);
    m_editor->setExtraSelections({});
}

void RichEditAdapter::addColors(const std::vector<ColoredRange>& ranges)
{
    if (ranges.empty())
        return;
    QTextDocument* doc = m_editor->document();
    const qsizetype last = doc->characterCount() - 1;
    const auto clamped = [last](const ColoredRange& r) {
        const int from = static_cast<int>(qBound<qsizetype>(0, r.position, last));
        const int to = static_cast<int>(qBound<qsizetype>(from, r.position + r.length, last));
        return std::pair{from, to};
    };

    // Colours all within reach of the part in view go straight to the
    // editor, unless it already keeps a layer.
    ColorLayer* layer = ColorLayer::of(m_editor);
    if (!layer) {
        const auto [first, end] = ColorLayer::Near(m_editor);
        const bool near = std::all_of(ranges.begin(), ranges.end(), [&, first = first, end = end](const ColoredRange& r) {
            const auto [from, to] = clamped(r);
            return from == to || (to >= first && from <= end);
        });
        if (near) {
            QList<QTextEdit::ExtraSelection> selections = m_editor->extraSelections();
            selections.reserve(selections.size() + static_cast<qsizetype>(ranges.size()));
            QTextCursor cursor(doc);
            for (const ColoredRange& r : ranges) {
                const auto [from, to] = clamped(r);
                if (from != to)
                    selections.append(Selection(cursor, from, to, r.background));
            }
            m_editor->setExtraSelections(selections);
            return;
        }
        layer = new ColorLayer(m_editor);
    }
    std::vector<ColorLayer::Range>& kept = layer->ranges();
    kept.reserve(kept.size() + ranges.size());
    for (const ColoredRange& r : ranges) {
        const auto [from, to] = clamped(r);
        if (from != to)
            kept.push_back({from, to, r.background});
    }
    layer->show();
}

qsizetype RichEditAdapter::colorCount() const
{
    if (ColorLayer* layer = ColorLayer::of(m_editor))
        return static_cast<qsizetype>(layer->ranges().size());
    return m_editor->extraSelections().size();
}

void RichEditAdapter::placeCaret(RichPosition position)
{
    setSelection(position, 0);
    m_editor->ensureCursorVisible();
}

}  // namespace vorlane
