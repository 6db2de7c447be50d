#pragma once
#include "core/GameSave.h"
#include "core/SaverBase.h"
#include "save/CompactFormat.h"
#include "save/SaveWriter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes and reads savefile.gd in the data directory. One shared instance, SaveLoad::sl().
//
// File: 4-byte magic "PLSV", u32 format version, u32 payload length, u32 CRC-32 of the
// payload (all little endian), then the payload in that version's encoding: 1 is cereal's
// portable binary (FormatV1), 2 and later our compact one (CompactFormat). Every version keeps
// this header, so a file of a newer version is known as such and left alone.
//
// What the player is told: a save that fails, at once on the notice (and again at every save
// that fails, until one goes through); a save file that is damaged or not ours, on the
// new-career screen with where the copy was kept; one the system would not let us read, or
// one from a newer version, where it is, and that it was left alone.
//
// Each save is a new file renamed over the old one, the old one kept as savefile.gd.prev; a
// damaged save is recovered from that. One copy of the game saves into a data directory at a
// time (an advisory lock); a second one plays without saving and says so.
class SaveLoad : public ComponentOf<SaveLoad, SaverBase> {
public:
    SaveLoad();
    ~SaveLoad() override;
    static SaveLoad* sl();

    // Checks and encodes the career and hands it to the writer: off the frame when background
    // writes are on, else written before it returns. Never throws.
    void SaveGame(const GameSave& career) override;
    // The game writes on a thread of its own; tests and the runner write at once (the default).
    static void setBackgroundWrites(bool on);
    // Waits for the save being written and the one waiting, and tells what they answered.
    void finishWrites();
    // How many saves were handed to the writer, and the number of the last one of them known
    // written (1 for the first): a waiting save replaced by a newer one is never written.
    std::uint64_t savesSubmitted() const { return submitted_; }
    std::uint64_t lastWritten() const { return written_; }

    void update(float dt) override;
    bool wantsFrames() const override;
    void onApplicationFocus(bool focused) override;
    void onDestroy() override;
    // Reads the save and hands it to into.loadGame. False when there is none to load; then
    // lastLoad() says why. Never throws.
    bool LoadGame(Game& into) override;

    // --- the file format, usable without a file
    static constexpr std::uint32_t kFormatVersion = compactFormat::kNewestVersion;
    static constexpr std::size_t kHeaderSize = 16;
    // Larger payloads of our versions are refused before anything is decoded.
    static constexpr std::uint32_t kMaxPayload = 4u << 20;
    // Larger files are not read at all (a newer version's may be larger than ours).
    static constexpr std::size_t kMaxFileSize = 16u << 20;
    // Damaged copies kept beside the save: savefile.gd.damaged, then .damaged.1 and on.
    // The oldest goes first when they are all there or take more than kMaxDamagedBytes.
    static constexpr int kDamagedCopies = 10;
    static constexpr std::uintmax_t kMaxDamagedBytes = 2 * kMaxFileSize;

    // The file of the newest version, or of an older one (tests and fuzzing seeds).
    static std::string encode(const GameSave& save, std::uint32_t version = kFormatVersion);

    enum class Verdict { Whole, Damaged, Newer };
    struct Decoded {
        Verdict verdict = Verdict::Damaged;
        std::optional<GameSave> save; // when whole
        std::string why;              // when not, for the log
        bool foreign = false;         // damaged: not one of our files at all
        std::uint32_t version = 0;
        std::vector<std::string> repairs; // what was mended on the way (see repair)
    };
    // A fresh, checked graph, or why not. Never throws.
    static Decoded read(std::string_view bytes);
    // The same, as the whole graph or nothing (with the reason in `why`).
    static std::optional<GameSave> decode(std::string_view bytes, std::string* why = nullptr);
    // Puts the header in front of a payload (tests and the fuzzer build files with it).
    static std::string wrapPayload(std::string_view payload, std::uint32_t version = kFormatVersion);
    static std::uint32_t crc32(std::string_view data);
    // Consistency of a loaded graph, within the save limits; empty when whole, else the reason.
    static std::string validate(const GameSave& save);
    // Mends what a file may hold that the game would not write but can live with: text that is
    // not valid UTF-8 (each bad part becomes U+FFFD), text longer than the game writes (cut at
    // a character), a fixture whose day is not its match day's. Answers what it mended.
    static std::vector<std::string> repair(GameSave& save);

    static std::string savePath();
    // Benchmarks measure the write without the flush to disk; the game always flushes.
    static void setSyncToDisk(bool on);

private:
    // Not damaged after all, or damaged: the report and the log line for each.
    bool damaged(const std::string& why, bool foreign, Game& into);
    // A damaged save's career from savefile.gd.prev or .tmp, loaded and told; false when none.
    bool recover(const std::string& damagedName, Game& into);
    bool recoverMissing(Game& into);
    void tell(const std::string& notice);
    // Tells what the writes finished since the last call answered.
    void deliver();

    // The writer is this component's own: a copy of the component starts without one.
    struct Writer : std::unique_ptr<SaveWriter> {
        Writer() = default;
        Writer(const Writer&) : std::unique_ptr<SaveWriter>() {}
        Writer& operator=(const Writer&) { return *this; }
    };
    Writer writer_;
    std::uint64_t submitted_ = 0, written_ = 0;

    // Why no save may replace the file in this run (a newer version's, one we could not read or
    // could not move aside); empty while saves may go through.
    std::string blocked_;
};
