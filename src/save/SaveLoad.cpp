#include "save/SaveLoad.h"

#include "core/Game.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "save/Serialization.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kMagic[4] = {'P', 'L', 'S', 'V'};
constexpr size_t kHeaderSize = 16;

// Bounds no real career comes near; beyond them the file is not one of ours.
constexpr size_t kMaxLeagues = 64;
constexpr size_t kMaxTeamsPerLeague = 256;
constexpr size_t kMaxMatchDays = 4096;
constexpr size_t kMaxFixturesPerDay = 128;
constexpr size_t kMaxSeasons = 100000;
constexpr size_t kMaxItems = 100000;

bool syncToDisk = true;

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr auto kCrcTable = makeCrcTable();

} // namespace

uint32_t SaveLoad::crc32(std::string_view data) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data)
        c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {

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

std::string errnoText() {
    return std::strerror(errno);
}

// Replaces `target` as a whole (temporary file, flush, rename). Empty on success.
std::string writeAtomically(const std::string& target, const std::string& bytes) {
    std::string why;
    return AtomicFile::write(target, bytes, syncToDisk, &why) ? std::string() : why;
}

// Reads at most `cap` + 1 bytes, so an oversized file is seen without reading all of it.
bool readCapped(const std::string& path, size_t cap, std::string& out, std::string& why) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = "cannot open: " + errnoText();
        return false;
    }
    out.clear();
    char buf[16384];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out.append(buf, n);
        if (out.size() > cap) break;
    }
    bool err = std::ferror(f) != 0;
    std::fclose(f);
    if (err) {
        why = "cannot read: " + errnoText();
        return false;
    }
    return true;
}
} // namespace

SaveLoad* SaveLoad::sl() {
    return dynamic_cast<SaveLoad*>(SaverBase::sl());
}

void SaveLoad::setSyncToDisk(bool on) {
    syncToDisk = on;
}

std::string SaveLoad::savePath() {
    return Platform::dataDir() + "/savefile.gd";
}

std::string SaveLoad::encode(const GameSave& save) {
    std::ostringstream os(std::ios::binary);
    {
        cereal::PortableBinaryOutputArchive ar(os);
        ar(const_cast<GameSave&>(save)); // serialize() is shared by both directions
    }
    return wrapPayload(std::move(os).str());
}

std::string SaveLoad::wrapPayload(std::string_view payload) {
    std::string out;
    out.reserve(kHeaderSize + payload.size());
    out.append(kMagic, 4);
    putU32(out, kFormatVersion);
    putU32(out, static_cast<uint32_t>(payload.size()));
    putU32(out, crc32(payload));
    out += payload;
    return out;
}

std::optional<GameSave> SaveLoad::decode(std::string_view bytes, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<GameSave> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (bytes.size() < kHeaderSize) return fail("too short for a header");
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a save file");
    if (getU32(bytes, 4) != kFormatVersion)
        return fail("unknown format version " + std::to_string(getU32(bytes, 4)));
    uint32_t length = getU32(bytes, 8);
    if (length > kMaxPayload) return fail("payload too large");
    if (bytes.size() - kHeaderSize != length) return fail("length does not match the file");
    std::string_view payload = bytes.substr(kHeaderSize);
    if (crc32(payload) != getU32(bytes, 12)) return fail("checksum mismatch");

    GameSave save;
    MemoryInput buf(payload.data(), payload.size());
    LoadTypes::Table types;
    LoadBudget::source() = &buf;
    LoadTypes::current() = &types;
    auto done = [] {
        LoadBudget::source() = nullptr;
        LoadTypes::current() = nullptr;
    };
    try {
        std::istream is(&buf);
        cereal::PortableBinaryInputArchive ar(is);
        ar(save);
    } catch (const std::exception& e) {
        done();
        return fail(std::string("cannot decode: ") + e.what());
    }
    done();
    if (buf.left() != 0) return fail("trailing bytes after the career");
    std::string problem = validate(save);
    if (!problem.empty()) return fail(problem);
    return save;
}

