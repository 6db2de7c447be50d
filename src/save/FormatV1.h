#pragma once
// Format version 1: the career records through cereal's portable binary archive, as the first
// releases wrote them. Frozen: later versions are written by CompactFormat, and this layout is
// kept only to read the files of those releases (and to write test files of that version).
#include "core/GameSave.h"
#include "core/Item.h"
#include "core/League.h"
#include "core/Player.h"
#include "core/Team.h"
#include "save/SaveLimits.h"

#include <cereal/archives/portable_binary.hpp>
#include <cereal/types/common.hpp>
#include <cereal/types/map.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <typeinfo>
#include <unordered_map>

// Reads a byte buffer in place and knows how much is left.
class MemoryInput : public std::streambuf {
public:
    MemoryInput(const char* data, std::size_t size) {
        char* p = const_cast<char*>(data); // never written: a get area only
        setg(p, p, p + size);
    }
    std::size_t left() const { return static_cast<std::size_t>(egptr() - gptr()); }
};

// The input of the decode that is running. A list of n elements takes at least n times the
// smallest encoding of one element, so a length field larger than what is left divided by that
// cannot be genuine; refusing it before cereal resizes a container keeps what a hostile file
// can make us allocate within a small multiple of its size.
struct LoadBudget {
    static const MemoryInput*& source() {
        static thread_local const MemoryInput* current = nullptr;
        return current;
    }
};

// cereal keeps one table of shared objects for every type and casts on lookup, so a file that
// puts a league's id where a club is expected would make a Team of a League (and can tie an
// object to itself). The decode records the type of every id and refuses a mismatch.
struct LoadTypes {
    using Table = std::unordered_map<std::uint32_t, const std::type_info*>;
    static Table*& current() {
        static thread_local Table* table = nullptr;
        return table;
    }
};

namespace cereal {
// Preferred over cereal's own template for the size tags of portable binary input: no list
// holds more elements than bytes are left (strings: one byte a character).
inline void serialize(PortableBinaryInputArchive& ar, SizeTag<size_type&>& t) {
    ar(t.size);
    if (LoadBudget::source() && t.size > LoadBudget::source()->left())
        throw Exception("length beyond the data");
}

// A list whose elements take at least `minBytes` each in the file, and of which a save holds
// at most `max`: both bounds hold before anything is allocated.
template <class T>
void loadBounded(PortableBinaryInputArchive& ar, std::vector<T>& v, std::size_t minBytes, std::size_t max) {
    size_type n;
    ar(make_size_tag(n));
    if (n > max) throw Exception("a list longer than a save may hold");
    if (LoadBudget::source() && n > LoadBudget::source()->left() / minBytes)
        throw Exception("length beyond the data");
    v.resize(static_cast<std::size_t>(n));
    for (auto& e : v)
        ar(e);
}

// The smallest encodings: a shared object's id is 4 bytes; a fixture is its day and two ids; a
// match day its day and a size tag; a skill its key and three integers.
inline void load(PortableBinaryInputArchive& ar, std::vector<std::shared_ptr<Team>>& v) {
    loadBounded(ar, v, 4, saveLimits::kMaxClubsPerLeague);
}
inline void load(PortableBinaryInputArchive& ar, std::vector<std::shared_ptr<League>>& v) {
    loadBounded(ar, v, 4, saveLimits::kMaxLeagues);
}
inline void load(PortableBinaryInputArchive& ar, std::vector<std::shared_ptr<Item>>& v) {
    loadBounded(ar, v, 4, saveLimits::kMaxItems);
}
inline void load(PortableBinaryInputArchive& ar, std::vector<std::shared_ptr<Player::Stats>>& v) {
    loadBounded(ar, v, 4, saveLimits::kMaxSeasons);
}
inline void load(PortableBinaryInputArchive& ar, std::vector<League::Match>& v) {
    loadBounded(ar, v, 12, saveLimits::kMaxFixturesPerDay);
}
inline void load(PortableBinaryInputArchive& ar, std::vector<League::Matches>& v) {
    loadBounded(ar, v, 12, saveLimits::kMaxMatchDays);
}
inline void load(PortableBinaryInputArchive& ar, std::map<Player::SkillName, Player::Skill>& m) {
    size_type n;
    ar(make_size_tag(n));
    if (n > 64) throw Exception("a list longer than a save may hold");
    if (LoadBudget::source() && n > LoadBudget::source()->left() / 16)
        throw Exception("length beyond the data");
    m.clear();
    for (size_type i = 0; i < n; ++i) {
        Player::SkillName key{};
        Player::Skill value;
        ar(make_map_item(key, value));
        m.emplace(key, value);
    }
}

template <class T>
void loadTypedShared(PortableBinaryInputArchive& ar,
                     memory_detail::PtrWrapper<std::shared_ptr<T>&>& wrapper) {
    std::uint32_t id;
    ar(id);
    LoadTypes::Table* types = LoadTypes::current();
    if (id & detail::msb_32bit) {
        auto ptr = std::make_shared<T>();
        ar.registerSharedPointer(id, ptr);
        if (types) (*types)[id & ~detail::msb_32bit] = &typeid(T);
        ar(*ptr);
        wrapper.ptr = std::move(ptr);
        return;
    }
    if (id != 0 && types) {
        auto it = types->find(id);
        if (it == types->end() || *it->second != typeid(T))
            throw Exception("shared object of the wrong kind");
    }
    wrapper.ptr = std::static_pointer_cast<T>(ar.getSharedPointer(id));
}

// One exact overload per shared record; they win over cereal's generic template.
inline void load(PortableBinaryInputArchive& ar, memory_detail::PtrWrapper<std::shared_ptr<Player>&>& w) {
    loadTypedShared(ar, w);
}
inline void load(PortableBinaryInputArchive& ar,
                 memory_detail::PtrWrapper<std::shared_ptr<Player::Stats>&>& w) {
    loadTypedShared(ar, w);
}
inline void load(PortableBinaryInputArchive& ar, memory_detail::PtrWrapper<std::shared_ptr<Item>&>& w) {
    loadTypedShared(ar, w);
}
inline void load(PortableBinaryInputArchive& ar, memory_detail::PtrWrapper<std::shared_ptr<Team>&>& w) {
    loadTypedShared(ar, w);
}
inline void load(PortableBinaryInputArchive& ar, memory_detail::PtrWrapper<std::shared_ptr<League>&>& w) {
    loadTypedShared(ar, w);
}
} // namespace cereal

