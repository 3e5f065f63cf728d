#pragma once

#include <QLabel>
#include <QString>
#include <QTimer>

#include <chrono>

namespace vorlane {

// A notice at the right of the status bar for what the window did or could
// not do on its own: the work restored or set aside, a document opened, a
// save that failed. Unlike a status-bar message it survives the status tips
// of the menus. Hidden while there is nothing to say. Where the status bar
// is short of room the notice gives way first, shortened with "…"; its tool
// tip holds it whole.
class StatusNotice final : public QLabel {
    Q_OBJECT

public:
    explicit StatusNotice(QWidget* parent = nullptr);

    // Shows `text`, with `details` as its tool tip, for `duration`; a zero
    // duration keeps it until the next notice or clearNotice().
    void showNotice(const QString& text, std::chrono::milliseconds duration, const QString& details = {});
    void clearNotice();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_expiry;
};

}  // namespace vorlane
