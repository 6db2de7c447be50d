#include "save/SaveLoad.h"

#include "core/Game.h"
#include "core/Item.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Notice.h"
#include "engine/Platform.h"
#include "engine/Utf8.h"
#include "save/CompactFormat.h"
#include "save/FormatV1.h"
#include "save/SaveLimits.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using namespace saveLimits;
using Step = AtomicFile::Step;

constexpr char kMagic[4] = {'P', 'L', 'S', 'V'};
constexpr const char* kFileName = "savefile.gd";

bool syncToDisk = true;

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t getU32(std::string_view in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

std::string systemText(int error) {
    std::string s = std::strerror(error);
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

// A path as the player reads it in a wrapped label: lines break only at spaces, so a long path
// would shrink the whole text to fit; it gets line breaks before a '/' instead.
std::string shown(const std::string& path) {
    constexpr size_t kLine = 30;
    std::string out;
    size_t line = 0;
    for (size_t at = 0; at < path.size();) {
        size_t next = path.find('/', at + 1);
        if (next == std::string::npos) next = path.size();
        if (line > 0 && line + (next - at) > kLine) {
            out += '\n';
            line = 0;
        }
        out.append(path, at, next - at);
        line += next - at;
        at = next;
    }
    return out;
}

// Why a save could not be written, in the player's words.
std::string saveReason(const AtomicFile::Result& r, const std::string& dir) {
    switch (r.error) {
    case ENOSPC:
    case EDQUOT:
        return "the storage is full";
    case EACCES:
    case EPERM:
        return "the game is not allowed to write in " + shown(dir);
    case EROFS:
        return "the storage is read-only";
    case ENOENT:
    case ENOTDIR:
        return "the folder " + shown(dir) + " is missing and cannot be made";
    case EIO:
        return "the storage reported a write error";
    case EEXIST:
    case EISDIR:
    case ENXIO:
    case ELOOP:
        return "something else stands where the save goes in " + shown(dir);
    default:
        return systemText(r.error);
    }
}

// Why a save file could not be read, in the player's words.
std::string readReason(const AtomicFile::Result& r) {
    switch (r.error) {
    case EACCES:
    case EPERM:
        return "the game is not allowed to read it";
    case EIO:
        return "the storage reported a read error";
    default:
        return systemText(r.error);
    }
}

// The temporary file of the last run: a save cut short, or one whole but not yet in place;
// once the save itself has been read whole, not needed.
void removeLeftoverTemporary(const std::string& tmp) {
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(tmp.c_str());
}

std::string asideName(int k) {
    std::string name = std::string(kFileName) + ".damaged";
    if (k) name += "." + std::to_string(k);
    return name;
}

// What a damaged copy takes on the storage (a directory or a FIFO in the save's place: nothing).
std::uintmax_t copySize(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::uintmax_t>(st.st_size)
                                                                  : 0;
}

// Makes room for one more damaged copy: while every place is taken, or the copies and the new
// one would take more than their share of the storage, the oldest (savefile.gd.damaged) goes
// and the others move down a place. The newest copies are the ones kept.
void rotateCopies(const std::string& dir, std::uintmax_t incoming) {
    auto at = [&dir](int k) { return dir + "/" + asideName(k); };
    for (;;) {
        int count = 0;
        std::uintmax_t bytes = incoming;
        for (int k = 0; k < SaveLoad::kDamagedCopies; ++k) {
            struct stat st {};
            if (::lstat(at(k).c_str(), &st) != 0) break;
            ++count;
            bytes += copySize(at(k));
        }
        if (count == 0 || (count < SaveLoad::kDamagedCopies && bytes <= SaveLoad::kMaxDamagedBytes)) return;
        std::error_code ec;
        std::filesystem::remove_all(at(0), ec);
        if (ec) return; // then the copy fails and says why
        for (int k = 1; k < count; ++k)
            if (::rename(at(k).c_str(), at(k - 1).c_str()) != 0) return;
    }
}

// Moves the file aside under the first free name of savefile.gd.damaged, .damaged.1, ...,
// never replacing one that is there (room is made first). The name, or empty with the reason
// in `why`.
std::string keepAside(const std::string& dir, const std::string& path, std::string& why) {
    rotateCopies(dir, copySize(path));
    for (int k = 0; k < SaveLoad::kDamagedCopies; ++k) {
        std::string name = asideName(k);
        std::string aside = dir;
        aside += "/";
        aside += name;
        // A hard link cannot replace what is there; then the old name goes.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            if (::unlink(path.c_str()) == 0) return name;
            why = systemText(errno);
            ::unlink(aside.c_str());
            return "";
        }
        if (errno == EEXIST) continue;
        // No hard links here (or a directory): a rename, when nothing stands at that name.
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return name;
        why = systemText(errno);
        return "";
    }
    why = "all " + std::to_string(SaveLoad::kDamagedCopies) + " places for damaged copies are taken";
    return "";
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// One copy of the game per data directory: an advisory lock on savefile.gd.lock, held for the
// life of the process (a new scene, a restart in tests, keep it). False when another process
// holds it. Where the lock file cannot even be made (a read-only folder) nothing is written
// anyway, and the saves say why.
bool lockDataDir(const std::string& dir) {
#ifdef __EMSCRIPTEN__
    (void)dir;
    return true; // one page, one game: the browser's storage has no locks
#else
    struct Held {
        std::string path;
        int fd = -1;
        ino_t inode = 0;
    };
    static Held held;
    const std::string path = dir + "/" + kFileName + ".lock";
    struct stat st {};
    if (held.fd >= 0 && held.path == path && ::stat(path.c_str(), &st) == 0 && st.st_ino == held.inode)
        return true;
    if (held.fd >= 0) ::close(held.fd);
    held = {};
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool elsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return !elsewhere;
    }
    if (::fstat(fd, &st) == 0)
        held = {path, fd, st.st_ino};
    else
        ::close(fd);
    return true;
#endif
}

bool within(long long v, long long lo, long long hi) {
    return v >= lo && v <= hi;
}
} // namespace