std::string SaveLoad::validate(const GameSave& save) {
    const Player* p = save.player.get();
    if (!p) return "no footballer";
    if (p->skills.size() != 6) return "footballer has " + std::to_string(p->skills.size()) + " skills";
    for (const auto& [name, skill] : p->skills) {
        int v = static_cast<int>(name);
        if (v < 0 || v > 5 || skill.skillName != name) return "bad skill entry";
    }
    if (!std::isfinite(p->energy) || p->energy < 0 || p->energy > 100) return "energy out of range";
    if (p->seasonStats.size() > kMaxSeasons || p->ownedItems.size() > kMaxItems) return "absurd list size";
    for (const auto& s : p->seasonStats)
        if (!s) return "empty statistics entry";
    for (const auto& i : p->ownedItems) {
        if (!i) return "empty item";
        int v = static_cast<int>(i->affectedSkill);
        if (v < 0 || v > 5) return "item with an unknown skill";
    }
    if (save.day < 0 || save.season < 0 || save.year < 0) return "negative calendar";
    if (static_cast<size_t>(save.season) >= p->seasonStats.size())
        return "no statistics for the current season";

    if (save.leagues.empty() || save.leagues.size() > kMaxLeagues) return "absurd number of leagues";
    std::set<const Team*> clubs;
    for (const auto& l : save.leagues) {
        if (!l) return "empty league";
        if (l->teams.size() > kMaxTeamsPerLeague) return "absurd league size";
        for (const auto& t : l->teams) {
            if (!t) return "empty club";
            if (!clubs.insert(t.get()).second) return "a club listed twice";
        }
    }
    std::set<const League*> leagueSet;
    for (const auto& l : save.leagues)
        if (!leagueSet.insert(l.get()).second) return "a league listed twice";
    for (const auto& l : save.leagues) {
        if (l->getDaysBetweenMatches() <= 0) return "bad match day spacing";
        if (l->schedule.size() > kMaxMatchDays) return "absurd schedule";
        for (const auto& md : l->schedule) {
            if (md.matches.size() > kMaxFixturesPerDay) return "absurd match day";
            for (const auto& m : md.matches)
                if (!clubs.count(m.team1.get()) || !clubs.count(m.team2.get()))
                    return "fixture names a club that is in no league";
        }
    }
    if (!leagueSet.count(save.currentLeague.get())) return "current league is not among the leagues";
    if (!clubs.count(save.currentTeam.get())) return "current club is in no league";
    if (p->contract.team && !clubs.count(p->contract.team.get())) return "contract club is in no league";
    return "";
}

void SaveLoad::SaveGame() {
    Log::write("Save path: " + Platform::dataDir());
    Game* g = Game::game();
    if (!g) {
        Log::write("Save skipped: no career");
        return;
    }
    try {
        std::string why = writeAtomically(savePath(), encode(*g));
        if (!why.empty()) Log::write("Save failed, previous save kept: " + why);
    } catch (const std::exception& e) {
        Log::write(std::string("Save failed, previous save kept: ") + e.what());
    }
}

bool SaveLoad::LoadGame() {
    Log::write("Save path: " + Platform::dataDir());
    const std::string path = savePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    try {
        std::string bytes, why;
        std::optional<GameSave> save;
        if (readCapped(path, kHeaderSize + kMaxPayload, bytes, why)) save = decode(bytes, &why);
        if (!save) {
            const std::string aside = path + ".damaged";
            std::filesystem::remove_all(aside, ec);
            std::filesystem::rename(path, aside, ec);
            Log::write("Save file damaged (" + why + "), moved to savefile.gd.damaged" +
                       (ec ? " failed: " + ec.message() : std::string()));
            return false;
        }
        Game* g = Game::game();
        if (!g) return false;
        g->loadGame(*save);
        return true;
    } catch (const std::exception& e) {
        Log::write(std::string("Load failed: ") + e.what());
        return false;
    }
}