template <class Archive> void serialize(Archive& ar, Player::Skill& s) {
    ar(s.skillName, s.exp, s.level);
}

template <class Archive> void serialize(Archive& ar, Player::Contract& c) {
    ar(c.team, c.perGame, c.perGoal);
}

template <class Archive> void serialize(Archive& ar, Player::Stats& s) {
    ar(s.season, s.goals, s.assists, s.teamName, s.leagueName);
}

template <class Archive> void serialize(Archive& ar, Item& i) {
    ar(i.itemName, i.desc, i.skillPoints, i.price, i.affectedSkill);
}

template <class Archive> void serialize(Archive& ar, Player& p) {
    ar(p.skills, p.contract, p.playerName, p.age, p.salary, p.energy, p.money, p.seasonStats, p.ownedItems);
}

template <class Archive> void serialize(Archive& ar, Team& t) {
    ar(t.teamName, t.difficulty, t.points, t.goalsFor, t.goalsAgainst, t.gamesPlayed, t.teamSpriteName);
}

template <class Archive> void serialize(Archive& ar, League::Match& m) {
    ar(m.day, m.team1, m.team2);
}

template <class Archive> void serialize(Archive& ar, League::Matches& m) {
    ar(m.day, m.matches);
}

template <class Archive> void serialize(Archive& ar, League& l) {
    ar(l.leagueName, l.teams, l.leagueDifficulty, l.perGame, l.perGoal, l.schedule, l.daysBetweenMatches);
}

template <class Archive> void serialize(Archive& ar, GameSave& g) {
    ar(g.player, g.leagues, g.year, g.day, g.season, g.currentLeague, g.currentTeam);
}

namespace formatV1 {
// The payload of a version-1 file (cereal portable binary of GameSave).
std::string encode(const GameSave& save);
// Reads a version-1 payload into a fresh graph. Throws std::exception on malformed input.
GameSave decode(std::string_view payload);
} // namespace formatV1