uint32_t SaveLoad::crc32(std::string_view data) {
    return static_cast<uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()),
                                         static_cast<uInt>(data.size())));
}

SaveLoad* SaveLoad::sl() {
    return dynamic_cast<SaveLoad*>(SaverBase::sl());
}

void SaveLoad::setSyncToDisk(bool on) {
    syncToDisk = on;
}

std::string SaveLoad::savePath() {
    return Platform::dataDir() + "/" + kFileName;
}

// --- the format ----------------------------------------------------------------------------

std::string SaveLoad::encode(const GameSave& save, uint32_t version) {
    return wrapPayload(version == 1 ? formatV1::encode(save) : compactFormat::encode(save), version);
}

std::string SaveLoad::wrapPayload(std::string_view payload, uint32_t version) {
    std::string out;
    out.reserve(kHeaderSize + payload.size());
    out.append(kMagic, 4);
    putU32(out, version);
    putU32(out, static_cast<uint32_t>(payload.size()));
    putU32(out, crc32(payload));
    out += payload;
    return out;
}

SaveLoad::Decoded SaveLoad::read(std::string_view bytes) {
    Decoded d;
    auto fail = [&d](std::string why, bool foreign = false) {
        d.verdict = Verdict::Damaged;
        d.why = std::move(why);
        d.foreign = foreign;
        return std::move(d);
    };
    // Too short: what is left of one of ours, or something else; damaged either way.
    if (bytes.size() < kHeaderSize)
        return fail("too short for a header", bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) != 0);
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a save file", true);
    d.version = getU32(bytes, 4);
    const uint32_t length = getU32(bytes, 8);
    if (bytes.size() - kHeaderSize != length) return fail("length does not match the file");
    std::string_view payload = bytes.substr(kHeaderSize);
    if (crc32(payload) != getU32(bytes, 12)) return fail("checksum mismatch");
    // Whole, as far as the header can tell, and not ours to read.
    if (d.version > kFormatVersion) {
        d.verdict = Verdict::Newer;
        d.why = "saved by format version " + std::to_string(d.version);
        return d;
    }
    if (d.version == 0) return fail("unknown format version 0");
    if (length > kMaxPayload) return fail("payload too large");
    GameSave save;
    try {
        save = d.version == 1 ? formatV1::decode(payload) : compactFormat::decode(payload, d.version);
    } catch (const std::exception& e) {
        return fail(std::string("cannot decode: ") + e.what());
    }
    std::string problem = validate(save);
    if (!problem.empty()) return fail(problem);
    d.repairs = repair(save);
    d.verdict = Verdict::Whole;
    d.save = std::move(save);
    return d;
}

