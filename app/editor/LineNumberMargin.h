#pragma once

#include <QWidget>

namespace vorlane {

class DocumentEditor;

// The margin left of the editor's text with the number of each line, counted
// as the findings count lines (1-based; a line runs to the next line break, so
// a wrapped line shows its number once). The editor lays it out and paints
// it: only the lines in view are drawn, so its cost does not grow with the
// text.
class LineNumberMargin final : public QWidget {
    Q_OBJECT

public:
    explicit LineNumberMargin(DocumentEditor& editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DocumentEditor& m_editor;
};

}  // namespace vorlane
