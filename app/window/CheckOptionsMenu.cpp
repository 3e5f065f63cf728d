#include "app/window/CheckOptionsMenu.h"

#include <QAction>
#include <QSettings>

#include <memory>

namespace vorlane {

namespace {

std::unique_ptr<QSettings> OpenSettings(const QString& file)
{
    if (file.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vorlane"),
                                           QStringLiteral("Vorlane"));
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

}  // namespace

CheckOptionsMenu::CheckOptionsMenu(const QString& settingsFile, QObject* parent)
    : QObject(parent), m_settingsFile(settingsFile)
{
    const std::unique_ptr<QSettings> settings = OpenSettings(m_settingsFile);
    const auto make = [&](const QString& caption, const QString& key, const QString& tip) {
        auto* action = new QAction(caption, this);
        action->setCheckable(true);
        action->setChecked(settings->value(key, true).toBool());
        action->setStatusTip(tip);
        action->setToolTip(tip);
        connect(action, &QAction::toggled, this, [this, key](bool on) {
            OpenSettings(m_settingsFile)->setValue(key, on);
            emit changed();
        });
        return action;
    };
    skipParagraphNumbers = make(QStringLiteral("不计段落编号（[0001]）"), QStringLiteral("check/skipParagraphNumbers"),
                                QStringLiteral("说明书中方括号内的段落编号不算作标号"));
    scopeToEmbodiment = make(QStringLiteral("从“具体实施方式”起检查"), QStringLiteral("check/scopeToEmbodiment"),
                             QStringLiteral("正文含有“具体实施方式”标题时，只检查该标题之后的内容"));
    compoundLabels = make(QStringLiteral("识别组合标号（2-1、21a、10'）"), QStringLiteral("check/compoundLabels"),
                          QStringLiteral("图例说明中的组合标号和字母标号按整体计数"));
}

CheckOptions CheckOptionsMenu::options() const
{
    CheckOptions options;
    options.skipParagraphNumbers = skipParagraphNumbers->isChecked();
    options.scopeToEmbodiment = scopeToEmbodiment->isChecked();
    options.compoundLabels = compoundLabels->isChecked();
    return options;
}

}  // namespace vorlane
