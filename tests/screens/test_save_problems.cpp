// Hostile save files and data-directory states, and what the player sees of each: the real main
// scene, driven as a user drives it. Where the system must say no and the test cannot make it
// (a full disk, a failing card; permissions, since the tests run as root), the atomic writer's
// fault hook says it instead; a read-only directory is also tried for real, as an unprivileged
// user, where the test may drop its privileges.
#include "CareerScreensFixture.h"

#include "engine/AtomicFile.h"
#include "save/SaveLoad.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class SaveProblems : public CareerScreensFixture {
public:
    // The cases of the table below reach these.
    using CareerScreensFixture::d;
    using CareerScreensFixture::dir;
    using CareerScreensFixture::game;
    using CareerScreensFixture::tap;

protected:
    void SetUp() override {
        CareerScreensFixture::SetUp();
        // A whole save of a new career, to damage, to hide, to keep. Its first three days are
        // free days, so that the cases on the main screen can save by going to the next one.
        startCareer("Robin");
        good = readFile(file());
        goodDay = game().day;
        ASSERT_FALSE(good.empty());
    }
    void TearDown() override {
        AtomicFile::injectFault(AtomicFile::Step::None, 0);
        releaseLock();
        ::chmod(dir.c_str(), 0700);
        CareerScreensFixture::TearDown();
    }

public:
    fs::path file() const { return fs::path(dir) / "savefile.gd"; }
    fs::path aside(int k) const {
        return fs::path(dir) / ("savefile.gd.damaged" + (k ? "." + std::to_string(k) : std::string()));
    }
    // Empties the data directory, as on a fresh install.
    void clear() {
        AtomicFile::injectFault(AtomicFile::Step::None, 0);
        ::chmod(dir.c_str(), 0700);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove_all(e.path());
    }
    // The text of the visible label at `path`, or a note that none is visible.
    std::string shown(const std::string& path) {
        return d->visible(path) ? d->text(path) : "(" + path + " is not visible)";
    }
    // A new career in a game that started without one, up to the main screen.
    void signFirstOffer() {
        ASSERT_TRUE(d->visible("NewGameScreen"));
        ASSERT_TRUE(d->type("NewGameScreen/nameInput", "Sky"));
        tap("startNewGame");
        tap("teamEntryHolder/*[0]");
        tap("confirmSelection");
        ASSERT_TRUE(d->visible("MainScreen/nextDay"));
    }

    // What a second copy of the game does first: it holds the data directory's lock.
    void holdLock() {
        lockFd = ::open((fs::path(dir) / "savefile.gd.lock").c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(lockFd, 0);
        ASSERT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
    }
    void releaseLock() {
        if (lockFd >= 0) ::close(lockFd);
        lockFd = -1;
    }

    std::string good;
    int goodDay = 0;
    int lockFd = -1;
};

enum class When {
    AtStart, // the directory's state when the game starts
    OnSave,  // the system's answer to the next save, on the main screen
};

struct Case {
    std::string what;
    When when;
    std::function<void(SaveProblems&)> arrange;
    const char* label; // where the player reads about it
    const char* says;  // part of what it says
    std::function<void(SaveProblems&)> after;
};