std::optional<GameSave> SaveLoad::decode(std::string_view bytes, std::string* why) {
    Decoded d = read(bytes);
    if (d.verdict != Verdict::Whole && why) *why = d.why;
    return std::move(d.save);
}

std::string SaveLoad::validate(const GameSave& save) {
    const Player* p = save.player.get();
    if (!p) return "no footballer";
    if (p->skills.size() != 6) return "footballer has " + std::to_string(p->skills.size()) + " skills";
    for (const auto& [name, skill] : p->skills) {
        int v = static_cast<int>(name);
        if (v < 0 || v > 5 || skill.skillName != name) return "bad skill entry";
        if (!within(skill.level, -kMaxCount, kMaxCount) || !within(skill.exp, -kMaxCount, kMaxCount))
            return "skill out of range";
    }
    if (!std::isfinite(p->energy) || p->energy < 0 || p->energy > Player::kMaxEnergy)
        return "energy out of range";
    if (!within(p->age, 0, kMaxCount) || !within(p->salary, -kMaxCount, kMaxCount) ||
        !within(p->money, -kMaxCount, kMaxCount))
        return "footballer's numbers out of range";
    if (!within(p->contract.perGame, 0, kMaxCount) || !within(p->contract.perGoal, 0, kMaxCount))
        return "contract out of range";
    if (p->seasonStats.size() > size_t(kMaxSeasons) || p->ownedItems.size() > size_t(kMaxItems))
        return "absurd list size";
    for (const auto& s : p->seasonStats) {
        if (!s) return "empty statistics entry";
        if (!within(s->season, 0, kMaxSeasons) || !within(s->goals, 0, kMaxCount) ||
            !within(s->assists, 0, kMaxCount) || !within(s->apps, 0, kMaxCount) ||
            !within(s->shots, 0, kMaxCount) || !within(s->shotsScored, 0, kMaxCount) ||
            !within(s->passes, 0, kMaxCount) || !within(s->passesCompleted, 0, kMaxCount) ||
            !within(s->place, 0, kMaxClubsPerLeague) || !within(s->ranking, -kMaxCount, kMaxCount))
            return "statistics out of range";
    }
    if (p->matchLog.size() > size_t(kMaxMatchDays)) return "absurd match log";
    for (const auto& m : p->matchLog) {
        if (!within(m.day, 0, kMaxDay) || !within(m.scoreFor, 0, kMaxCount) ||
            !within(m.scoreAgainst, 0, kMaxCount) || !within(m.goals, 0, kMaxCount) ||
            !within(m.assists, 0, kMaxCount) || !within(m.shots, 0, kMaxCount) ||
            !within(m.shotsScored, 0, kMaxCount) || !within(m.passes, 0, kMaxCount) ||
            !within(m.passesCompleted, 0, kMaxCount) || !within(m.pay, -kMaxCount, kMaxCount) ||
            !within(m.place, 0, kMaxClubsPerLeague))
            return "match record out of range";
    }
    for (const auto& i : p->ownedItems) {
        if (!i) return "empty item";
        int v = static_cast<int>(i->affectedSkill);
        if (v < 0 || v > 5) return "item with an unknown skill";
        if (!within(i->price, -kMaxCount, kMaxCount) || !within(i->skillPoints, -kMaxCount, kMaxCount))
            return "item out of range";
    }
    if (save.day < 0 || save.season < 0 || save.year < 0) return "negative calendar";
    if (save.day > kMaxDay || save.season >= kMaxSeasons || save.year > kMaxCount)
        return "calendar out of range";
    if (static_cast<size_t>(save.season) >= p->seasonStats.size())
        return "no statistics for the current season";

    if (save.leagues.empty() || save.leagues.size() > size_t(kMaxLeagues)) return "absurd number of leagues";
    std::set<const Team*> clubs;
    for (const auto& l : save.leagues) {
        if (!l) return "empty league";
        if (l->teams.size() > size_t(kMaxClubsPerLeague)) return "absurd league size";
        if (!within(l->leagueDifficulty, -kMaxCount, kMaxCount) || !within(l->perGame, 0, kMaxCount) ||
            !within(l->perGoal, 0, kMaxCount))
            return "league out of range";
        for (const auto& t : l->teams) {
            if (!t) return "empty club";
            if (!clubs.insert(t.get()).second) return "a club listed twice";
            if (!within(t->difficulty, -kMaxCount, kMaxCount) || !within(t->points, 0, kMaxCount) ||
                !within(t->goalsFor, 0, kMaxCount) || !within(t->goalsAgainst, 0, kMaxCount) ||
                !within(t->gamesPlayed, 0, kMaxCount))
                return "club out of range";
        }
    }
    std::set<const League*> leagueSet;
    for (const auto& l : save.leagues)
        if (!leagueSet.insert(l.get()).second) return "a league listed twice";
    for (const auto& l : save.leagues) {
        if (!within(l->getDaysBetweenMatches(), 1, kMaxDaysBetweenMatches)) return "bad match day spacing";
        if (l->schedule.size() > size_t(kMaxMatchDays)) return "absurd schedule";
        size_t fixtures = 0;
        for (const auto& md : l->schedule) {
            if (!within(md.day, 0, kMaxDay)) return "match day out of range";
            if (md.matches.size() > size_t(kMaxFixturesPerDay)) return "absurd match day";
            fixtures += md.matches.size();
            for (const auto& m : md.matches)
                if (!clubs.count(m.team1.get()) || !clubs.count(m.team2.get()))
                    return "fixture names a club that is in no league";
        }
        if (fixtures > size_t(kMaxFixturesPerLeague)) return "absurd schedule";
    }
    if (!leagueSet.count(save.currentLeague.get())) return "current league is not among the leagues";
    if (!clubs.count(save.currentTeam.get())) return "current club is in no league";
    if (p->contract.team && !clubs.count(p->contract.team.get())) return "contract club is in no league";
    return "";
}

