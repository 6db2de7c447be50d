/*
 * Plays the footballer's match as a chain of small steps driven by a clock. setUp draws both
 * clubs' chance minutes, then his share of his own club's. Once started, step moves the clock, and
 * a minute with a chance enters startChance, secondStep and thirdStep, spaced out through after().
 * playingChance_ holds the clock meanwhile, so every way out of that chain has to clear it. Passes
 * and shots leave through handOverEvent and return through passCompleted or shotCompleted. Draws
 * come from one shared generator, so adding, dropping or reordering one shifts those that follow.
 */
#include "core/MatchModel.h"

#include "core/CareerLimits.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <cstdlib>

namespace {
bool contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Takes out the first match only; a value that is not there leaves the list as it was.
void removeOne(std::vector<int>& v, int x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// Draws up to `count` entries of `pool` without replacement, in draw order.
void drawFrom(std::vector<int>& pool, int count, std::vector<int>& into) {
    Random& rnd = Random::get();
    // An empty pool ends the drawing: a huge gap in difficulty asks for more than it holds.
    for (int i = 0; i < count && !pool.empty(); ++i) {
        int at = rnd.range(0, static_cast<int>(pool.size()));
        into.push_back(pool[at]);
        pool.erase(pool.begin() + at);
    }
}

// A skill the footballer has no entry for counts at the level a new Skill starts with; find()
// keeps the lookup from adding an entry.
int skillLevel(const Player& p, Player::SkillName s) {
    auto it = p.skills.find(s);
    return it != p.skills.end() ? it->second.level : Player::Skill(s).level;
}
} // namespace

// --- the set-up ---------------------------------------------------------------------------

void MatchModel::setUp(League::Match m, GameSave& career) {
    career_ = &career;
    started_ = false;
    playingChance_ = false;
    over_ = false;
    minute_ = 0;
    second_ = 0;
    scoreHome_ = 0;
    scoreAway_ = 0;
    secondTimer_ = kFirstStepSeconds;
    match_ = std::move(m);
    // Steps still waiting from the previous match are not removed from pending_; the new number
    // makes them do nothing when they fall due.
    ++matchNo_;
    chancesHome_.clear();
    chancesAway_.clear();
    playerChances_.clear();
    playerGoals_.clear();
    playerAssists_.clear();
    energyTaken_ = 0;
    passes_ = passesCompleted_ = shots_ = shotsScored_ = 0;
    // Needs career_ set above, and must be read before the match can change his money, since
    // recordMatch takes the difference as the pay.
    moneyAtStart_ = player().money;
    // The order matters: the footballer's minutes are picked from the club minutes drawn here.
    drawChanceMinutes();
    drawPlayerChances();
}

void MatchModel::drawChanceMinutes() {
    Random& rnd = Random::get();
    const int d1 = match_.team1 ? match_.team1->difficulty : 0;
    const int d2 = match_.team2 ? match_.team2->difficulty : 0;
    const int c = std::abs(d1 - d2);
    // Both even counts are drawn whatever the clubs.
    int home = rnd.range(kEvenChancesFrom, kEvenChancesBelow);
    int away = rnd.range(kEvenChancesFrom, kEvenChancesBelow);
    // With difficulties 10 and 14 the gap is 4: the weaker home side gets 10 less 1 to 6, so 4 to
    // 9 chances, and the away side 10 plus 1 to 3, so 11 to 13. A gap of 1 still lets the weaker
    // side come out ahead: 7 to 12 against 8 to 10.
    if (d1 < d2) {
        home = kChancesCentre - rnd.range(c - kChancesSpread, c + kChancesSpread);
        away = kChancesCentre + rnd.range(c - kChancesSpread, c);
    } else if (d2 < d1) {
        away = kChancesCentre - rnd.range(c - kChancesSpread, c + kChancesSpread);
        home = kChancesCentre + rnd.range(c - kChancesSpread, c);
    }
    // A wide gap pushes the weaker side below zero: a gap of 20 gives 10 less 17 to 22, so -7 to
    // -12, raised here to 3.
    home = std::max(home, kMinChances);
    away = std::max(away, kMinChances);

    std::vector<int> pool;
    for (int minute = kFirstChanceMinute; minute <= kLastChanceMinute; ++minute)
        pool.push_back(minute);
    // Both clubs draw from the same pool, so no minute belongs to both, and step never has to
    // choose between two chances. The home side draws first and the away side from what is left.
    drawFrom(pool, home, chancesHome_);
    drawFrom(pool, away, chancesAway_);
}

int MatchModel::shootingSpeed(int speedLevel, float energy) {
    // Below the line the whole-number quotient is 0: the footballer is spent.
    if (energy < kSpentBelow) speedLevel *= static_cast<int>(energy) / static_cast<int>(kSpentBelow);
    return speedLevel;
}

// Picks which of his club's chance minutes end in his own shot. With speed 20, difficulty 10 and
// 10 chances the quotient is 2: away that is (2 - 0.5) * 10 = 15, which drawFrom caps at the 10
// there are.
void MatchModel::drawPlayerChances() {
    const Player& p = player();
    const int level = shootingSpeed(skillLevel(p, Player::SkillName::Speed), p.energy);
    const bool home = match_.team1 == career_->currentTeam;
    const std::shared_ptr<Team>& club = home ? match_.team1 : match_.team2;
    const int difficulty = club ? club->difficulty : 0;
    const std::vector<int>& source = home ? chancesHome_ : chancesAway_;
    const float offset = home ? kHomeShotOffset : kAwayShotOffset;
    // Whole-number division, so speed 19 against difficulty 10 counts as 1. A difficulty of 0
    // gives 0 instead of dividing by it.
    const int q = difficulty == 0 ? 0 : level / difficulty;
    // Single precision on purpose: (1 - 0.8f) * 10 is just below 2 and truncates to 1.
    const float kf = (static_cast<float>(q) - offset) * static_cast<float>(source.size());
    // A quotient of 0 makes kf negative; he still gets one shot as long as his club has a chance
    // at all.
    const int k = std::max(static_cast<int>(kf), 1);

    // Drawn from a copy because drawFrom empties what it draws from, and the club must keep these
    // minutes for step to start the chances.
    std::vector<int> copy = source;
    drawFrom(copy, k, playerChances_);
}

Player& MatchModel::player() const {
    return *career_->player;
}

// --- the clock ----------------------------------------------------------------------------

void MatchModel::start(int speed) {
    // The final whistle is final: a clock past 90 would never stop.
    if (over_) return;
    // Calling start again during the match only changes the speed; the kick-off line is told once.
    const bool kickOff = !started_;
    started_ = true;
    speed_ = speed;
    if (kickOff) tell(Tone::Plain, kUnderWay);
}

void MatchModel::step(float dt) {
    if (!started_ || playingChance_) return;
    // At most one clock step per call: the timer is set afresh below, so a long frame is not
    // caught up.
    secondTimer_ -= dt;
    if (secondTimer_ > 0) return;

    second_ += speed_;
    if (second_ >= kSecondsPerMinute) {
        // The surplus carries over: second 58 at speed 6 becomes 64, then second 4 of the next
        // minute.
        second_ -= kSecondsPerMinute;
        ++minute_;
        if (minute_ == kMinutes) {
            second_ = 0;
            // No chance can follow the whistle in this same step, because chance minutes stop at
            // 89.
            endMatch();
        }
    }
    if (contains(chancesHome_, minute_)) {
        startChance(match_.team1);
        // Without the removal the same chance would start again on the next step within this
        // minute.
        removeOne(chancesHome_, minute_);
    } else if (contains(chancesAway_, minute_)) {
        startChance(match_.team2);
        removeOne(chancesAway_, minute_);
    }
    if (view) view->clock(minute_, second_);
    secondTimer_ = secondsPerStep;
}

void MatchModel::advance(float dt) {
    // The model's time runs on while a chance holds the clock; the chance's own timed steps depend
    // on that.
    time_ += dt;
    step(dt);
    // Due steps in the order they were started; those they start wait for a later call.
    std::vector<Pending> due;
    // Waiting steps stay in front and due ones go to the back. The small tolerance lets a step
    // count as due when summed frame times fall a hair short of it.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [this](const Pending& p) { return p.at > time_ + 1e-5f; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    // The due steps leave pending_ before any of them runs, because a running step may add to
    // pending_ through after().
    pending_.erase(split, pending_.end());
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
    for (auto& p : due)
        p.step();
}

bool MatchModel::wantsFrames() const {
    // False during a chance, even with timed steps waiting; stepsPending() tells about those.
    if (!started_ || playingChance_) return false;
    return speed_ != kPaused || contains(chancesHome_, minute_) || contains(chancesAway_, minute_);
}

void MatchModel::after(float seconds, std::function<void(MatchModel&)> next) {
    // The number is taken at scheduling time and compared when the step runs. The step also holds
    // a plain pointer to this model, so the model must outlive whatever clock `later` uses.
    const int no = matchNo_;
    auto run = [this, no, next = std::move(next)] {
        if (matchNo_ == no) next(*this);
    };
    if (later) {
        later(seconds, std::move(run));
        return;
    }
    pending_.push_back({time_ + std::max(0.0f, seconds), seq_++, std::move(run)});
}

// --- the chances --------------------------------------------------------------------------

bool MatchModel::usersClubAttacks() const {
    // Compares pointers, not names: the fixture must hold the very Team object the career calls
    // its current one.
    return attackingTeam_ == career_->currentTeam;
}

bool MatchModel::isPlayerMinute() const {
    // The minute is not taken out of the list, and the clock stands still during a chance, so
    // secondStep and thirdStep get the same answer.
    return contains(playerChances_, minute_);
}

const std::string& MatchModel::pick(const std::vector<std::string>& lines) const {
    static const std::string none;
    // An empty list takes no draw, so filling one changes the random sequence of the match.
    if (lines.empty()) return none;
    return lines[Random::get().range(0, static_cast<int>(lines.size()))];
}

void MatchModel::tell(Tone tone, const std::string& text) {
    // Counted with or without a view, so clearLine decides the same way in both cases.
    ++lineNo_;
    if (view) view->line(tone, text);
}

void MatchModel::startChance(std::shared_ptr<Team> team) {
    // Cleared for every chance, or a goal could be credited to a pass from an earlier one.
    isAssist_ = false;
    attackingTeam_ = std::move(team);
    playingChance_ = true;
    const std::string name = attackingTeam_ ? attackingTeam_->teamName : "";
    tell(Tone::Side, name + " " + pick(commentary.attack1));
    after(Random::get().range(kFirstLineFrom, kFirstLineTo), [](MatchModel& m) { m.secondStep(); });
}

void MatchModel::secondStep() {
    // The draw comes first, also in the footballer's own minutes.
    const bool goesOn = Random::get().value() > kEvenDraw || isPlayerMinute();
    if (!goesOn) {
        // An attack that fizzles out here is no miss: no miss line is told and chanceMissed is not
        // called.
        playingChance_ = false;
        clearLine(kLineStays);
        return;
    }
    // The pass draw is made only when his club attacks, and it is made before the energy is looked
    // at. The second attack line is left to passCompleted on this path.
    if (usersClubAttacks() && Random::get().range(0, kPassDrawOf) <= kPassDrawAtMost && player().energy > 0) {
        handOverEvent(MatchEventBase::Type::Pass);
        return;
    }
    tell(Tone::Side, pick(commentary.attack2));
    after(Random::get().range(kSecondLineFrom, kSecondLineTo), [](MatchModel& m) { m.thirdStep(); });
}

// Reached after the second line, with or without a pass before it. His own minutes always convert
// to a shot, whatever the draw.
void MatchModel::thirdStep() {
    const bool converted = Random::get().value() > kEvenDraw || isPlayerMinute();
    if (converted && usersClubAttacks()) {
        if (isPlayerMinute()) {
            handOverEvent(MatchEventBase::Type::Shoot);
            // Returns with the chance still open; shotCompleted ends it and sets the clearing.
            return;
        }
        if (isAssist_) {
            auto& stats = player().seasonStats;
            const int season = career_->season;
            // A season without a stats entry skips the season's count, while the assist still goes
            // into this match's list.
            if (season >= 0 && season < static_cast<int>(stats.size()) && stats[season])
                stats[season]->addAssist();
            playerAssists_.push_back(minute_);
        }
        scoreGoal(isAssist_ ? Part::Assist : Part::None);
    } else if (converted) {
        scoreGoal();
    } else {
        missedChance();
    }
    clearLine(kLineStays);
}

void MatchModel::clearLine(float seconds) {
    // A later line (the next chance's, the final whistle's) has the panel by then: it stays.
    const long no = lineNo_;
    after(seconds, [no](MatchModel& m) {
        if (m.lineNo_ == no) m.tell(Tone::Plain, "");
    });
}

void MatchModel::missedChance() {
    tell(Tone::Side, pick(commentary.miss));
    if (view) view->chanceMissed();
    playingChance_ = false;
}

void MatchModel::scoreGoal(Part part) {
    // The score moves before the line is told, because View::goal is given the score after the
    // goal.
    if (homeAttacks())
        ++scoreHome_;
    else
        ++scoreAway_;
    tellGoal(part);
    if (view) view->scores(scoreHome_, scoreAway_);
    playingChance_ = false;
}

void MatchModel::tellGoal(Part part) {
    const bool home = homeAttacks();
    const std::string& name = home ? match_.team1->teamName : match_.team2->teamName;
    std::string text = name + kScored + pick(commentary.score);
    if (part != Part::None) {
        const std::string& who = player().playerName;
        text += (part == Part::Goal ? kGoalBy : kAssistBy) + (who.empty() ? std::string("you") : who) + ".";
    }
    // Set only around the view's call, so goalPart() answers for exactly the goal being shown.
    goalPart_ = part;
    // The goal line is a line of its own: an older clearing leaves it.
    ++lineNo_;
    if (view) view->goal(home, minute_, scoreHome_, scoreAway_, text);
    goalPart_ = Part::None;
}

void MatchModel::handOverEvent(MatchEventBase::Type type) {
    const bool home = match_.team1 == career_->currentTeam;
    auto myTeam = home ? match_.team1 : match_.team2;
    auto opponentTeam = home ? match_.team2 : match_.team1;
    if (view) view->handedOver();
    const int no = matchNo_;
    auto answer = [this, no, type](bool success) {
        // An answer that arrives after another setUp belongs to an old match and is dropped.
        if (matchNo_ != no) return;
        if (type == MatchEventBase::Type::Pass)
            passCompleted(success);
        else
            shotCompleted(success);
    };
    // True means the mini-game will answer. A handler returning false must not call the answer as
    // well, or the event would count twice.
    if (handOver && handOver(type, myTeam, opponentTeam, answer)) return;
    // No mini-game here: the event is lost after the time a real one takes.
    Log::write(std::string("no match event director: the ") +
               (type == MatchEventBase::Type::Pass ? "pass" : "shot") + " counts as failed");
    if (type == MatchEventBase::Type::Pass)
        after(kNoDirectorSeconds, [](MatchModel& m) { m.passCompleted(false); });
    else
        after(kNoDirectorSeconds, [](MatchModel& m) { m.shotCompleted(false); });
}

// A failed pass does not end the attack: it goes on to thirdStep and may still score, just without
// an assist.
void MatchModel::passCompleted(bool success) {
    ++passes_;
    if (success) ++passesCompleted_;
    isAssist_ = success;
    if (view) view->handedBack();
    tell(Tone::Side, pick(commentary.attack2));
    after(Random::get().range(kSecondLineFrom, kSecondLineTo), [](MatchModel& m) { m.thirdStep(); });
}

void MatchModel::shotCompleted(bool success) {
    ++shots_;
    if (success) {
        ++shotsScored_;
        // His club's side is also the attacking side here, since thirdStep hands over a shot only
        // when his club attacks; tellGoal relies on the same.
        if (match_.team1 == career_->currentTeam)
            ++scoreHome_;
        else
            ++scoreAway_;
        player().scoredGoal();
        // Added before the goal is told, so a view reading playerGoalMinutes() during View::goal
        // finds this one included.
        playerGoals_.push_back(minute_);
        tellGoal(Part::Goal);
    }
    if (view) {
        view->handedBack();
        view->scores(scoreHome_, scoreAway_);
    }
    playingChance_ = false;
    // A failed shot tells no line of its own; this then clears the attack line still showing.
    clearLine(kLineStays);
}

// --- the end ------------------------------------------------------------------------------

int MatchModel::energyCost(int staminaLevel, float perGame) {
    const int e = static_cast<int>(perGame);
    // Levels 22 to 175 give 0 and the full cost; 176 gives 154 / 154 = 1 and no cost. A level
    // under 22 also gives 0, as the division truncates toward zero.
    const int q = (staminaLevel - kStaminaBase) / kStaminaStep;
    // From level 330 the formula turns negative; a match never gives energy.
    return std::max(0, (1 - q) * e);
}

void MatchModel::endMatch() {
    started_ = false;
    over_ = true;
    std::string text = "Match over, it's a draw";
    if (scoreHome_ > scoreAway_)
        text = "Match over, " + match_.team1->teamName + " wins!";
    else if (scoreAway_ > scoreHome_)
        text = "Match over, " + match_.team2->teamName + " wins!";
    tell(Tone::Plain, text);

    League::recordResult(*match_.team1, *match_.team2, scoreHome_, scoreAway_);
    Player& p = player();
    p.playedGame();
    // Comes after playedGame so that money added there is part of the recorded pay.
    recordMatch(p);
    const int cost = energyCost(skillLevel(p, Player::SkillName::Stamina), energyPerGame);
    // Energy never goes below empty: what is taken is at most what he has.
    energyTaken_ = static_cast<int>(std::min(static_cast<float>(cost), std::max(0.0f, p.energy)));
    if (view) view->whistle();
    p.takeEnergy(static_cast<float>(cost));
}

void MatchModel::recordMatch(Player& p) {
    const bool home = match_.team1 == career_->currentTeam;
    const std::shared_ptr<Team>& opponent = home ? match_.team2 : match_.team1;
    Player::MatchRecord r;
    r.day = career_->day;
    r.opponent = opponent ? opponent->teamName : std::string();
    r.home = home;
    // Told from his club's side: a 1-3 result with him playing away is stored as 3 for and 1
    // against.
    r.scoreFor = home ? scoreHome_ : scoreAway_;
    r.scoreAgainst = home ? scoreAway_ : scoreHome_;
    r.goals = static_cast<int>(playerGoals_.size());
    r.assists = static_cast<int>(playerAssists_.size());
    r.shots = shots_;
    r.shotsScored = shotsScored_;
    r.passes = passes_;
    r.passesCompleted = passesCompleted_;
    // What he was paid, per game and per goal, as it reached his money (which has its bounds).
    r.pay = static_cast<int>(static_cast<long long>(p.money) - moneyAtStart_);
    // The place comes once the day's other fixtures are in (Game::advanceDay).
    r.place = 0;
    auto& stats = p.seasonStats;
    const int season = career_->season;
    if (season >= 0 && season < static_cast<int>(stats.size()) && stats[season]) {
        Player::Stats& s = *stats[season];
        // Assists are not added here, because thirdStep has already booked each one. These totals
        // grow even when the match log below is full.
        careerLimits::addCount(s.apps, 1);
        careerLimits::addCount(s.shots, r.shots);
        careerLimits::addCount(s.shotsScored, r.shotsScored);
        careerLimits::addCount(s.passes, r.passes);
        careerLimits::addCount(s.passesCompleted, r.passesCompleted);
    }
    // No season has more match days than this; the file holds no more either.
    if (p.matchLog.size() < static_cast<std::size_t>(careerLimits::kMaxMatchDays))
        p.matchLog.push_back(std::move(r));
}
