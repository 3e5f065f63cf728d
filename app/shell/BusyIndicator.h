#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QToolButton;

namespace vorlane {

// The status bar's sign of work under way on a worker thread (a document
// being read, a check, a report): what is being done, a running bar and a
// 取消 button. Several tasks may run at once; the one begun last is shown and
// 取消 (or cancelShown(), which the window binds to Esc) cancels it. Hidden
// while nothing runs.
class BusyIndicator final : public QWidget {
    Q_OBJECT

public:
    explicit BusyIndicator(QWidget* parent = nullptr);

    // Shows `text` until end(id); `cancel` runs when the user cancels the
    // task (the indicator ends it first). Returns the task's id.
    int begin(const QString& text, std::function<void()> cancel);
    void end(int id);
    bool isBusy() const { return !m_tasks.empty(); }
    // The text of the task shown; empty when none.
    QString shownText() const;
    // Cancels the task shown; false when none runs.
    bool cancelShown();

    QToolButton* cancelButton() const { return m_cancel; }

signals:
    void busyChanged(bool busy);

private:
    struct Task {
        int id = 0;
        QString text;
        std::function<void()> cancel;
    };
    void showLast();

    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
    QToolButton* m_cancel = nullptr;
    std::vector<Task> m_tasks;
    int m_lastId = 0;
};

}  // namespace vorlane