TEST_F(SaveProblems, EachIsToldAndNoneLosesTheCareer) {
    const std::string& saved = this->good;
    auto damagedBytes = [&saved] {
        std::string b = saved;
        b[b.size() / 2] ^= 0x40;
        return b;
    };
    // A whole file of a version after ours.
    auto newer = [&saved] { return SaveLoad::wrapPayload(saved.substr(16), SaveLoad::kFormatVersion + 1); };

    auto newCareerScreen = [](SaveProblems& t) { EXPECT_TRUE(t.d->visible("NewGameScreen/startNewGame")); };
    // The damaged file went to the copy `k`, byte for byte, and a new career starts.
    auto keptAs = [newCareerScreen](int k, const std::string& bytes) {
        return [newCareerScreen, k, bytes](SaveProblems& t) {
            newCareerScreen(t);
            EXPECT_FALSE(fs::exists(t.file()));
            EXPECT_EQ(readFile(t.aside(k)), bytes);
            EXPECT_NE(t.shown("NewGameScreen/loadNoteText").find(t.aside(k).filename().string()),
                      std::string::npos);
        };
    };
    // The file stays as it was, and a career played now is never saved over it.
    auto leftAlone = [](const std::string& bytes, const char* refusal) {
        return [bytes, refusal](SaveProblems& t) {
            EXPECT_EQ(readFile(t.file()), bytes);
            t.signFirstOffer();
            t.tap("MainScreen/nextDay");
            EXPECT_NE(t.shown("Notice/noticeText").find(refusal), std::string::npos)
                << t.shown("Notice/noticeText");
            EXPECT_EQ(readFile(t.file()), bytes);
        };
    };
    // The career stays unopened, and nothing new starts; once the file can be read, "Try
    // again" opens it where it was.
    auto tryAgainOpens = [](SaveProblems& t) {
        EXPECT_FALSE(t.d->visible("NewGameScreen"));
        EXPECT_EQ(readFile(t.file()), t.good);
        t.tap("LoadProblemScreen/tryAgain");
        EXPECT_TRUE(t.d->visible("LoadProblemScreen")) << "the system still says no";
        AtomicFile::injectFault(AtomicFile::Step::None, 0);
        t.tap("LoadProblemScreen/tryAgain");
        EXPECT_TRUE(t.d->visible("MainScreen/nextDay"));
        EXPECT_EQ(t.game().day, t.goodDay);
    };
    // The day goes on, but after a restart the last save is what comes back; once the system
    // lets it, the next save goes through and says so.
    auto lastSaveKept = [](SaveProblems& t) {
        EXPECT_EQ(t.game().day, t.goodDay + 1);
        EXPECT_EQ(readFile(t.file()), t.good);
        t.tap("MainScreen/nextDay"); // the game tries again, and is told again
        EXPECT_NE(t.shown("Notice/noticeText").find("could not be saved"), std::string::npos);
        AtomicFile::injectFault(AtomicFile::Step::None, 0);
        ::chmod(t.dir.c_str(), 0700);
        t.tap("MainScreen/nextDay");
        EXPECT_EQ(t.shown("Notice/noticeText"), "Your career is saved again.");
        t.d->restart();
        EXPECT_EQ(t.game().day, t.goodDay + 3);
    };
    auto fault = [](AtomicFile::Step step, int error) {
        return [step, error](SaveProblems&) { AtomicFile::injectFault(step, error, "savefile.gd"); };
    };
    using Step = AtomicFile::Step;

    std::vector<Case> cases = {
        {"no save", When::AtStart, [](SaveProblems&) {}, "NewGameScreen/startNewGame/Text", "Find a club",
         [](SaveProblems& t) {
             EXPECT_FALSE(t.d->visible("NewGameScreen/loadNote"));
             // Nothing but the lock that keeps a second copy of the game off this career.
             std::vector<std::string> names;
             for (const auto& e : fs::directory_iterator(t.dir))
                 names.push_back(e.path().filename().string());
#ifdef __EMSCRIPTEN__
             EXPECT_TRUE(names.empty()) << "one page, one game: no lock";
#else
             EXPECT_EQ(names, std::vector<std::string>{"savefile.gd.lock"});
#endif
         }},
        {"a damaged save", When::AtStart, [&](SaveProblems& t) { writeFile(t.file(), damagedBytes()); },
         "NewGameScreen/loadNoteText", "could not be read: the file is damaged", keptAs(0, damagedBytes())},
        {"a damaged save beside two damaged copies", When::AtStart,
         [&](SaveProblems& t) {
             writeFile(t.aside(0), "first");
             writeFile(t.aside(1), "second");
             writeFile(t.file(), damagedBytes());
         },
         "NewGameScreen/loadNoteText", "A copy was kept as savefile.gd.damaged.2",
         [&](SaveProblems& t) {
             keptAs(2, damagedBytes())(t);
             EXPECT_EQ(readFile(t.aside(0)), "first");
             EXPECT_EQ(readFile(t.aside(1)), "second");
         }},
        {"a damaged save with every place for a copy taken", When::AtStart,
         [&](SaveProblems& t) {
             for (int k = 0; k < SaveLoad::kDamagedCopies; ++k)
                 writeFile(t.aside(k), "copy " + std::to_string(k));
             writeFile(t.file(), damagedBytes());
         },
         "NewGameScreen/loadNoteText", "A copy was kept as savefile.gd.damaged.9",
         [&](SaveProblems& t) {
             // The oldest copy made room; the career started now is saved.
             keptAs(SaveLoad::kDamagedCopies - 1, damagedBytes())(t);
             for (int k = 0; k + 1 < SaveLoad::kDamagedCopies; ++k)
                 EXPECT_EQ(readFile(t.aside(k)), "copy " + std::to_string(k + 1));
             t.signFirstOffer();
             EXPECT_TRUE(SaveLoad::decode(readFile(t.file())).has_value());
         }},
        {"a damaged save beside copies that fill their share of the storage", When::AtStart,
         [&](SaveProblems& t) {
             const std::string big(SaveLoad::kMaxDamagedBytes / 2, 'x');
             writeFile(t.aside(0), big);
             writeFile(t.aside(1), big);
             writeFile(t.aside(2), "small");
             writeFile(t.file(), damagedBytes());
         },
         "NewGameScreen/loadNoteText", "A copy was kept as savefile.gd.damaged.2",
         [&](SaveProblems& t) {
             keptAs(2, damagedBytes())(t);
             EXPECT_EQ(fs::file_size(t.aside(0)), SaveLoad::kMaxDamagedBytes / 2) << "the oldest made room";
             EXPECT_TRUE(readFile(t.aside(1)) == "small");
         }},
        {"a damaged save with the whole save before it", When::AtStart,
         [&](SaveProblems& t) {
             writeFile(t.file().string() + ".prev", good);
             writeFile(t.file(), damagedBytes());
         },
         "Notice/noticeText", "Your save was damaged; the career goes on from its save before",
         [&](SaveProblems& t) {
             EXPECT_TRUE(t.d->visible("MainScreen/nextDay"));
             EXPECT_EQ(t.game().day, t.goodDay);
             // The day as the main screen counts it.
             EXPECT_NE(
                 t.shown("Notice/noticeText").find("day " + std::to_string(t.goodDay + 1) + " of season 1"),
                 std::string::npos);
             EXPECT_EQ(readFile(t.aside(0)), damagedBytes());
             EXPECT_EQ(readFile(t.file()), t.good) << "the recovered career is the save again";
             t.tap("MainScreen/nextDay");
             EXPECT_EQ(SaveLoad::decode(readFile(t.file()))->day, t.goodDay + 1);
             EXPECT_EQ(readFile(t.file().string() + ".prev"), t.good) << "the save it replaced";
         }},
        {"a save whose write stopped between its two renames", When::AtStart,
         [&](SaveProblems& t) { writeFile(t.file().string() + ".prev", good); }, "MainScreen/playerNameText",
         "Robin", [](SaveProblems& t) { EXPECT_EQ(t.game().day, t.goodDay); }},
        {"another copy of the game playing this career", When::AtStart,
         [&](SaveProblems& t) {
             writeFile(t.file(), damagedBytes()); // not even a damaged save is moved aside
             t.holdLock();
         },
         "LoadProblemScreen/messageText", "open in another copy of Pitchlife",
         [&](SaveProblems& t) {
             EXPECT_FALSE(t.d->visible("NewGameScreen"));
             EXPECT_EQ(readFile(t.file()), damagedBytes());
             EXPECT_FALSE(fs::exists(t.aside(0)));
             t.tap("LoadProblemScreen/tryAgain");
             EXPECT_TRUE(t.d->visible("LoadProblemScreen")) << "still open there";
             t.releaseLock();
             t.tap("LoadProblemScreen/tryAgain");
             EXPECT_TRUE(t.d->visible("NewGameScreen/loadNoteText")) << "now it is this copy's to move aside";
             EXPECT_EQ(readFile(t.aside(0)), damagedBytes());
         }},
        {"no save yet, and no permission to write", When::AtStart,
         [](SaveProblems&) { AtomicFile::injectFault(Step::Create, EACCES, "savefile.gd"); },
         "NewGameScreen/startNewGame/Text", "Find a club",
         [](SaveProblems& t) {
             t.signFirstOffer();
             EXPECT_EQ(t.shown("Notice/noticeText").find("The last save is kept"), std::string::npos)
                 << "there is none";
             EXPECT_NE(t.shown("Notice/noticeText").find("Nothing of it is saved yet"), std::string::npos);
             EXPECT_FALSE(fs::exists(t.file()));
         }},
        {"a file that is not ours", When::AtStart,
         [](SaveProblems& t) { writeFile(t.file(), "\x89PNG\r\n\x1a\n"); }, "NewGameScreen/loadNoteText",
         "it is not a Pitchlife save", keptAs(0, "\x89PNG\r\n\x1a\n")},
        {"a FIFO in the save's place", When::AtStart,
         [](SaveProblems& t) { ASSERT_EQ(::mkfifo(t.file().c_str(), 0644), 0); },
         "NewGameScreen/loadNoteText", "it is not a Pitchlife save",
         [newCareerScreen](SaveProblems& t) {
             newCareerScreen(t);
             EXPECT_TRUE(fs::is_fifo(t.aside(0)));
         }},
        {"a directory in the save's place", When::AtStart,
         [](SaveProblems& t) { fs::create_directories(t.file() / "inside"); }, "NewGameScreen/loadNoteText",
         "it is not a Pitchlife save",
         [newCareerScreen](SaveProblems& t) {
             newCareerScreen(t);
             EXPECT_TRUE(fs::is_directory(t.aside(0) / "inside"));
         }},
        {"a save from a newer version", When::AtStart, [&](SaveProblems& t) { writeFile(t.file(), newer()); },
         "NewGameScreen/loadNoteText", "saved by a newer version of Pitchlife",
         [&](SaveProblems& t) {
             EXPECT_FALSE(fs::exists(t.aside(0)));
             leftAlone(newer(), "saved by a newer version")(t);
         }},
        {"a save the game may not read", When::AtStart,
         [&](SaveProblems& t) {
             writeFile(t.file(), saved);
             AtomicFile::injectFault(Step::Open, EACCES, "savefile.gd");
         },
         "LoadProblemScreen/messageText", "not allowed to read it", tryAgainOpens},
        {"a save on storage that fails to read", When::AtStart,
         [&](SaveProblems& t) {
             writeFile(t.file(), saved);
             AtomicFile::injectFault(Step::Read, EIO, "savefile.gd");
         },
         "LoadProblemScreen/messageText", "the storage reported a read error", tryAgainOpens},
        {"a save cut short by a crash, its temporary file left", When::AtStart,
         [&](SaveProblems& t) {
             writeFile(t.file(), saved);
             writeFile(t.file().string() + ".tmp", saved.substr(0, 100));
         },
         "MainScreen/playerNameText", "Robin",
         [](SaveProblems& t) {
             EXPECT_FALSE(fs::exists(t.file().string() + ".tmp"));
             EXPECT_EQ(t.game().day, t.goodDay);
         }},
        {"a full disk", When::OnSave, fault(Step::Write, ENOSPC), "Notice/noticeText",
         "could not be saved: the storage is full", lastSaveKept},
        {"read-only storage", When::OnSave, fault(Step::Create, EROFS), "Notice/noticeText",
         "could not be saved: the storage is read-only", lastSaveKept},
        {"no permission to write", When::OnSave, fault(Step::Create, EACCES), "Notice/noticeText",
         "could not be saved: the game is not allowed to write in", lastSaveKept},
        {"a storage error on the flush", When::OnSave, fault(Step::Flush, EIO), "Notice/noticeText",
         "could not be saved: the storage reported a write error", lastSaveKept},
        {"a data directory that cannot be made", When::OnSave,
         [](SaveProblems& t) {
             // The game was started on a data directory that could not be made (a file is in the way).
             fs::remove_all(t.dir);
             writeFile(t.dir, "not a folder");
         },
         "Notice/noticeText", "could not be saved: the folder",
         [](SaveProblems& t) {
             EXPECT_EQ(t.game().day, t.goodDay + 1);
             fs::remove(t.dir);
             t.tap("MainScreen/nextDay"); // the folder can be made now: the save makes it
             EXPECT_EQ(t.shown("Notice/noticeText"), "Your career is saved again.");
             EXPECT_EQ(SaveLoad::decode(readFile(t.file()))->day, t.goodDay + 2);
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
#ifdef __EMSCRIPTEN__
        // Node's file system stands in for the browser's, which has no FIFOs.
        if (std::string(c.what).find("FIFO") != std::string::npos) continue;
        // One page plays one career: the browser's storage has no locks.
        if (std::string(c.what).find("another copy") != std::string::npos) continue;
#endif
        clear();
        if (c.when == When::AtStart) {
            c.arrange(*this);
            d->restart();
        } else {
            writeFile(file(), saved);
            d->restart();
            ASSERT_TRUE(d->visible("MainScreen/nextDay"));
            c.arrange(*this);
            tap("MainScreen/nextDay");
        }
        const std::string text = shown(c.label);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        c.after(*this);
        if (HasFailure()) break; // one case at a time is easier to read
    }
}

// A read-only data directory for real: the saves of a user who may not write there fail,
// are told, and leave the last save whole.
TEST_F(SaveProblems, AReadOnlyDirectoryForAnUnprivilegedUser) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes to fork under node; the browser's storage has no owners";
#endif
    // A temporary file left by an earlier run, which the game cannot remove here: the reason is
    // still the folder's permission, not the file in the way.
    writeFile(file().string() + ".tmp", good.substr(0, 10));
    ASSERT_EQ(::chmod(dir.c_str(), ::geteuid() == 0 ? 0755 : 0555), 0);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string seen;
        // As root: become nobody, who may read the directory but not write in it.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            seen = "SKIP cannot drop privileges";
        else {
            d->restart();
            if (!d->visible("MainScreen/nextDay"))
                seen = "FAIL the career did not load: " + d->dump();
            else {
                std::string why;
                d->tap("MainScreen/nextDay", &why);
                seen = shown("Notice/noticeText") + "|" + std::to_string(game().day);
            }
        }
        (void)!::write(pipeFds[1], seen.data(), seen.size());
        ::close(pipeFds[1]);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string seen;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
        seen.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::chmod(dir.c_str(), 0700);
    if (seen.rfind("SKIP", 0) == 0) GTEST_SKIP() << seen;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(seen, "Your career could not be saved: the game is not allowed to write in " + dir +
                        ". The last save is kept, and the game tries again at every save.|" +
                        std::to_string(goodDay + 1));
    EXPECT_EQ(readFile(file()), good);
}
} // namespace
