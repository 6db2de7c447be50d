#pragma once
// How the career records go through cereal. Field order is the file layout: append new
// fields at the end and raise SaveLoad::kFormatVersion.
#include "core/Item.h"
#include "core/League.h"
#include "core/Player.h"
#include "core/Team.h"
#include "save/SaveLoad.h"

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

// The input of the decode that is running. Every element takes at least one byte, so a length
// field larger than what is left cannot be genuine; refusing it before cereal resizes a
// container keeps a hostile file from allocating without bound.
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
// Preferred over cereal's own template for the size tags of portable binary input.
inline void serialize(PortableBinaryInputArchive& ar, SizeTag<size_type&>& t) {
    ar(t.size);
    if (LoadBudget::source() && t.size > LoadBudget::source()->left())
        throw Exception("length beyond the data");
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
