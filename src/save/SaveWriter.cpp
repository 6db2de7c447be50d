/*
 * Passes encoded saves to a write function, either inside submit itself or on a thread of its own.
 * When threaded, submit leaves the bytes in a single waiting slot and wakes run, which writes them
 * and queues a numbered outcome for take to collect. One mutex guards the slot, the flags and the
 * outcomes.
 */
#include "save/SaveWriter.h"

#include <utility>

namespace {
// The writer thread that is running, for waitForRunning; its lock also keeps the writer alive
// while someone waits for it.
std::mutex& runningMutex() {
    static std::mutex m;
    return m;
}
SaveWriter*& running() {
    static SaveWriter* w = nullptr;
    return w;
}
} // namespace

SaveWriter::SaveWriter(Write write, bool threaded)
    : write_(std::move(write)), threaded_(threaded && kThreads) {
    if (!threaded_) return;
    thread_ = std::thread([this] { run(); });
    std::lock_guard<std::mutex> lock(runningMutex());
    running() = this;
}

void SaveWriter::waitForRunning() {
    std::lock_guard<std::mutex> lock(runningMutex());
    if (SaveWriter* w = running()) w->wait();
}

SaveWriter::~SaveWriter() {
    if (!threaded_) return;
    {
        std::lock_guard<std::mutex> lock(runningMutex());
        // A writer made later may have taken the entry over, so only its own is cleared.
        if (running() == this) running() = nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::uint64_t SaveWriter::submit(std::string bytes) {
    if (!threaded_) {
        Outcome o = write_(bytes);
        std::lock_guard<std::mutex> lock(mutex_);
        o.serial = ++serial_;
        done_.push_back(std::move(o));
        return serial_;
    }
    std::uint64_t serial = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        serial = ++serial_;
        // Overwrites a job still waiting: with 1 being written, submitting 2 and then 3 leaves 3,
        // and no outcome numbered 2 appears.
        waiting_ = Job{serial, std::move(bytes)};
    }
    changed_.notify_all();
    return serial;
}

void SaveWriter::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !writing_; });
}

bool SaveWriter::busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_ || writing_;
}

std::vector<SaveWriter::Outcome> SaveWriter::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Outcome> out;
    out.swap(done_);
    return out;
}

void SaveWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // What waits is written before the thread ends: a quit never drops a save.
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;
        Job job = std::move(*waiting_);
        waiting_.reset();
        // Set under the lock that emptied the slot, so wait and busy can't mistake the job in hand
        // for idleness.
        writing_ = true;
        lock.unlock();
        Outcome o = write_(job.bytes);
        o.serial = job.serial;
        lock.lock();
        // Cleared under the same lock that queues the outcome, so take finds it once wait returns.
        writing_ = false;
        done_.push_back(std::move(o));
        changed_.notify_all();
    }
}
