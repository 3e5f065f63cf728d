#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace vorlane {

// Runs the check again by itself a short time after the last edit. Each edit
// restarts one single-shot timer, so a burst of typing costs a timer restart
// per keystroke and one run after it. When the timer ends, `due` is emitted
// if the owner says a run makes sense (ready(): the legend has rows);
// while a modal dialog or a popup menu is up the run waits until it is gone,
// so nothing changes under a question or a menu the user is answering.
class AsYouTypeCheck final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultDelay{300};

    explicit AsYouTypeCheck(QObject* parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    // Off by default; turning it off drops a pending run.
    void setEnabled(bool enabled);
    void setDelay(std::chrono::milliseconds delay);
    void setReady(std::function<bool()> ready);

    // The text or the legend changed: a run becomes due after the delay.
    void noteEdit();
    // The check ran by other means: nothing is due.
    void cancel();
    bool isPending() const { return m_timer.isActive(); }

signals:
    void due();

private:
    void timerEnded();

    QTimer m_timer;
    bool m_enabled = false;
    std::function<bool()> m_ready;
};

}  // namespace vorlane
