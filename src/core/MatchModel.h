#pragma once
#include "core/GameSave.h"
#include "core/League.h"
#include "core/MatchEventBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The user's own match without a screen: the clock from 00:00 to 90:00, each club's chance
// minutes drawn from the clubs' difficulties, the footballer's shooting minutes, every chance's
// decisions and commentary lines, and the final whistle with its result, pay and energy.
// It is stepped by the frame's time and draws from the engine's Random, in one fixed order:
// a replay with the same draws is the same match. A view is told what to show; the timed
// steps run on the view's clock (the scene's) or, without one, on the model's own (advance).
class MatchModel {
public:
    // --- the numbers of the rules, for the code and for every text that quotes them
    static constexpr int kMinutes = 90;
    static constexpr int kSecondsPerMinute = 60;
    // Chances fall in minutes 1 to 89: never at the kick-off or on the final whistle.
    static constexpr int kFirstChanceMinute = 1;
    static constexpr int kLastChanceMinute = kMinutes - 1;
    // A club's chances between equal clubs: [7, 12), so 7 to 11.
    static constexpr int kEvenChancesFrom = 7;
    static constexpr int kEvenChancesBelow = 12;
    // Between unequal clubs the counts move around 10 by the gap c: [c - 3, c + 3) off the
    // weaker club's, [c - 3, c) onto the stronger club's.
    static constexpr int kChancesCentre = 10;
    static constexpr int kChancesSpread = 3;
    static constexpr int kMinChances = 3;
    // Below this energy the footballer is spent: his speed counts for nothing.
    static constexpr float kSpentBelow = 50;
    // The share of his club's chances the footballer shoots himself: his speed quotient less
    // this offset, times the chances (at least one), by the ground of his club.
    static constexpr float kHomeShotOffset = 0.8f;
    static constexpr float kAwayShotOffset = 0.5f;
    // Clock speeds in match seconds per step; the fastest control is captioned "6x".
    static constexpr int kPaused = 0;
    static constexpr int kSpeed1 = 1;
    static constexpr int kSpeed2 = 2;
    static constexpr int kSpeed3 = 6;
    // Real seconds from the set-up to the first clock step.
    static constexpr float kFirstStepSeconds = 0.1f;
    // The pauses of a chance in real seconds: after the first line, after the second, and how
    // long the last line stays.
    static constexpr float kFirstLineFrom = 3, kFirstLineTo = 5;
    static constexpr float kSecondLineFrom = 1.5f, kSecondLineTo = 5;
    static constexpr float kLineStays = 3;
    // An attack goes on, and a chance is converted, above this draw of [0, 1].
    static constexpr float kEvenDraw = 0.5f;
    // The footballer's club passes to him in 65 of 100 attacks: a draw of [0, 100) at most 64.
    static constexpr int kPassDrawOf = 100;
    static constexpr int kPassDrawAtMost = 64;
    // The energy a match costs: (1 - q) * 70, q = (Stamina level - 22) / 154 in whole numbers.
    static constexpr float kEnergyPerGame = 70;
    static constexpr int kStaminaBase = 22;
    static constexpr int kStaminaStep = 154;
    // Without a mini-game director a hand-over fails after the time a real event takes.
    static constexpr float kNoDirectorSeconds = 2;

    // The texts of the match.
    static constexpr const char* kAboutToStart = "Match is about to start";
    static constexpr const char* kScored = " scored!! ";
    // Told once the clock starts, in the kick-off line's place.
    static constexpr const char* kUnderWay = "Kick-off! The match is under way";

    // The commentary a chance picks its lines from (set where the screen is laid out).
    struct Commentary {
        std::vector<std::string> attack1, attack2, score, miss;
    };
    // The footballer's own part in a goal.
    enum class Part { None, Goal, Assist };
    // After a goal line of his: "Goal by " or "Assist by " and his name.
    static constexpr const char* kGoalBy = " Goal by ";
    static constexpr const char* kAssistBy = " Assist by ";

    // How a line is coloured: the attacking side's colours, a goal's, or the plain ones.
    enum class Tone { Side, Goal, Plain };

    // What the model tells the one who shows it. Every call comes in the order of the match.
    class View {
    public:
        virtual ~View() = default;
        virtual void line(Tone tone, const std::string& text) = 0;
        // A goal: the timeline marker (minute and the score after it) and the goal line.
        virtual void goal(bool home, int minute, int scoreHome, int scoreAway, const std::string& text) = 0;
        virtual void scores(int scoreHome, int scoreAway) = 0;
        virtual void clock(int minute, int second) = 0;
        // The chance goes to the mini-game, and comes back from it.
        virtual void handedOver() = 0;
        virtual void handedBack() = 0;
        // The final whistle: the clock controls give way to the continue control.
        virtual void whistle() = 0;
        // A chance that came to nothing (after its line).
        virtual void chanceMissed() {}
    };

    // Runs `step` once after `seconds` of the view's time.
    using Later = std::function<void(float seconds, std::function<void()> step)>;
    // Plays one pass or shot in the mini-game and answers once; false when there is none.
    using HandOver =
        std::function<bool(MatchEventBase::Type type, std::shared_ptr<Team> myTeam,
                           std::shared_ptr<Team> opponentTeam, std::function<void(bool)> answer)>;

