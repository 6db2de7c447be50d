// The career as a file on the settings screen: what is exported is the save, an import is read
// by the save's own loader, replaces the career only once confirmed, and a file that is
// damaged, not a career or of a newer version is refused with the career left as it was.
#include "engine/AtomicFile.h"
#include "engine/Driver.h"
#include "engine/HostFiles.h"
#include "engine/Log.h"
#include "save/SaveLoad.h"
#include "scenes/Scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace {
// Plays the real game scenes from a temporary directory, with the host's file dialogs replaced by
// two lambdas: an export lands in handedOut, and an import receives whatever the test has put in
// next. SetUp starts a career, plays one day and stops on the settings screen, where each test
// begins. The tests then compare the bytes of the save file, the calendar line and the message on
// the settings screen. calendar() has to be called with the settings open, and it returns there.
class CareerTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/pl_transfer_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Log::setEcho(false);
        registerGameScenes();
        // The player's side, in memory: what was handed out, and what is picked next.
        HostFiles::Handlers h;
        h.give = [this](const std::string& name, std::string_view bytes, std::string*) {
            handedOut = std::string(bytes);
            return "/picked/" + name;
        };
        // done runs before this returns, so the outcome of an import is there as soon as the tap
        // is over. next must therefore be set before importCareer is tapped.
        h.take = [this](const std::string&, const std::function<void(HostFiles::Picked)>& done) {
            done(HostFiles::Picked{next, ""});
        };
        // The lambdas hold this fixture's address, so TearDown has to take them out again before
        // the fixture ends.
        HostFiles::setHandlers(std::move(h));
        d = std::make_unique<Driver>(dir, 1, kMainScene);
        d->start();
        step(d->type("NewGameScreen/nameInput", "Robin", &why));
        step(d->tap("NewGameScreen/startNewGame", &why));
        step(d->tap("ChooseTeamScreen/teamEntryHolder/*[0]", &why));
        step(d->tap("ChooseTeamScreen/confirmSelection", &why));
        step(d->tap("MainScreen/nextDay", &why));
        step(d->tap("MainScreen/showSettingsScreen", &why));
    }
    void TearDown() override {
        d.reset();
        HostFiles::reset();
        std::filesystem::remove_all(dir);
    }
    // The argument is evaluated first, so why already holds the reason when it is printed. A
    // failed assertion leaves only this helper: the test is marked as failed and goes on with its
    // next line.
    void step(bool ok) { ASSERT_TRUE(ok) << why; }
    // Read from disk and not from the running game, so a comparison shows whether the file itself
    // was touched.
    std::string saveFile() {
        std::string bytes;
        AtomicFile::read(SaveLoad::savePath(), SaveLoad::kMaxFileSize, bytes);
        return bytes;
    }
    // The calendar line of the main screen, and back to the settings.
    std::string calendar() {
        step(d->tap("SettingsScreen/pressBack", &why));
        std::string c = d->text("MainScreen/calendarText");
        step(d->tap("MainScreen/showSettingsScreen", &why));
        return c;
    }

    std::string dir, why, handedOut;
    std::optional<std::string> next;
    std::unique_ptr<Driver> d;
};

TEST_F(CareerTransferTest, AnExportedCareerComesBackOnlyOnceTheReplacementIsConfirmed) {
    step(d->tap("SettingsScreen/exportCareer", &why));
    EXPECT_EQ(handedOut, saveFile());
    EXPECT_EQ(d->text("SettingsScreen/transferText"), "Saved as /picked/pitchlife-career.gd.");
    const std::string exportedDay = calendar();

    // A day later, the exported career is picked.
    step(d->tap("SettingsScreen/pressBack", &why));
    step(d->tap("MainScreen/nextDay", &why));
    step(d->tap("MainScreen/showSettingsScreen", &why));
    const std::string later = calendar();
    // If both days read the same, the checks below could not tell an import from none.
    ASSERT_NE(later, exportedDay);
    const std::string laterFile = saveFile();
    next = handedOut;

    // Cancelled: nothing changes.
    step(d->tap("SettingsScreen/importCareer", &why));
    EXPECT_TRUE(d->visible("SettingsScreen/confirmImportObj"));
    EXPECT_EQ(saveFile(), laterFile) << "replaced before the confirmation";
    step(d->tap("SettingsScreen/confirmImportObj/cancelImport", &why));
    EXPECT_FALSE(d->visible("SettingsScreen/confirmImportObj"));
    EXPECT_EQ(calendar(), later);
    EXPECT_EQ(saveFile(), laterFile);

    // Confirmed: the career and its file are the exported ones.
    step(d->tap("SettingsScreen/importCareer", &why));
    step(d->tap("SettingsScreen/confirmImportObj/confirmImport", &why));
    EXPECT_EQ(calendar(), exportedDay);
    // The file is asked for a Whole verdict, not for the export's exact bytes. That it holds the
    // exported day is shown by the restart.
    EXPECT_EQ(SaveLoad::read(saveFile()).verdict, SaveLoad::Verdict::Whole);
    d->restart();
    EXPECT_EQ(d->text("MainScreen/calendarText"), exportedDay) << "the imported career after a restart";
}

TEST_F(CareerTransferTest, AFileThatIsNoGoodCareerIsRefusedAndTheCareerKept) {
    const std::string good = saveFile();
    // Keeps the byte changed below, at offset 5 of the payload, inside the file.
    ASSERT_GT(good.size(), SaveLoad::kHeaderSize + 8);
    std::string flipped = good;
    // Flipping one bit changes the byte whatever it was: 0x41 would become 0x01. The header stays
    // as it is, so the damage lies in the payload alone.
    flipped[SaveLoad::kHeaderSize + 5] = static_cast<char>(flipped[SaveLoad::kHeaderSize + 5] ^ 0x40);
    // Wrapped again below under a version one higher, which leaves the version as the only thing
    // wrong with that file.
    const std::string payload = good.substr(SaveLoad::kHeaderSize);
    struct Case {
        const char* name;
        // No value means that nothing was picked; an empty string is a picked file without bytes.
        // The two are told apart in the message.
        std::optional<std::string> file;
        const char* told;
    } cases[] = {
        {"a damaged byte", flipped, "That career file is damaged. Your career is unchanged."},
        {"cut short", good.substr(0, good.size() / 2),
         "That career file is damaged. Your career is unchanged."},
        {"not ours", std::string("PK\x03\x04 a zip archive"),
         "That file is not a Pitchlife career. Your career is unchanged."},
        {"empty", std::string(), "That file is not a Pitchlife career. Your career is unchanged."},
        {"a newer version", SaveLoad::wrapPayload(payload, SaveLoad::kFormatVersion + 1),
         "That career comes from a newer version of Pitchlife. Update the game to play it; your career is "
         "unchanged."},
        {"nothing picked", std::nullopt, "No file was picked: your career is unchanged."},
    };
    const std::string day = calendar();
    // The cases run one after another in the same game, so a refusal that changed the career would
    // also show in the cases after it.
    for (const Case& c : cases) {
        next = c.file;
        step(d->tap("SettingsScreen/importCareer", &why));
        EXPECT_EQ(d->text("SettingsScreen/transferText"), c.told) << c.name;
        EXPECT_FALSE(d->visible("SettingsScreen/confirmImportObj")) << c.name;
        EXPECT_EQ(saveFile(), good) << c.name;
        EXPECT_EQ(calendar(), day) << c.name;
    }
}
} // namespace
