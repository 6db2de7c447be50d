/*
 * Turns a career into the compact payload and back through one set of describe templates, run with
 * a Writer by encode and with a Reader by decode. The order of the io calls is the byte layout, so
 * swapping two lines breaks existing files. The career's own describe drives the others, and
 * shared clubs and items travel as table indexes, so they are single objects again after reading.
 * Header, checksum and range checks belong to SaveLoad.
 */
#include "save/CompactFormat.h"

#include "core/Item.h"
#include "save/CompactIO.h"
#include "save/SaveLimits.h"

#include <algorithm>
#include <map>

// The one field of a record that is not public.
struct LeagueFile {
    // Hands out a reference, because the reader stores through the same call the writer reads
    // from.
    static int& daysBetweenMatches(League& l) { return l.daysBetweenMatches; }
};

namespace compactFormat {
namespace {
using namespace saveLimits;
using codec::FormatError;
using codec::Reader;
using codec::Writer;

// --- the records ------------------------------------------------------------------------------
// The smallest encoding of each, for the reader's bound on list lengths.
constexpr std::size_t kClubBytes = 7, kItemBytes = 5, kLeagueBytes = 7, kStatsBytes = 5, kSkillBytes = 4,
                      kMatchDayBytes = 2, kFixtureBytes = 2, kRefBytes = 1, kMatchRecordBytes = 13;

template <class IO> void describe(IO& io, Team& t) {
    io(2, t.teamName);
    io(2, t.difficulty);
    io(2, t.points);
    io(2, t.goalsFor);
    io(2, t.goalsAgainst);
    io(2, t.gamesPlayed);
    io(2, t.teamSpriteName);
}

template <class IO> void describe(IO& io, Item& i) {
    io(2, i.itemName);
    io(2, i.desc);
    io(2, i.skillPoints);
    io(2, i.price);
    io(2, i.affectedSkill);
}

template <class IO> void describe(IO& io, League& l) {
    io(2, l.leagueName);
    io.list(2, l.teams, kRefBytes, kMaxClubsPerLeague, [&](std::shared_ptr<Team>& t) { io.club(2, t); });
    io(2, l.leagueDifficulty);
    io(2, l.perGame);
    io(2, l.perGoal);
    // A fixture's day is its match day's; every ordered pair of clubs meets once at most.
    std::size_t fixturesLeft = kMaxFixturesPerLeague;
    io.list(2, l.schedule, kMatchDayBytes, kMaxMatchDays, [&](League::Matches& md) {
        io(2, md.day);
        // The reader's cap shrinks as days are read: with 3 fixtures left, a day claiming 4 is
        // refused before its list is allocated. The writer ignores both bounds.
        io.list(2, md.matches, kFixtureBytes, std::min<std::size_t>(kMaxFixturesPerDay, fixturesLeft),
                [&](League::Match& m) {
                    // The day is not stored per fixture, so md.day has to be read before this
                    // list.
                    if constexpr (IO::reading) m.day = md.day;
                    io.club(2, m.team1);
                    io.club(2, m.team2);
                });
        // The min keeps the unsigned count from wrapping below zero when writing, where no cap was
        // applied.
        fixturesLeft -= std::min(fixturesLeft, md.matches.size());
    });
    io(2, LeagueFile::daysBetweenMatches(l));
}

// kStatsBytes counts only the five version 2 fields. Raising it for the later ones could refuse
// genuine version 2 files.
template <class IO> void describe(IO& io, Player::Stats& s) {
    io(2, s.season);
    io(2, s.goals);
    io(2, s.assists);
    io(2, s.teamName);
    io(2, s.leagueName);
    io(3, s.apps);
    io(3, s.shots);
    io(3, s.shotsScored);
    io(3, s.passes);
    io(3, s.passesCompleted);
    io(3, s.place);
    io(3, s.ranking);
}

// By the opponent's name, as he met it: a club's name never changes, and it reads on its own.
template <class IO> void describe(IO& io, Player::MatchRecord& m) {
    io(3, m.day);
    io(3, m.opponent);
    io(3, m.home);
    io(3, m.scoreFor);
    io(3, m.scoreAgainst);
    io(3, m.goals);
    io(3, m.assists);
    io(3, m.shots);
    io(3, m.shotsScored);
    io(3, m.passes);
    io(3, m.passesCompleted);
    io(3, m.pay);
    io(3, m.place);
}

template <class IO> void describe(IO& io, Player& p) {
    io.map(2, p.skills, kSkillBytes, 64, [&](Player::SkillName& key, Player::Skill& s) {
        io(2, key);
        io(2, s.skillName);
        io(2, s.exp);
        io(2, s.level);
    });
    // A contract without a club is written as 0 and comes back null.
    io.club(2, p.contract.team);
    io(2, p.contract.perGame);
    io(2, p.contract.perGoal);
    io(2, p.playerName);
    io(2, p.age);
    io(2, p.salary);
    io(2, p.energy);
    io(2, p.money);
    io.list(2, p.seasonStats, kStatsBytes, kMaxSeasons,
            [&](std::shared_ptr<Player::Stats>& s) { describe(io, io.obj(s)); });
    io.list(2, p.ownedItems, kRefBytes, kMaxItems, [&](std::shared_ptr<Item>& i) { io.item(2, i); });
    io.list(3, p.matchLog, kMatchRecordBytes, kMaxMatchDays,
            [&](Player::MatchRecord& m) { describe(io, m); });
}

// Clubs and items first, in tables, so that every reference after them can be resolved.
template <class IO> void describe(IO& io, GameSave& s) {
    // The writer filled both tables in its constructor; the reader fills them here. The third club
    // is referred to as 3, since 0 means none.
    io.list(2, io.clubTable(), kClubBytes, std::size_t(kMaxLeagues) * kMaxClubsPerLeague,
            [&](std::shared_ptr<Team>& t) { describe(io, io.obj(t)); });
    io.list(2, io.itemTable(), kItemBytes, kMaxItems,
            [&](std::shared_ptr<Item>& i) { describe(io, io.obj(i)); });
    // Has to precede currentLeague, which the reader looks up in this very list.
    io.list(2, s.leagues, kLeagueBytes, kMaxLeagues,
            [&](std::shared_ptr<League>& l) { describe(io, io.obj(l)); });
    describe(io, io.obj(s.player));
    io(2, s.year);
    io(2, s.day);
    io(2, s.season);
    io.league(2, s.currentLeague);
    io.club(2, s.currentTeam);
}
} // namespace

std::string encode(const GameSave& save) {
    Writer w(save);
    describe(w, const_cast<GameSave&>(save)); // describe() serves both directions; the writer only reads
    // out is a member, so without the move the whole payload would be copied.
    return std::move(w.out);
}

// Checks structure only: numbers and enumerations may still be out of range until
// SaveLoad::validate has seen them.
GameSave decode(std::string_view payload, std::uint32_t version) {
    if (version < kFirstVersion || version > kNewestVersion) throw FormatError("not a compact version");
    GameSave save;
    Reader r(payload, version, save);
    describe(r, save);
    if (r.left() != 0) throw FormatError("trailing bytes after the career");
    return save;
}

} // namespace compactFormat
