#pragma once

#include <QList>
#include <QObject>

class QAction;

namespace vorlane {

class Work;

// The actions of the 选项 menu. The five readings of real documents
// (paragraph numbers skipped, the check from 具体实施方式 on, compound labels,
// claims told by their form, counting as written) show and set the work's
// options, all off giving the program's own reading; 输入时自动检查 is wired
// by the window.
class CheckOptionsMenu final : public QObject {
    Q_OBJECT

public:
    explicit CheckOptionsMenu(Work& work, QObject* parent = nullptr);

    // The five readings, in menu order.
    QList<QAction*> actions() const
    {
        return {skipParagraphNumbers, scopeToEmbodiment, compoundLabels, claimsByForm, countAsWritten};
    }

    QAction* skipParagraphNumbers = nullptr;
    QAction* scopeToEmbodiment = nullptr;
    QAction* compoundLabels = nullptr;
    QAction* claimsByForm = nullptr;
    QAction* countAsWritten = nullptr;
    QAction* asYouType = nullptr;

private:
    void showOptions();

    Work& m_work;
};

}  // namespace vorlane
