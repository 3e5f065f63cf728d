#pragma once

#include <QByteArray>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vorlane {

// Items worked on by several threads and written one by one in the order
// they were submitted, with the memory in flight bounded: at most `window`
// items between submission and writing, and their input bytes within
// `byteBudget`. An item's bytes are its input's at submission, and what its
// work admits as it reads more (a file named by the input). The oldest item
// not yet written is always admitted, however large (nothing else could free
// the budget for it), so that the bound is the budget plus one item.
// submit() and admit block
// while a bound is reached, so a reader feeding the pipeline never runs
// ahead of the writer.
//
// `work` runs on the worker threads, any number at once; it gets the item's
// 0-based sequence number, its input and the item's `admit`, and must not
// throw. `write` runs on one writer thread, in sequence order; `more` tells
// that the next result is ready too (so the writer may hold its buffer).
// `write` returning false stops the pipeline: later submissions are refused,
// admit no longer waits and no further result is written.
class OrderedPipeline final {
public:
    // Counts `bytes` more for the item, first waiting until they fit.
    using Admit = std::function<void(qint64 bytes)>;
    using Work = std::function<QByteArray(qint64 sequence, QByteArray input, const Admit& admit)>;
    using Write = std::function<bool(const QByteArray& output, bool more)>;

    OrderedPipeline(int threads, int window, qint64 byteBudget, Work work, Write write);
    // Finishes (see finish()) if that was not done.
    ~OrderedPipeline();
    OrderedPipeline(const OrderedPipeline&) = delete;
    OrderedPipeline& operator=(const OrderedPipeline&) = delete;

    // Queues an input for `work`, its size counted in flight; with
    // `countInput` false only what the work admits counts (the input names
    // what the work reads). False when the pipeline has stopped.
    bool submit(QByteArray input, bool countInput = true);
    // Queues a result that needs no work; it is written in its turn.
    bool submitResult(QByteArray output);
    // Waits until every result submitted so far has been written (or the
    // pipeline stopped), then ends the threads. No submission after it.
    void finish();
    // True when `write` returned false.
    bool stopped() const;

private:
    struct Slot {
        QByteArray input;
        QByteArray output;
        qint64 inputSize = 0;
        bool needsWork = false;  // submitted for work, not yet taken by a worker
        bool done = false;       // `output` holds the result
    };

    bool enqueue(QByteArray data, bool done, qint64 size);
    void admit(qint64 sequence, qint64 bytes);
    void skipResults();
    void workLoop();
    void writeLoop();
    Slot& slot(qint64 sequence) { return m_slots[static_cast<size_t>(sequence % m_window)]; }

    const int m_window;
    const qint64 m_byteBudget;
    const Work m_work;
    const Write m_write;

    mutable std::mutex m_mutex;
    std::condition_variable m_spaceFree;    // the submitter waits on it
    std::condition_variable m_workReady;    // the workers wait on it
    std::condition_variable m_resultReady;  // the writer waits on it
    std::vector<Slot> m_slots;
    qint64 m_submitted = 0;  // next sequence number to hand out
    qint64 m_started = 0;    // next sequence number a worker takes
    qint64 m_written = 0;    // next sequence number to write
    qint64 m_bytesInFlight = 0;
    bool m_closed = false;
    bool m_stopped = false;
    bool m_finished = false;

    std::vector<std::thread> m_workers;
    std::thread m_writer;
};

}  // namespace vorlane
