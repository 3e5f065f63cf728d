/*
 * Keeps coloured ranges as extra selections of a plain text editor, with an optional dimmed
 * selection from the start of the text always shown first. While every batch lies near the visible
 * part, add hands colours straight to the editor. The first batch that reaches farther switches
 * the layer to keeping all ranges in m_ranges, and from then on refresh shows only those near the
 * view. follow shifts the kept ranges after an edit, and clear returns to the direct mode.
 * shownColors and show keep the dimmed selection apart, so callers only ever handle colours.
 */
#include "app/editor/ColorLayer.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace vorlane {

namespace {

// The extra selection of a colour, black text on `background`.
QTextEdit::ExtraSelection Selection(QTextCursor& cursor, int from, int to, const QColor& background)
{
    // One cursor is moved for each range; each ExtraSelection holds its own copy of it, so reusing
    // the cursor across calls leaves earlier selections as they were.
    QTextCharFormat format;
    format.setForeground(QColor(0, 0, 0));
    format.setBackground(background);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return QTextEdit::ExtraSelection{cursor, format};
}

}  // namespace

void ColorLayer::clear()
{
    // Back to direct mode. The dimmed selection stays, because show puts it back in.
    m_keeping = false;
    m_ranges.clear();
    show({});
}

void ColorLayer::add(const std::vector<ColoredRange>& ranges)
{
    if (ranges.empty())
        return;
    // Colours all within reach of the part in view go straight to the
    // editor, unless the layer keeps them already.
    if (!m_keeping) {
        // A range that clamps to nothing counts as near, since it adds no colour.
        const auto [first, last] = nearView();
        const bool near =
            std::all_of(ranges.begin(), ranges.end(), [&, first = first, last = last](const ColoredRange& r) {
                const Range c = clamped(r);
                return c.from == c.to || (c.to >= first && c.from <= last);
            });
        if (near) {
            QList<QTextEdit::ExtraSelection> selections = shownColors();
            selections.reserve(selections.size() + static_cast<qsizetype>(ranges.size()));
            QTextCursor cursor(m_editor.document());
            for (const ColoredRange& r : ranges) {
                const Range c = clamped(r);
                if (c.from != c.to)
                    selections.append(Selection(cursor, c.from, c.to, c.background));
            }
            show(selections);
            return;
        }
        // The colours already in the editor become kept ranges, so the kept list is complete
        // before the new batch joins it.
        keepShownColors();
    }
    m_ranges.reserve(m_ranges.size() + ranges.size());
    for (const ColoredRange& r : ranges) {
        const Range c = clamped(r);
        if (c.from != c.to)
            m_ranges.push_back(c);
    }
    refresh();
}

qsizetype ColorLayer::count() const
{
    return m_keeping ? static_cast<qsizetype>(m_ranges.size()) : shownColors().size();
}

void ColorLayer::follow(int position, int removed, int added)
{
    // With position 10, removed 3 and added 5: 8 stays 8, 11 falls inside the removed part and
    // becomes 15, and 20 becomes 22.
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

void ColorLayer::refresh()
{
    // Showing colours repaints; a repaint of the whole view must not show
    // them again from within.
    if (!m_keeping || m_showing)
        return;
    // Set until this method returns, so a nested call made during the repaint returns at once.
    const QScopedValueRollback<bool> showing(m_showing, true);
    const auto [first, last] = nearView();
    QTextDocument* doc = m_editor.document();
    // characterCount includes the final paragraph separator, so the last position is one less.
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
    show(shown);
}

void ColorLayer::setDimmedEnd(int end)
{
    end = std::clamp(end, 0, m_editor.document()->characterCount() - 1);
    if (end == dimmedEnd())
        return;
    // Read before m_dimmed changes, because shownColors drops the first selection only while a
    // dimmed one exists.
    const QList<QTextEdit::ExtraSelection> colors = shownColors();
    if (end == 0) {
        m_dimmed.reset();
    } else {
        // Half way from the text's colour to the background's: plainly set
        // apart, still easy to read.
        const QColor text = m_editor.palette().color(QPalette::Text);
        const QColor base = m_editor.palette().color(QPalette::Base);
        QTextCharFormat format;
        // With black text on a white base, each channel is (0*45 + 255*55)/100 = 140.
        format.setForeground(QColor((text.red() * 45 + base.red() * 55) / 100,
                                    (text.green() * 45 + base.green() * 55) / 100,
                                    (text.blue() * 45 + base.blue() * 55) / 100));
        QTextCursor cursor(m_editor.document());
        // A new cursor starts at 0, so this selects from 0 to end.
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        m_dimmed = QTextEdit::ExtraSelection{cursor, format};
    }
    show(colors);
}

int ColorLayer::dimmedEnd() const
{
    return m_dimmed ? m_dimmed->cursor.selectionEnd() : 0;
}

QList<QTextEdit::ExtraSelection> ColorLayer::shownColors() const
{
    QList<QTextEdit::ExtraSelection> shown = m_editor.extraSelections();
    // show always prepends the dimmed selection, so it is the first one.
    if (m_dimmed && !shown.isEmpty())
        shown.removeFirst();
    return shown;
}

void ColorLayer::show(QList<QTextEdit::ExtraSelection> colors)
{
    if (m_dimmed)
        colors.prepend(*m_dimmed);
    m_editor.setExtraSelections(colors);
}

std::pair<int, int> ColorLayer::nearView() const
{
    const QWidget* view = m_editor.viewport();
    const int top = m_editor.cursorForPosition(QPoint(0, 0)).position();
    const int bottom = m_editor.cursorForPosition(QPoint(view->width() - 1, view->height() - 1)).position();
    // With top at 1000 and bottom at 1600, and MinimumReach below 600, reach is 600 and the range
    // is 400 to 2200.
    const int reach = std::max(MinimumReach, bottom - top);
    return {top - reach, bottom + reach};
}

ColorLayer::Range ColorLayer::clamped(const ColoredRange& range) const
{
    const qsizetype last = m_editor.document()->characterCount() - 1;
    const int from = static_cast<int>(qBound<qsizetype>(0, range.position, last));
    // A negative length clamps to to == from, which is an empty range that callers skip.
    const int to = static_cast<int>(qBound<qsizetype>(from, range.position + range.length, last));
    return {from, to, range.background};
}

void ColorLayer::keepShownColors()
{
    m_keeping = true;
    m_ranges.clear();
    for (const QTextEdit::ExtraSelection& shown : shownColors())
        m_ranges.push_back({shown.cursor.anchor(), shown.cursor.position(), shown.format.background().color()});
}

}  // namespace vorlane
