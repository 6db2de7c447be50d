#pragma once
// The real main scene on a match day, with the match screen reached the way the table's
// "Play game" reaches it, and the generator replaced by a script where a test needs the
// chance paths exact.
#include "screens/CareerScreensFixture.h"

#include "core/MatchEventBase.h"
#include "engine/Random.h"
#include "matchday/MatchScreen.h"
#include "matchday/PostGameScreen.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

// A mini-game director that answers when the test says so.
class FakeDirector : public ComponentOf<FakeDirector, MatchEventBase> {
public:
    struct Call {
        Type type;
        std::shared_ptr<Team> myTeam, opponentTeam;
    };
    void awake() override { SharedInstance<MatchEventBase>::claim(this); }
    void startMatchEvent(Type type, std::shared_ptr<Team> myTeam, std::shared_ptr<Team> opponentTeam,
                         std::function<void(bool)> callback) override {
        calls.push_back({type, std::move(myTeam), std::move(opponentTeam)});
        pending = std::move(callback);
    }
    void answer(bool success) {
        ASSERT_TRUE(pending) << "no event is running";
        auto cb = std::move(pending);
        pending = nullptr;
        cb(success);
    }
    std::vector<Call> calls;
    std::function<void(bool)> pending;
};

// The draws of one chance, in the order the chance takes them. Lines are always the first of
// their list and every pause the shortest, so a chance takes a known time.
namespace draws {
inline std::vector<double> firstLine() {
    return {0, 3}; // attack line, pause before the second step
}
inline std::vector<double> join(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> out;
    for (auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
// The attack dies out at the second step.
inline std::vector<double> fizzle() {
    return join({firstLine(), {0.0}});
}
// The attack goes on; for the user's club the pass draw follows (99: no pass).
inline std::vector<double> goesOn(bool usersClub) {
    return usersClub ? std::vector<double>{1.0, 99} : std::vector<double>{1.0};
}
// Second line and its pause, then the conversion draw.
inline std::vector<double> thirdStep(double conversion) {
    return {0, 1.5, conversion};
}
inline std::vector<double> goal(bool usersClub) {
    return join({firstLine(), goesOn(usersClub), thirdStep(1.0), {0}}); // goal line
}
inline std::vector<double> miss(bool usersClub) {
    return join({firstLine(), goesOn(usersClub), thirdStep(0.0), {0}}); // miss line
}
} // namespace draws

// How a chance of the plan below ends.
enum class Ending { Fizzle, Goal, Miss, ShotWithoutDirector };

// The chance minutes of a match, by club, and the footballer's shooting minute.
struct Plan {
    std::vector<int> user = {10, 20, 30, 40, 50, 60, 70};
    std::vector<int> other = {15, 25, 35, 45, 55, 65, 75};
    int shooter = 70;
};

class MatchFixture : public CareerScreensFixture {
protected:
    void SetUp() override {
        CareerScreensFixture::SetUp();
        startCareer();
        walkToMatchDay();
        today = usersFixture();
        // Equal clubs: each gets 7 to 11 chances and no draws beyond the two counts.
        today.team1->difficulty = today.team2->difficulty = 20;
        // Slower than his club's difficulty: exactly one shooting minute.
        player().skills[Player::SkillName::Speed].level = 1;
        // The match on its own: the scene's mini-game gives way, so each test decides whether
        // a director answers (addDirector) or none does.
        if (GameObject* real = d->find("MatchEvent")) real->destroy();
        d->frames(1);
    }
    void TearDown() override {
        if (previous) Random::install(std::move(previous));
        CareerScreensFixture::TearDown();
    }

    League::Match usersFixture() {
        for (const auto& m : game().currentLeague->getTodaysMatches().matches)
            if (m.team1 == game().currentTeam || m.team2 == game().currentTeam) return m;
        ADD_FAILURE() << "no fixture today";
        return {};
    }
    // A fixture of today with the user's club at home, against today's opponent.
    League::Match homeFixture() {
        auto other = today.team1 == game().currentTeam ? today.team2 : today.team1;
        return League::Match(game().day, game().currentTeam, other);
    }

    ScriptedRandom& script(bool strict = true) {
        auto r = std::make_unique<ScriptedRandom>(strict);
        ScriptedRandom* raw = r.get();
        auto old = Random::install(std::move(r));
        if (!previous) previous = std::move(old);
        return *raw;
    }

    // The draws of playMatch for equal clubs: both counts, every minute in the order given
    // (home first), then the footballer's minutes picked from his club's list.
    static std::vector<double> setUpDraws(const std::vector<int>& home, const std::vector<int>& away,
                                          const std::vector<int>& usersList,
                                          const std::vector<int>& shooter) {
        std::vector<double> out = {double(home.size()), double(away.size())};
        std::vector<int> pool;
        for (int m = 1; m <= 89; ++m)
            pool.push_back(m);
        for (const auto* list : {&home, &away})
            for (int minute : *list) {
                auto it = std::find(pool.begin(), pool.end(), minute);
                EXPECT_NE(it, pool.end()) << minute;
                out.push_back(double(it - pool.begin()));
                pool.erase(it);
            }
        std::vector<int> copy = usersList;
        for (int minute : shooter) {
            auto it = std::find(copy.begin(), copy.end(), minute);
            EXPECT_NE(it, copy.end()) << minute;
            out.push_back(double(it - copy.begin()));
            copy.erase(it);
        }
        return out;
    }

    // Every draw of a match of `m` by the plan: the set-up, then each chance in minute order
    // ending as `endings` says (a fizzle where it says nothing; the shooter's minute always
    // reaches his shot, which fails without a director).
    std::vector<double> wholeMatch(const League::Match& m, const Plan& plan,
                                   std::map<int, Ending> endings = {}) {
        const bool home = m.team1 == game().currentTeam;
        const auto& homeList = home ? plan.user : plan.other;
        const auto& awayList = home ? plan.other : plan.user;
        std::vector<double> out = setUpDraws(homeList, awayList, plan.user, {plan.shooter});
        std::vector<std::pair<int, bool>> chances; // minute, the user's club
        for (int minute : plan.user)
            chances.push_back({minute, true});
        for (int minute : plan.other)
            chances.push_back({minute, false});
        std::sort(chances.begin(), chances.end());
        for (auto [minute, users] : chances) {
            Ending e = minute == plan.shooter  ? Ending::ShotWithoutDirector
                       : endings.count(minute) ? endings[minute]
                                               : Ending::Fizzle;
            std::vector<double> more;
            switch (e) {
            case Ending::Fizzle:
                more = draws::fizzle();
                break;
            case Ending::Goal:
                more = draws::goal(users);
                break;
            case Ending::Miss:
                more = draws::miss(users);
                break;
            case Ending::ShotWithoutDirector:
                more = draws::join({draws::firstLine(), {0.0, 99}, draws::thirdStep(0.0)});
                break;
            }
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }

    void push(ScriptedRandom& r, const std::vector<double>& vs) {
        for (double v : vs)
            r.push(v);
    }

    // Plays `m` from the main screen of the match day, as "Play game" does.
    void play(const League::Match& m) {
        game().mainScreen->Hide();
        match().playMatch(m);
    }

    // Runs frames until `done` holds; false after `seconds` of game time.
    bool runUntil(const std::function<bool()>& done, float seconds = 300) {
        for (int i = 0; i < int(seconds * 30); ++i) {
            if (done()) return true;
            d->frames(1);
        }
        return done();
    }
    // Until the clock waits for a chance in `minute`.
    bool untilChanceAt(int minute) {
        return runUntil([&] {
            auto s = match().snapshot();
            return s.playingScoringChance && s.minute == minute;
        });
    }
    bool untilChanceEnds() {
        return runUntil([&] { return !match().snapshot().playingScoringChance; });
    }

    FakeDirector& addDirector() { return *d->scene()->add("MatchEvent")->addComponent<FakeDirector>(); }

    MatchScreen& match() { return *d->find("MatchScreen")->getComponent<MatchScreen>(); }
    std::string line() { return match().messageText->text; }

    League::Match today;
    std::unique_ptr<Random> previous;
};
