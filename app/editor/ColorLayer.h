#pragma once

#include "core/text/DocumentText.h"

#include <QColor>
#include <QList>
#include <QTextEdit>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

class QPlainTextEdit;

namespace vorlane {

// One range to colour: black text on `background`.
struct ColoredRange {
    RichPosition position = 0;
    qsizetype length = 0;
    QColor background;
};

// The colours of an editor, shown as its extra selections: never character
// formats, so they neither mark the document modified nor enter the undo
// stack. Later colours are drawn over earlier ones.
//
// Every extra selection costs the editor the layout of its paragraph, at once
// and again when it changes: thousands of them over a long document take
// seconds. So once colours reach beyond the part in view, the layer keeps
// them all and only those near that part are the editor's extra selections,
// until the colours are cleared. Its owner reports edits (follow) and moves
// of the view or the text (refresh) so that the shown part stays current.
//
// Below the colours the layer can dim the start of the text (grey letters,
// one extra selection that moves with edits); clearing the colours keeps it.
class ColorLayer final {
public:
    explicit ColorLayer(QPlainTextEdit& editor) : m_editor(editor) {}

    // Removes every colour.
    void clear();
    // Adds colours on top of those already shown.
    void add(const std::vector<ColoredRange>& ranges);
    qsizetype count() const;

    // Moves the kept colours with an edit the way the editor moves the
    // cursors of its extra selections: text removed at `position` collapses
    // the positions inside it there, and text inserted at a position moves it
    // past the insertion.
    void follow(int position, int removed, int added);
    // Shows the kept colours near the part in view again.
    void refresh();

    // Dims the positions before `end`; 0: nothing.
    void setDimmedEnd(int end);
    int dimmedEnd() const;

private:
    // Positions of a colour: [from, to).
    struct Range {
        int from = 0;
        int to = 0;
        QColor background;
    };

    // Positions within this reach of the part in view, and at least
    // MinimumReach beyond it, are coloured by the editor.
    std::pair<int, int> nearView() const;
    Range clamped(const ColoredRange& range) const;
    void keepShownColors();
    // The editor's extra selections without the dimmed part.
    QList<QTextEdit::ExtraSelection> shownColors() const;
    // Makes `colors` the editor's extra selections, the dimmed part first.
    void show(QList<QTextEdit::ExtraSelection> colors);

    static constexpr int MinimumReach = 2048;

    QPlainTextEdit& m_editor;
    bool m_keeping = false;       // the colours reach beyond the view: kept here
    std::vector<Range> m_ranges;  // while keeping: every colour, in the order added
    bool m_showing = false;
    std::optional<QTextEdit::ExtraSelection> m_dimmed;  // shown first while set
};

}  // namespace vorlane
