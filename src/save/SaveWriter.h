#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Writes encoded saves off the frame: one save being written and at most one waiting. A newer
// save replaces the waiting one (it holds everything the older one did) and never overtakes
// the one being written, so the file only ever moves forward. Where there are no threads (the
// web build) every save is written at once, inside submit.
//
// The write itself is the owner's (the atomic replace); its answer comes back on the caller's
// thread through take(), so that whoever tells the player does so from the frame.
class SaveWriter {
public:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kThreads = false;
#else
    static constexpr bool kThreads = true;
#endif
    // What one write answered: ok, or the player's words and the log's.
    struct Outcome {
        std::uint64_t serial = 0;
        bool ok = true;
        std::string notice, log;
    };
    using Write = std::function<Outcome(const std::string& bytes)>;

    // threaded false (or no threads here): every submit writes before it returns.
    SaveWriter(Write write, bool threaded);
    // Waits for what is in flight and waiting, then ends the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues the bytes; answers the save's serial number (rising by one per submit).
    std::uint64_t submit(std::string bytes);
    // Until nothing is being written or waiting.
    void wait();
    // Whether a save is being written or waiting.
    bool busy() const;
    // The outcomes of the writes finished since the last take, oldest first. A save replaced
    // while it waited has none.
    std::vector<Outcome> take();
    bool threaded() const {
        return threaded_;
    }
    // From any thread: waits for the writes of the writer thread that is running, if any. A
    // phone's pause may come on a thread of the system's, which must not return before the
    // save is on the disk (the process may be ended right after).
    static void waitForRunning();

private:
    void run();

    Write write_;
    const bool threaded_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    struct Job {
        std::uint64_t serial;
        std::string bytes;
    };
    std::optional<Job> waiting_;
    bool writing_ = false, stopping_ = false;
    std::uint64_t serial_ = 0;
    std::vector<Outcome> done_;
    std::thread thread_;
};
