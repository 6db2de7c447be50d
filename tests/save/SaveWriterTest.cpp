// The writer thread: saves reach the file in the order they were made, a waiting save gives way
// to a newer one but the one being written is never overtaken, and a quit (the writer's end)
// or a focus loss waits for what is in flight.
#include "save/SaveWriter.h"
#include "core/CareerFixture.h"
#include "engine/AtomicFile.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>

namespace {
using namespace std::chrono_literals;

// A write that records what it was given and, while closed, holds every write at its start.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    int started = 0;
    std::vector<std::string> written;

    SaveWriter::Write write() {
        return [this](const std::string& bytes) {
            std::unique_lock<std::mutex> lock(m);
            ++started;
            cv.notify_all();
            cv.wait(lock, [this] { return open; });
            written.push_back(bytes);
            return SaveWriter::Outcome{};
        };
    }
    void waitStarted(int n) {
        std::unique_lock<std::mutex> lock(m);
        ASSERT_TRUE(cv.wait_for(lock, 10s, [&] { return started >= n; }));
    }
    void release() {
        std::lock_guard<std::mutex> lock(m);
        open = true;
        cv.notify_all();
    }
};

std::vector<std::uint64_t> serials(const std::vector<SaveWriter::Outcome>& done) {
    std::vector<std::uint64_t> out;
    out.reserve(done.size());
    for (const auto& o : done)
        out.push_back(o.serial);
    return out;
}

TEST(SaveWriter, TheNewestReplacesTheWaitingOneAndNeverOvertakesTheOneBeingWritten) {
    if (!SaveWriter::kThreads) GTEST_SKIP() << "no threads here: every save is written at once";
    Gate gate;
    SaveWriter w(gate.write(), true);
    w.submit("day 1");
    gate.waitStarted(1); // day 1 is being written
    w.submit("day 2");
    w.submit("day 3"); // day 2 was waiting: day 3 holds all of it
    EXPECT_TRUE(w.busy());
    gate.release();
    w.wait();
    EXPECT_FALSE(w.busy());
    EXPECT_EQ(gate.written, (std::vector<std::string>{"day 1", "day 3"}));
    EXPECT_EQ(serials(w.take()), (std::vector<std::uint64_t>{1, 3})) << "in the order made";
}

TEST(SaveWriter, ItsEndWaitsForTheWriteInFlightAndTheOneWaiting) {
    if (!SaveWriter::kThreads) GTEST_SKIP() << "no threads here: every save is written at once";
    Gate gate;
    {
        SaveWriter w(gate.write(), true);
        w.submit("day 1");
        gate.waitStarted(1);
        w.submit("day 2");
        std::thread opener([&gate] {
            std::this_thread::sleep_for(50ms);
            gate.release();
        });
        opener.detach();
    } // the quit
    std::lock_guard<std::mutex> lock(gate.m);
    EXPECT_EQ(gate.written, (std::vector<std::string>{"day 1", "day 2"}));
}

// The phone's pause comes on a thread of the system's: it returns only once the save is written.
TEST(SaveWriter, APauseOnAnotherThreadWaitsForTheWriteInFlight) {
    if (!SaveWriter::kThreads) GTEST_SKIP() << "no threads here: every save is written at once";
    Gate gate;
    SaveWriter w(gate.write(), true);
    w.submit("day 1");
    gate.waitStarted(1);
    std::atomic<bool> returned{false};
    std::thread system([&returned] {
        SaveWriter::waitForRunning();
        returned = true;
    });
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(returned) << "returned while the save was being written";
    gate.release();
    system.join();
    EXPECT_TRUE(returned);
    std::lock_guard<std::mutex> lock(gate.m);
    EXPECT_EQ(gate.written, std::vector<std::string>{"day 1"});
}

TEST(SaveWriter, WithoutTheThreadEverySaveIsWrittenAtOnce) {
    std::vector<std::string> written;
    SaveWriter w(
        [&written](const std::string& b) {
            written.push_back(b);
            return SaveWriter::Outcome{};
        },
        false);
    w.submit("a");
    EXPECT_EQ(written, std::vector<std::string>{"a"});
    w.submit("b");
    EXPECT_EQ(written, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(w.busy());
}

// Through the saver, as the game runs it: a focus loss waits for the write, and a failed write
// still reaches the player's notice.
class BackgroundSaves : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        SaveLoad::setBackgroundWrites(true);
        useSaver();
        configureLeagues({30, 20});
        game->generateLeagues();
        game->startNewGame(Player::Contract(game->leagues[1]->teams[0], 8, 4), "Writer");
        saver->finishWrites();
    }
    void TearDown() override {
        AtomicFile::injectFault(AtomicFile::Step::None, 0);
        SaveLoad::setBackgroundWrites(false);
        CareerFixture::TearDown();
    }
    int savedDay() {
        std::ifstream f(dir / "savefile.gd", std::ios::binary);
        auto s = SaveLoad::decode(std::string(std::istreambuf_iterator<char>(f), {}));
        return s ? s->day : -1;
    }
};

TEST_F(BackgroundSaves, AFocusLossLeavesTheLastDayOnTheDisk) {
    for (int i = 0; i < 30; ++i)
        game->advanceDay();
    saver->onApplicationFocus(false);
    EXPECT_FALSE(saver->wantsFrames());
    EXPECT_EQ(savedDay(), 30);
    EXPECT_EQ(saver->lastWritten(), saver->savesSubmitted());
}

TEST_F(BackgroundSaves, AFailedWriteReachesTheNotice) {
    AtomicFile::injectFault(AtomicFile::Step::Write, ENOSPC, "savefile.gd");
    game->advanceDay();
    saver->finishWrites();
    EXPECT_NE(saver->saveProblem().find("the storage is full"), std::string::npos) << saver->saveProblem();
    EXPECT_EQ(savedDay(), 0) << "the last save stays";
    AtomicFile::injectFault(AtomicFile::Step::None, 0);
    game->advanceDay();
    saver->finishWrites();
    EXPECT_EQ(saver->saveProblem(), "");
    EXPECT_EQ(savedDay(), 2);
}
} // namespace
