/*
 * Runs submitted items through a pool of worker threads and writes their results on a single
 * writer thread, in submission order. One mutex guards three counters: m_submitted hands out
 * sequence numbers, m_started is the next item a worker takes, and m_written is the next item to
 * write. Items live in a ring of m_window slots indexed by sequence modulo the window, so a slot
 * is reused only after its item is written. Submitters wait on m_spaceFree, workers on m_workReady
 * and the writer on m_resultReady. finish() must follow the last submission; it closes the
 * pipeline and joins every thread.
 */
#include "cli/OrderedPipeline.h"

#include <algorithm>

namespace vorlane {

OrderedPipeline::OrderedPipeline(int threads, int window, qint64 byteBudget, Work work, Write write)
    : m_window(std::max(1, window)),
      m_byteBudget(byteBudget),
      m_work(std::move(work)),
      m_write(std::move(write)),
      m_slots(static_cast<size_t>(m_window))
{
    // At least one worker is started, so queued work always has a thread to take it.
    const int workers = std::max(1, threads);
    m_workers.reserve(static_cast<size_t>(workers));
    for (int i = 0; i < workers; ++i)
        m_workers.emplace_back([this] { workLoop(); });
    m_writer = std::thread([this] { writeLoop(); });
}

OrderedPipeline::~OrderedPipeline()
{
    finish();
}

bool OrderedPipeline::submit(QByteArray input, bool countInput)
{
    const qint64 size = countInput ? input.size() : 0;
    return enqueue(std::move(input), false, size);
}

bool OrderedPipeline::submitResult(QByteArray output)
{
    return enqueue(std::move(output), true, 0);
}

bool OrderedPipeline::enqueue(QByteArray data, bool done, qint64 size)
{
    std::unique_lock lock(m_mutex);
    m_spaceFree.wait(lock, [&] {
        const qint64 inFlight = m_submitted - m_written;
        // An item waits while the window is full, or while its bytes would exceed the budget with
        // something already in flight. For example, with a budget of 100 and 80 bytes in flight, a
        // 30-byte input waits until the writer releases bytes, but it would enter an empty
        // pipeline at once.
        return m_stopped || (inFlight < m_window && (inFlight == 0 || m_bytesInFlight + size <= m_byteBudget));
    });
    if (m_stopped || m_closed)
        return false;
    Slot& s = slot(m_submitted);
    s.inputSize = size;
    s.done = done;
    s.needsWork = !done;
    if (done)
        s.output = std::move(data);
    else
        s.input = std::move(data);
    m_bytesInFlight += size;
    ++m_submitted;
    // Skipping the slots that already hold results keeps workers from taking an item that needs no
    // work.
    skipResults();
    lock.unlock();
    if (done)
        m_resultReady.notify_one();
    // Workers are woken even for a result, so one waiting with m_started behind can move on.
    m_workReady.notify_one();
    return true;
}

void OrderedPipeline::admit(qint64 sequence, qint64 bytes)
{
    std::unique_lock lock(m_mutex);
    // The oldest item never waits: every item before it is written, so
    // nothing else would free the budget.
    m_spaceFree.wait(lock,
                     [&] { return m_stopped || sequence == m_written || m_bytesInFlight + bytes <= m_byteBudget; });
    slot(sequence).inputSize += bytes;
    m_bytesInFlight += bytes;
}

// Moves m_started past results that need no work. Called under the lock
// whenever m_started or m_submitted changes, so that slot(m_started) never
// is a result the writer could release and reuse under a worker.
void OrderedPipeline::skipResults()
{
    while (m_started < m_submitted && !slot(m_started).needsWork)
        ++m_started;
}

void OrderedPipeline::workLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_workReady.wait(lock, [&] { return m_stopped || m_closed || m_started < m_submitted; });
        if (m_stopped || m_started >= m_submitted)
            return;
        const qint64 sequence = m_started++;
        Slot& taken = slot(sequence);
        taken.needsWork = false;
        QByteArray input = std::move(taken.input);
        // Moved out under the lock before the work runs unlocked, so the slot holds no input while
        // the item is worked on.
        taken.input = QByteArray();
        skipResults();
        lock.unlock();
        QByteArray output =
            m_work(sequence, std::move(input), [this, sequence](qint64 bytes) { admit(sequence, bytes); });
        lock.lock();
        Slot& s = slot(sequence);
        s.output = std::move(output);
        s.done = true;
        // Only the writer's next item needs a wake-up here; later results are picked up as the
        // writer reaches them.
        if (sequence == m_written)
            m_resultReady.notify_one();
    }
}

void OrderedPipeline::writeLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_resultReady.wait(lock, [&] {
            return m_stopped || (m_written < m_submitted && slot(m_written).done)
                   || (m_closed && m_written == m_submitted);
        });
        if (m_stopped || m_written == m_submitted)
            return;
        Slot& s = slot(m_written);
        const QByteArray output = std::move(s.output);
        s.output = QByteArray();
        // Read under the lock, before write runs unlocked.
        const bool more = m_written + 1 < m_submitted && slot(m_written + 1).done;
        lock.unlock();
        const bool ok = m_write(output, more);
        lock.lock();
        // The item's bytes are released only after its output is written, so they count against
        // the budget until then.
        m_bytesInFlight -= s.inputSize;
        s.inputSize = 0;
        s.done = false;
        ++m_written;
        // A failed write stops the pipeline: workers wake up and exit, and m_spaceFree releases
        // blocked submitters and admit calls.
        if (!ok) {
            m_stopped = true;
            m_workReady.notify_all();
        }
        m_spaceFree.notify_all();
    }
}

void OrderedPipeline::finish()
{
    {
        std::lock_guard lock(m_mutex);
        // A second call returns at once, so the destructor after an explicit finish joins nothing
        // twice.
        if (m_finished)
            return;
        m_finished = true;
        m_closed = true;
    }
    m_workReady.notify_all();
    m_resultReady.notify_all();
    // The writer ends once everything submitted is written; the workers end
    // when nothing is left to start.
    m_writer.join();
    for (std::thread& worker : m_workers)
        worker.join();
}

bool OrderedPipeline::stopped() const
{
    std::lock_guard lock(m_mutex);
    return m_stopped;
}

}  // namespace vorlane
