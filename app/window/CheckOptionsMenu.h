#pragma once

#include "core/check/CheckOptions.h"

#include <QList>
#include <QObject>
#include <QString>

class QAction;

namespace vorlane {

// The check's reading of real descriptions as three on/off actions for the
// 选项 menu: paragraph numbers skipped, the check from 具体实施方式 on, and
// compound labels. All on until the user switches one off; each choice is
// written to the settings file at once and read back at the next start.
class CheckOptionsMenu final : public QObject {
    Q_OBJECT

public:
    // `settingsFile` empty: the user's own settings of the program.
    explicit CheckOptionsMenu(const QString& settingsFile, QObject* parent = nullptr);

    CheckOptions options() const;
    // In menu order.
    QList<QAction*> actions() const { return {skipParagraphNumbers, scopeToEmbodiment, compoundLabels}; }

    QAction* skipParagraphNumbers = nullptr;
    QAction* scopeToEmbodiment = nullptr;
    QAction* compoundLabels = nullptr;

signals:
    // An option was switched.
    void changed();

private:
    QString m_settingsFile;
};

}  // namespace vorlane