std::vector<std::string> SaveLoad::repair(GameSave& save) {
    std::vector<std::string> done;
    int texts = 0;
    int cut = 0;
    auto mend = [&texts, &cut](std::string& s) {
        if (!utf8::valid(s)) {
            s = utf8::repaired(s);
            ++texts;
        }
        // The game writes no longer text; a longer one would make every save after it larger.
        if (s.size() > size_t(kMaxTextBytes)) {
            size_t end = kMaxTextBytes;
            while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
                --end;
            s.resize(end);
            ++cut;
        }
    };
    Player& p = *save.player;
    mend(p.playerName);
    for (auto& s : p.seasonStats) {
        mend(s->teamName);
        mend(s->leagueName);
    }
    for (auto& m : p.matchLog)
        mend(m.opponent);
    for (auto& i : p.ownedItems) {
        mend(i->itemName);
        mend(i->desc);
    }
    int days = 0;
    for (auto& l : save.leagues) {
        mend(l->leagueName);
        for (auto& t : l->teams) {
            mend(t->teamName);
            mend(t->teamSpriteName);
        }
        for (auto& md : l->schedule)
            for (auto& m : md.matches)
                if (m.day != md.day) {
                    m.day = md.day;
                    ++days;
                }
    }
    if (texts) done.push_back(std::to_string(texts) + " texts that were not valid UTF-8");
    if (days) done.push_back(std::to_string(days) + " fixture days");
    if (cut)
        done.push_back(std::to_string(cut) + " texts longer than " + std::to_string(kMaxTextBytes) +
                       " bytes");
    return done;
}

// --- the file --------------------------------------------------------------------------------

namespace {
bool backgroundWrites = false;
constexpr const char* kElsewhere = "it is open in another copy of the game";

// Writes one encoded save: the atomic replace, keeping the one before as savefile.gd.prev, and
// the folder made when it is missing. Runs on the writer's thread: it touches no career.
SaveWriter::Outcome writeSave(const std::string& bytes) {
    const std::string dir = Platform::dataDir();
    const std::string path = dir + "/" + kFileName;
    AtomicFile::Result r;
    try {
        using AtomicFile::Keep::Previous, AtomicFile::Temporary::Fresh;
        // A new file every time: a reader of the old one (a backup, a copy) keeps its whole bytes.
        r = AtomicFile::replace(path, bytes, syncToDisk, Fresh, Previous);
        if (!r && r.step == Step::Create && r.error == ENOENT) {
            // The data directory could not be made at start, or went away: make it now.
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
            r = AtomicFile::replace(path, bytes, syncToDisk, Fresh, Previous);
        }
    } catch (const std::exception& e) {
        r.ok = false;
        r.error = ENOMEM;
        r.message = e.what();
    }
    SaveWriter::Outcome o;
    if (r) return o;
    o.ok = false;
    o.log = "Save failed, previous save kept: " + r.message;
    o.notice = "Your career could not be saved: " + saveReason(r, dir) + ". " +
               (exists(path) ? "The last save is kept, and the game tries again at every save."
                             : "Nothing of it is saved yet; the game tries again at every save.");
    return o;
}
} // namespace

