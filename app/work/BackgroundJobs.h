#pragma once

#include <QObject>

#include <functional>

namespace vorlane {

// Work the window never waits for: reading a file that may never deliver (a
// named pipe, a hung share), the check of a pathological text, a long report.
// Each job runs on a thread of its own, holding only copies; when it ends,
// `done` runs on the window's thread, unless `receiver` is gone by then or
// the program is shutting down. Cancelling a job is its owner's business
// (it drops the result); the thread runs to its end, or is ended with the
// process: the program never waits for it on quit.
namespace BackgroundJobs {

void Start(QObject* receiver, std::function<void()> job, std::function<void()> done);

// Jobs still on their threads.
int Running();

// Called once the window is gone: no `done` runs any more. True when a job
// is still under way, so that the process should end without running the
// static destructors under it (std::_Exit after the work is saved).
bool ShutDown();

}  // namespace BackgroundJobs

}  // namespace vorlane
