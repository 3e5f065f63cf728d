#pragma once

#include "core/text/CheckOptions.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;

namespace vorlane {

// The user's settings of the window: the options of the check (the 选项
// menu), the check as you type and the window's layout, in the one settings
// file, read at start
// and written at each change: ~/.config/Vorlane/Vorlane.conf, or the file
// given.
class WorkSettings final {
public:
    // `file` empty: the program's own settings of the user.
    explicit WorkSettings(const QString& file = {});

    // Each option on until the user switches it off.
    CheckOptions checkOptions() const;
    void setCheckOptions(const CheckOptions& options);
    // Off until the user switches it on.
    bool asYouType() const;
    void setAsYouType(bool on);
    // The window's layout as QWidget::saveGeometry and QSplitter::saveState
    // give it, by name; empty when none was kept.
    QByteArray layout(const QString& name) const;
    void setLayout(const QString& name, const QByteArray& state);

private:
    std::unique_ptr<QSettings> open() const;

    QString m_file;
};

}  // namespace vorlane