    Commentary commentary;
    View* view = nullptr;
    // Empty: the timed steps wait in the model and advance() runs them.
    Later later;
    // Empty, or answering false: the event counts as failed after kNoDirectorSeconds.
    HandOver handOver;
    // Real seconds between two clock steps.
    float secondsPerStep = 1;
    float energyPerGame = kEnergyPerGame;

    // Sets `match` up for the career's footballer and draws its chances. The speed stays.
    void setUp(League::Match match, GameSave& career);
    // Starts the clock at `speed`; after the final whistle nothing moves again.
    void start(int speed);
    // Changes the speed only; a clock not started stays so.
    void setSpeed(int speed) { speed_ = speed; }
    // The clock step of one frame of `dt` real seconds.
    void step(float dt);
    // Without a view's clock: the clock step, then the timed steps that fall due.
    void advance(float dt);
    // While the clock runs (paused, only for a chance still due at this minute).
    bool wantsFrames() const;

    // --- the rules on their own
    // The Speed level that decides the shooting minutes: none when spent.
    static int shootingSpeed(int speedLevel, float energy);
    // The energy a match takes from a footballer of this Stamina level: 70 below level 176,
    // none from there on (never a gain).
    static int energyCost(int staminaLevel, float perGame);

    // --- what it stands at
    const League::Match& match() const { return match_; }
    int minute() const { return minute_; }
    int second() const { return second_; }
    int speed() const { return speed_; }
    int scoreHome() const { return scoreHome_; }
    int scoreAway() const { return scoreAway_; }
    bool started() const { return started_; }
    bool over() const { return over_; }
    bool playingChance() const { return playingChance_; }
    bool isAssist() const { return isAssist_; }
    // His part in the goal being told (during View::goal); None otherwise.
    Part goalPart() const { return goalPart_; }
    // The minutes of his goals and assists in this match.
    const std::vector<int>& playerGoalMinutes() const { return playerGoals_; }
    const std::vector<int>& playerAssistMinutes() const { return playerAssists_; }
    // The energy the final whistle takes from him (known at View::whistle, taken just after).
    int energyTaken() const { return energyTaken_; }
    // His passes and shots in this match, as the chances came out (the mini-game's answer, or a
    // failure where no mini-game could be played).
    int passesTried() const { return passes_; }
    int passesCompleted() const { return passesCompleted_; }
    int shotsTaken() const { return shots_; }
    int shotsScored() const { return shotsScored_; }
    bool homeAttacks() const { return attackingTeam_ == match_.team1; }
    // The club whose chance is in progress; none between chances.
    const Team* attackingClub() const { return playingChance_ ? attackingTeam_.get() : nullptr; }
    const std::vector<int>& chanceMinutesHome() const { return chancesHome_; }
    const std::vector<int>& chanceMinutesAway() const { return chancesAway_; }
    const std::vector<int>& playerChances() const { return playerChances_; }
    // Timed steps waiting on the model's own clock.
    bool stepsPending() const { return !pending_.empty(); }

private:
    League::Match match_;
    GameSave* career_ = nullptr;
    int minute_ = 0;
    int second_ = 0;
    float secondTimer_ = 0;
    int speed_ = kPaused;
    bool started_ = false;
    bool over_ = false;
    int scoreHome_ = 0;
    int scoreAway_ = 0;
    bool playingChance_ = false;
    bool isAssist_ = false;
    Part goalPart_ = Part::None;
    std::vector<int> playerGoals_;
    std::vector<int> playerAssists_;
    int energyTaken_ = 0;
    int passes_ = 0, passesCompleted_ = 0, shots_ = 0, shotsScored_ = 0;
    // His money at the kick-off: the match's pay is what it grew by.
    int moneyAtStart_ = 0;
    std::vector<int> chancesHome_;
    std::vector<int> chancesAway_;
    std::vector<int> playerChances_;
    std::shared_ptr<Team> attackingTeam_;
    // Counts the matches: a timed step of an earlier match does not reach a later one.
    int matchNo_ = 0;

    struct Pending {
        float at;
        long seq;
        std::function<void()> step;
    };
    std::vector<Pending> pending_;
    float time_ = 0;
    long seq_ = 0;
    // Counts the lines told: a clearing empties only the line it was set for, never a newer one.
    long lineNo_ = 0;

    void drawChanceMinutes();
    void drawPlayerChances();
    bool usersClubAttacks() const;
    bool isPlayerMinute() const;
    Player& player() const;
    const std::string& pick(const std::vector<std::string>& lines) const;
    void after(float seconds, std::function<void(MatchModel&)> next);
    void tell(Tone tone, const std::string& text);

    void startChance(std::shared_ptr<Team> team);
    void secondStep();
    void thirdStep();
    void clearLine(float seconds);
    void missedChance();
    void scoreGoal(Part part = Part::None);
    void tellGoal(Part part = Part::None);
    void handOverEvent(MatchEventBase::Type type);
    void passCompleted(bool success);
    void shotCompleted(bool success);
    void endMatch();
    // The match into his log and the season's totals.
    void recordMatch(Player& p);
};