void SaveLoad::setBackgroundWrites(bool on) {
    backgroundWrites = on;
}

SaveLoad::SaveLoad() = default;
SaveLoad::~SaveLoad() = default;

void SaveLoad::tell(const std::string& notice) {
    saveProblem_ = notice;
    Notice::post(notice);
}

void SaveLoad::deliver() {
    if (!writer_) return;
    for (SaveWriter::Outcome& o : writer_->take()) {
        if (o.ok) written_ = o.serial;
        if (!o.ok) {
            Log::write(o.log);
            tell(o.notice);
            continue;
        }
        if (!saveProblem_.empty()) {
            saveProblem_.clear();
            Notice::post("Your career is saved again.");
        }
        // What the new-career screen said about an earlier file is history once a career is saved.
        lastLoad_.message.clear();
    }
}

void SaveLoad::finishWrites() {
    if (!writer_) return;
    writer_->wait();
    deliver();
}

void SaveLoad::update(float) {
    deliver();
}

bool SaveLoad::wantsFrames() const {
    return writer_ && writer_->busy();
}

void SaveLoad::onApplicationFocus(bool focused) {
    // The phone may end a paused app without a word: what was decided is on the disk first.
    if (!focused) finishWrites();
}

void SaveLoad::onDestroy() {
    // A scene change or a quit waits for the write in flight (and the one waiting).
    if (writer_) writer_->wait();
}

void SaveLoad::SaveGame(const GameSave& career) {
    const std::string& dir = Platform::dataDir();
    Log::write("Save path: " + dir);
    if (blocked_.empty() && !lockDataDir(dir)) blocked_ = kElsewhere;
    if (!blocked_.empty()) {
        Log::write("Save refused: " + blocked_);
        tell("This career is not saved: " + blocked_ + ".");
        return;
    }
    std::string bytes;
    std::string problem;
    try {
        // Nothing the loader would refuse is written: the file there stays the last good one.
        problem = validate(career);
        if (problem.empty()) bytes = encode(career);
        if (problem.empty() && bytes.size() - kHeaderSize > kMaxPayload)
            problem = "the save would be too large";
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!problem.empty()) {
        Log::write("Save refused, previous save kept: " + problem);
        tell("Your career could not be saved: it holds more than a save can (" + problem + "). " +
             (exists(savePath()) ? "The last save is kept." : "Nothing of it is saved yet."));
        return;
    }
    if (!writer_) writer_.reset(new SaveWriter(writeSave, backgroundWrites));
    submitted_ = writer_->submit(std::move(bytes));
    deliver();
}

bool SaveLoad::damaged(const std::string& why, bool foreign, Game& into) {
    const std::string& dir = Platform::dataDir();
    const std::string what = foreign ? "it is not a Pitchlife save" : "the file is damaged";
    std::string failure;
    const std::string name = keepAside(dir, savePath(), failure);
    lastLoad_.found = Found::Damaged;
    if (!name.empty()) {
        Log::write("Save file damaged (" + why + "), moved to " + name);
        if (recover(name, into)) return true;
        lastLoad_.message = "Your saved career could not be read: " + what + ". A copy was kept as " + name +
                            " in " + shown(dir) + ".";
        return false;
    }
    Log::write("Save file damaged (" + why + "), kept in place: " + failure);
    blocked_ = "the damaged save file could not be moved aside";
    lastLoad_.message =
        "Your saved career could not be read: " + what + ". It could not be moved aside (" + failure +
        "), so it stays at " + shown(savePath()) +
        " and a career started now is not saved. Move it away to play a career that is saved.";
    return false;
}

