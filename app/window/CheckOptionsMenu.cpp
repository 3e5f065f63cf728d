/*
 * Keeps five checkable actions and the work's CheckOptions in step in both directions. A toggle of
 * any of them reads all five actions into a fresh CheckOptions and hands it to
 * Work::setCheckOptions. Work::optionsChanged calls showOptions(), which copies the stored options
 * back into the actions. asYouType is created here but left out of actions(), so it neither sends
 * nor receives options here.
 */
#include "app/window/CheckOptionsMenu.h"

#include "app/work/Work.h"

#include <QAction>
#include <QSignalBlocker>

namespace vorlane {

CheckOptionsMenu::CheckOptionsMenu(Work& work, QObject* parent) : QObject(parent), m_work(work)
{
    const auto make = [this](const QString& caption, const QString& tip) {
        auto* action = new QAction(caption, this);
        action->setCheckable(true);
        action->setStatusTip(tip);
        action->setToolTip(tip);
        return action;
    };
    skipParagraphNumbers =
        make(QStringLiteral("不计段落编号（[0001]）"), QStringLiteral("说明书中方括号内的段落编号不算作标号"));
    scopeToEmbodiment = make(QStringLiteral("从“具体实施方式”起检查"),
                             QStringLiteral("正文含有“具体实施方式”标题时，只检查该标题之后的内容"));
    compoundLabels = make(QStringLiteral("识别组合标号（2-1、21a、10'）"),
                          QStringLiteral("图例说明中的组合标号和字母标号按整体计数"));
    claimsByForm = make(QStringLiteral("按格式识别权利要求"),
                        QStringLiteral("没有“其特征在于”的编号权利要求（1.一种…、2.根据权利要求1…）也按权利要求检查，"
                                       "带说明书标题的正文按说明书检查"));
    countAsWritten = make(QStringLiteral("只计附图标记（不计数值、图号和权项编号）"),
                          QStringLiteral("0.5L、30度、M8、图号和权利要求编号等不是附图标记的数字既不计数，"
                                         "也不列为可疑数字"));
    asYouType = make(QStringLiteral("输入时自动检查"), QStringLiteral("停止输入片刻后自动重新检查标号并列出问题"));
    asYouType->setToolTip(QString());
    // Shows the current options before the toggled handlers are connected, so these first
    // setChecked calls send nothing back to the work.
    showOptions();
    for (QAction* action : actions()) {
        connect(action, &QAction::toggled, this, [this] {
            CheckOptions options;
            options.skipParagraphNumbers = skipParagraphNumbers->isChecked();
            options.scopeToEmbodiment = scopeToEmbodiment->isChecked();
            options.compoundLabels = compoundLabels->isChecked();
            options.claimsByForm = claimsByForm->isChecked();
            options.countAsWritten = countAsWritten->isChecked();
            m_work.setCheckOptions(options);
        });
    }
    connect(&work, &Work::optionsChanged, this, &CheckOptionsMenu::showOptions);
}

void CheckOptionsMenu::showOptions()
{
    const CheckOptions& options = m_work.options().check;
    // Blocking signals while syncing stops each setChecked from sending a half-updated
    // CheckOptions to the work and looping back through optionsChanged.
    const QSignalBlocker a(skipParagraphNumbers), b(scopeToEmbodiment), c(compoundLabels), d(claimsByForm),
        e(countAsWritten);
    skipParagraphNumbers->setChecked(options.skipParagraphNumbers);
    scopeToEmbodiment->setChecked(options.scopeToEmbodiment);
    compoundLabels->setChecked(options.compoundLabels);
    claimsByForm->setChecked(options.claimsByForm);
    countAsWritten->setChecked(options.countAsWritten);
}

}  // namespace vorlane
