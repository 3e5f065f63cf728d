/*
 * A status-bar widget that keeps a stack of running tasks. begin() pushes a task with a fresh id
 * and its cancel callback, and end() removes a task by id. showLast() shows the newest task's
 * text, or hides the widget when the stack is empty. busyChanged fires only on the change between
 * idle and busy. The cancel button and cancelShown() end the newest task and only then run its
 * callback.
 */
#include "app/shell/BusyIndicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace vorlane {

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BusyIndicator"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_bar = new QProgressBar(this);
    // No measure of how far the work is: a running bar.
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    m_bar->setFixedSize(60, 12);
    m_cancel = new QToolButton(this);
    m_cancel->setText(QStringLiteral("取消"));
    m_cancel->setToolTip(QStringLiteral("取消（Esc）"));
    m_cancel->setAutoRaise(true);
    m_cancel->setFixedHeight(18);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel);
    connect(m_cancel, &QToolButton::clicked, this, &BusyIndicator::cancelShown);
    hide();
}

int BusyIndicator::begin(const QString& text, std::function<void()> cancel)
{
    // Ids start at 1 and only grow, so an id already passed to end() never matches a later task.
    const int id = ++m_lastId;
    const bool wasBusy = isBusy();
    m_tasks.push_back({id, text, std::move(cancel)});
    showLast();
    if (!wasBusy)
        Q_EMIT busyChanged(true);
    return id;
}

void BusyIndicator::end(int id)
{
    const auto at = std::find_if(m_tasks.begin(), m_tasks.end(), [id](const Task& task) { return task.id == id; });
    // An unknown or already-ended id is ignored, so calling end() twice for one task does nothing
    // the second time.
    if (at == m_tasks.end())
        return;
    m_tasks.erase(at);
    showLast();
    if (!isBusy())
        Q_EMIT busyChanged(false);
}

QString BusyIndicator::shownText() const
{
    return m_tasks.empty() ? QString() : m_tasks.back().text;
}

bool BusyIndicator::cancelShown()
{
    if (m_tasks.empty())
        return false;
    // The task is moved out before end() erases it, so its callback is kept; the callback runs
    // only after the indicator has updated its text and busy state.
    Task task = std::move(m_tasks.back());
    end(task.id);
    if (task.cancel)
        task.cancel();
    return true;
}

void BusyIndicator::showLast()
{
    if (m_tasks.empty()) {
        hide();
        return;
    }
    m_label->setText(m_tasks.back().text);
    show();
}

}  // namespace vorlane