bool SaveLoad::recover(const std::string& damagedName, Game& into) {
    // The whole save before the damaged one (savefile.gd.prev), or a newer one whose write was
    // cut short before it took the save's name (.tmp): the later of the two that is whole.
    std::optional<GameSave> best;
    std::string from;
    for (const char* suffix : {".prev", ".tmp"}) {
        std::string bytes;
        if (!AtomicFile::read(savePath() + suffix, kMaxFileSize, bytes)) continue;
        Decoded d = read(bytes);
        if (d.verdict != Verdict::Whole) continue;
        if (best && std::pair(d.save->season, d.save->day) <= std::pair(best->season, best->day)) continue;
        best = std::move(d.save);
        from = suffix;
    }
    if (!best) return false;
    Log::write("Save recovered from savefile.gd" + from);
    lastLoad_.found = Found::Career;
    const std::string notice = "Your save was damaged; the career goes on from its save before, day " +
                               std::to_string(best->day + 1) + " of season " +
                               std::to_string(best->season + 1) + ". The damaged file was kept as " +
                               damagedName + ".";
    into.loadGame(*best);
    Notice::post(notice);
    // The recovered career takes the save's place at once, so the next start needs no rescue.
    SaveGame(into);
    return true;
}

bool SaveLoad::LoadGame(Game& into) {
    const std::string& dir = Platform::dataDir();
    Log::write("Save path: " + dir);
    const std::string path = savePath();
    finishWrites();
    lastLoad_ = {};
    blocked_.clear();
    try {
        // Another copy of the game has this career open: nothing here may touch its files (not
        // even a damaged one moved aside). It stays there until that one is closed.
        if (!lockDataDir(dir)) {
            Log::write("Save file left alone: the data directory is locked by another process");
            lastLoad_ = {Found::Unreadable,
                         "Your career is open in another copy of Pitchlife. Close that one, "
                         "then try again here."};
            blocked_ = kElsewhere;
            return false;
        }
        std::string bytes;
        AtomicFile::Result r = AtomicFile::read(path, kMaxFileSize, bytes);
        if (!r) {
            if (r.step == Step::Open && (r.error == ENOENT || r.error == ENOTDIR)) {
                // Where the system makes no hard links, a save moves the old file to .prev just
                // before the new one takes its name: a kill in between leaves only that.
                if (r.error == ENOENT && exists(path + ".prev") && recoverMissing(into)) return true;
                return false;
            }
            if (r.step == Step::NotRegular) return damaged("not a regular file", true, into);
            if (r.step == Step::TooLarge) return damaged("larger than any save", true, into);
            // Permission, I/O: the file may well be whole. Leave it, and let nothing replace it.
            Log::write("Save file unreadable, left in place: " + r.message);
            lastLoad_ = {Found::Unreadable, "Your saved career could not be opened: " + readReason(r) +
                                                ". The file is left as it is, at " + shown(path) +
                                                ". Once it can be read, try again."};
            blocked_ = "the saved career could not be opened";
            return false;
        }
        Decoded d = read(bytes);
        if (d.verdict == Verdict::Newer) {
            Log::write("Save file from a newer version (" + d.why + "), left in place");
            lastLoad_ = {Found::Newer,
                         "Your career was saved by a newer version of Pitchlife. It stays as it is, at " +
                             shown(path) +
                             ": update the game to go on with it. A career started now is not saved."};
            blocked_ = "the save file there was saved by a newer version of Pitchlife and stays as it is";
            return false;
        }
        if (d.verdict == Verdict::Damaged) return damaged(d.why, d.foreign, into);
        removeLeftoverTemporary(path + ".tmp");
        for (const auto& repair : d.repairs)
            Log::write("Save repaired: " + repair);
        lastLoad_.found = Found::Career;
        into.loadGame(*d.save);
        return true;
    } catch (const std::exception& e) {
        Log::write(std::string("Load failed: ") + e.what());
        return false;
    }
}

bool SaveLoad::recoverMissing(Game& into) {
    std::string bytes;
    if (!AtomicFile::read(savePath() + ".prev", kMaxFileSize, bytes)) return false;
    Decoded d = read(bytes);
    if (d.verdict != Verdict::Whole) return false;
    Log::write("Save taken from savefile.gd.prev: the last save stopped before its file took its name");
    lastLoad_.found = Found::Career;
    into.loadGame(*d.save);
    return true;
}
