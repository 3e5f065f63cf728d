/*
 * Runs each job on a detached std::thread and counts the live threads under a mutex in a registry
 * that is never freed. When a job ends, its thread lowers the count and queues `done` onto the
 * application's thread, unless ShutDown was called or no application exists. There the QPointer
 * skips `done` if the receiver has been destroyed.
 */
#include "app/work/BackgroundJobs.h"

#include <QCoreApplication>
#include <QPointer>

#include <mutex>
#include <thread>
#include <utility>

namespace vorlane::BackgroundJobs {

namespace {

struct Registry {
    std::mutex mutex;
    int running = 0;
    bool closing = false;
};

Registry& Jobs()
{
    // Never destroyed: a thread may end after the static destructors ran.
    static auto* registry = new Registry;
    return *registry;
}

}  // namespace

void Start(QObject* receiver, std::function<void()> job, std::function<void()> done)
{
    Registry& jobs = Jobs();
    {
        const std::lock_guard<std::mutex> lock(jobs.mutex);
        ++jobs.running;
    }
    // The QPointer is made on the calling thread and becomes null when the receiver is deleted,
    // which the queued lambda checks.
    QPointer<QObject> guard(receiver);
    std::thread([&jobs, guard = std::move(guard), job = std::move(job), done = std::move(done)]() mutable {
        job();
        // The lock is held across the closing check and the post, so after ShutDown returns no
        // further `done` is posted.
        const std::lock_guard<std::mutex> lock(jobs.mutex);
        --jobs.running;
        // The application outlives every post made before ShutDown.
        if (jobs.closing || QCoreApplication::instance() == nullptr)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, done = std::move(done)] {
                if (guard)
                    done();
            },
            Qt::QueuedConnection);
    }).detach();
}

int Running()
{
    Registry& jobs = Jobs();
    const std::lock_guard<std::mutex> lock(jobs.mutex);
    return jobs.running;
}

bool ShutDown()
{
    Registry& jobs = Jobs();
    const std::lock_guard<std::mutex> lock(jobs.mutex);
    jobs.closing = true;
    // True when any thread still runs; `closing` stays set for good.
    return jobs.running > 0;
}

}  // namespace vorlane::BackgroundJobs
