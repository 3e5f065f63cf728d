/*
 * A plain-text status label that hides itself when it has nothing to show. It draws its text cut
 * with an ellipsis to the room it has, and keeps the full text plus any details in its tool tip.
 * showNotice() restarts a single-shot expiry timer for positive durations. clearNotice() stops
 * that timer, then empties and hides the label.
 */
#include "app/shell/StatusNotice.h"

#include <QPainter>
#include <QStyle>

namespace vorlane {

StatusNotice::StatusNotice(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("StatusNotice"));
    setTextFormat(Qt::PlainText);
    // A long notice is cut, never widens the window; the tool tip holds it whole.
    setMinimumWidth(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_expiry.setSingleShot(true);
    connect(&m_expiry, &QTimer::timeout, this, &StatusNotice::clearNotice);
    hide();
}

void StatusNotice::showNotice(const QString& text, std::chrono::milliseconds duration, const QString& details)
{
    setText(text);
    setToolTip(details.isEmpty() ? text : text + QLatin1Char('\n') + details);
    show();
    // A zero or negative duration stops any earlier expiry, so a previous notice's timer cannot
    // clear the new notice.
    if (duration.count() > 0)
        m_expiry.start(duration);
    else
        m_expiry.stop();
}

void StatusNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, static_cast<int>(alignment().toInt()), palette(), isEnabled(), shown,
                          foregroundRole());
}

void StatusNotice::clearNotice()
{
    m_expiry.stop();
    QLabel::clear();
    setToolTip({});
    hide();
}

}  // namespace vorlane
