#pragma once

#include <QList>
#include <QObject>

class QAction;

namespace vorlane {

class Work;

// The actions of the 选项 menu. The three readings of real descriptions
// (paragraph numbers skipped, the check from 具体实施方式 on, compound labels)
// show and set the work's options; 输入时自动检查 is wired by the window.
class CheckOptionsMenu final : public QObject {
    Q_OBJECT

public:
    explicit CheckOptionsMenu(Work& work, QObject* parent = nullptr);

    // The three readings, in menu order.
    QList<QAction*> actions() const { return {skipParagraphNumbers, scopeToEmbodiment, compoundLabels}; }

    QAction* skipParagraphNumbers = nullptr;
    QAction* scopeToEmbodiment = nullptr;
    QAction* compoundLabels = nullptr;
    QAction* asYouType = nullptr;

private:
    void showOptions();

    Work& m_work;
};

}  // namespace vorlane
