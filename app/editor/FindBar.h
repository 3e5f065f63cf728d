#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

namespace vorlane {

class DocumentEditor;

// 查找: the bar below the editor (not a box over it). Typing selects the
// nearest occurrence from the selection on; Enter and 下一个 go on to the
// next, Shift+Enter and 上一个 back, both round the end of the text; the label
// tells which occurrence of how many is selected. Esc hides the bar and
// hands the focus back to the text, where the selection stays.
class FindBar final : public QFrame {
    Q_OBJECT

public:
    explicit FindBar(DocumentEditor& editor, QWidget* parent = nullptr);

    // Shows the bar with the focus in its field; a short one-line selection
    // of the text becomes the search.
    void open();
    void dismiss();
    // 下一个 and 上一个; false when the text holds no occurrence.
    bool findNext();
    bool findPrevious();

    QLineEdit* field = nullptr;
    QToolButton* nextButton = nullptr;
    QToolButton* previousButton = nullptr;
    QToolButton* closeButton = nullptr;
    QLabel* countLabel = nullptr;  // "第 2 处，共 5 处", "未找到"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void findFromSelection();
    void showCount(bool found);

    DocumentEditor& m_editor;
};

}  // namespace vorlane
