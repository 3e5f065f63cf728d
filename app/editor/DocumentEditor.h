#pragma once

#include "app/editor/ColorLayer.h"
#include "core/text/DocumentText.h"

#include <QPlainTextEdit>
#include <QString>

#include <vector>

namespace vorlane {

class LineNumberMargin;

// The editor of the text under examination. The program keeps no copy of the
// text: commands read it afresh from here.
//
// Text is read with CR LF for every line break; positions are QTextCursor
// positions (a line break is one position). Colours are kept by its
// ColorLayer.
//
// The text is kept normalised: normalize(), run after every change of the
// content, writes back only the part NormalizeText changes, joined to the
// edit before it, so that one undo takes back both. Undo and redo step on to
// the next text that is normalised and differs from the one before: a typed
// character is an undo step of its own that the normalising edit cannot be
// joined to, and a typed blank that the trim took away leaves steps that
// change nothing. Ctrl+Y redoes too, whatever the platform's keys.
//
// Lines are counted as the findings count them: 1-based, a line runs to the
// next line break, and a column is the 1-based code unit within its line. The
// margin left of the text shows the line numbers.
//
// Tab inserts a tab; Ctrl+Tab and Shift+Tab (Ctrl+Shift+Tab) move the focus
// on to the next (previous) control.
class DocumentEditor final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit DocumentEditor(QWidget* parent = nullptr);
    ~DocumentEditor() override;

    // The whole content; every line break as CR LF.
    QString readText() const;
    // Replaces the whole content as one undo step; nothing happens when it
    // is equal.
    void replaceText(const QString& text);

    RichPosition selectionStart() const;
    qsizetype selectionLength() const;
    // Selects [start, start + length), clamped to the content.
    void setSelection(RichPosition start, qsizetype length);
    QString selectedText() const;  // line breaks as CR LF
    // Puts the caret at `position` with nothing selected and scrolls it into view.
    void placeCaret(RichPosition position);

    // Removes every colour.
    void clearColors();
    // Adds colours on top of those already shown.
    void addColors(const std::vector<ColoredRange>& ranges);
    qsizetype colorCount() const;
    // Dims the text before `end` (0: nothing), under the colours; it stays
    // when the colours are cleared and moves with edits.
    void setDimmedEnd(RichPosition end);
    RichPosition dimmedEnd() const;

    // Brings the content to its normalised form with the smallest edit,
    // joined to the edit before it; the selection keeps its place in the
    // text around it. Does nothing while the editor writes its own edits.
    void normalize();
    // Undo and redo to the neighbouring normalised text.
    void undoEdit();
    void redoEdit();

    // ---- lines and search
    int lineCount() const;
    // The caret's line and column.
    int caretLine() const;
    int caretColumn() const;
    // Puts the caret at the start of `line` (clamped to the text) and scrolls
    // it into view.
    void goToLine(int line);

    enum class SearchFrom {
        SelectionStart,   // the selection itself may be the match: typing on extends it
        AfterSelection,   // 下一个
        BeforeSelection,  // 上一个
    };
    // Selects the nearest occurrence of `needle` from `from` on (before it
    // for BeforeSelection), going round the end of the text; letters match
    // whatever their case. False, and nothing changes, when there is none.
    bool find(const QString& needle, SearchFrom from);
    // Which occurrence of `needle` is selected (1-based; 0 when the selection
    // is none) and how many the text holds.
    struct Occurrences {
        qsizetype selected = 0;
        qsizetype count = 0;
    };
    Occurrences occurrences(const QString& needle) const;

    LineNumberMargin* lineNumberMargin() const { return m_margin; }
    int lineNumberMarginWidth() const;
    // Paints the margin's part in `event` (called by the margin).
    void paintLineNumbers(const QPaintEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitLineNumberMargin();
    enum class Direction { Back, Forward };
    void stepHistory(Direction direction);
    // The content with every line break as one "\n": indexes are positions.
    QString readPlainText() const;

    ColorLayer m_colors{*this};
    LineNumberMargin* m_margin = nullptr;
    int m_marginWidth = 0;
    bool m_rewriting = false;  // an edit of the editor's own is under way
};

}  // namespace vorlane
