/*
 * Turns a burst of edits into one `due` signal. While enabled, each noteEdit restarts a
 * single-shot timer (300 ms by default). timerEnded emits only when the check is still enabled, no
 * modal dialog or popup is up, and the ready callback, if set, agrees.
 */
#include "app/work/AsYouTypeCheck.h"

#include <QApplication>

#include <utility>

namespace vorlane {

AsYouTypeCheck::AsYouTypeCheck(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(DefaultDelay);
    connect(&m_timer, &QTimer::timeout, this, &AsYouTypeCheck::timerEnded);
}

void AsYouTypeCheck::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Stopping the timer keeps a run that was pending from firing after the check is turned off.
    if (!enabled)
        m_timer.stop();
}

void AsYouTypeCheck::setDelay(std::chrono::milliseconds delay)
{
    m_timer.setInterval(delay);
}

void AsYouTypeCheck::setReady(std::function<bool()> ready)
{
    m_ready = std::move(ready);
}

void AsYouTypeCheck::noteEdit()
{
    if (m_enabled)
        m_timer.start();
}

void AsYouTypeCheck::cancel()
{
    m_timer.stop();
}

void AsYouTypeCheck::timerEnded()
{
    if (!m_enabled)
        return;
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) {
        // Restarts the full delay and looks again, repeating until the dialog or menu is gone.
        m_timer.start();  // look again later
        return;
    }
    // Without a ready callback, `due` is always emitted. A false answer drops the run until the
    // next edit.
    if (m_ready && !m_ready())
        return;
    Q_EMIT due();
}

}  // namespace vorlane
