#pragma once
#include "core/League.h"
#include "core/MatchEventBase.h"
#include "core/MatchScreenBase.h"
#include "engine/UI.h"

#include <memory>
#include <string>
#include <vector>

class PostGameScreen;

// The user's own match: a clock from 00:00 to 90:00 at the chosen speed, each club's chance
// minutes drawn from the clubs' difficulties, every chance told as timed commentary lines,
// the footballer's pass and shot handed to the mini-game, and the final whistle.
// Everything runs on the frame clock (update) and the scene's timed sequences.
class MatchScreen : public ComponentOf<MatchScreen, MatchScreenBase> {
public:
    void wire(Wiring& w) const override;

    // The mini-game director; empty means the shared instance, MatchEventBase::ev().
    Ref<MatchEventBase> matchEvent;
    Ref<PostGameScreen> postGameScreen;
    Ref<Label> teamName1Text;
    Ref<Label> teamName2Text;
    Ref<Label> team1ScoreText;
    Ref<Label> team2ScoreText;
    Ref<Label> clockText;
    Ref<Label> messageText;
    Color homeColor;
    Color awayColor;
    Color homeTextColor;
    Color awayTextColor;
    Ref<GameObject> eventHolder;
    // A marker: an EventPanel with a child label "Text".
    Ref<GameObject> eventPanelTemplate;
    std::vector<std::string> attackStrings1;
    std::vector<std::string> attackStrings2;
    std::vector<std::string> scoreStrings;
    std::vector<std::string> missStrings;
    Color standardMsgBgColor;
    Color standardMsgTxtColor;
    Color goalMsgBgColor;
    Color goalMsgTxtColor;
    // The clock controls: "pause", "speed1x", "speed2x", "speed3x" and the kick-off "setSpeed".
    Ref<GameObject> buttons;
    Ref<GameObject> continueButton;
    std::vector<Ref<Image>> messagePanelImages;
    // Real seconds between two clock steps.
    float timePerSecond = 1;

    // The look of the speed controls: the chosen one stands out.
    Color speedChosenColor;
    Color speedChosenTextColor;
    Color speedOtherColor;
    Color speedOtherEdgeColor;
    Color speedOtherTextColor;

    // --- the clock
    void playMatch(League::Match match) override;
    // Visible and responsive; the content stays as it is.
    void Show() override;
    void generateView() override;
    void setSpeed(int speed);
    // The kick-off control: the clock starts at the speed chosen last, 1 when none was.
    void kickOff();
    void pause();
    void speed1x();
    void speed2x();
    void speed3x();
    void update(float dt) override;
    // While the clock runs (paused, only for a chance still due at this minute).
    bool wantsFrames() const override;
    // A match only goes forward.
    bool onBack() override { return false; }

    // --- the chances
    void playScoringChance(std::shared_ptr<Team> team);
    void showAtkMsg1();
    void showAtkMsg2(float delay);
    void doScoringChance(float delay);
    void clearMessage(float delay);
    void missedChance();
    void scoreGoal();
    void endScoringChance();
    void doPlayerPass();
    void doPlayerShot();
    void playerPassCompleted(bool success);
    void playerShotCompleted(bool success);
    void showMessage(Color bgColor, Color txtColor, const std::string& message);

    // --- the end
    void endMatch();
    // The continue control: the results screen, then the interstitial.
    void showPostGame();

    // A match is on from playMatch until its results screen opens.
    bool matchOn() const { return matchOn_; }

    // What the runner's state and the tests read of the running match.
    struct Snapshot {
        int minute, second, speed, scoreTeam1, scoreTeam2;
        std::vector<int> scoringChangeMinutesT1, scoringChangeMinutesT2, playerChances;
        bool matchStarted, playingScoringChance, isAssist;
    };
    Snapshot snapshot() const;

    // The energy a match takes from a footballer of this Stamina level: 70 below level 176,
    // none from there on (never a gain).
    static int matchEnergyCost(int staminaLevel, float energyPerGame);
    // Without a mini-game director a hand-over fails after the time a real event takes.
    static constexpr float kNoDirectorSeconds = 2;

private:
    int minute = 0;
    int second = 0;
    bool isAssist = false;
    League::Match match;
    float secondTimer = 0;
    int speed = 0;
    bool matchStarted = false;
    int scoreTeam1 = 0;
    int scoreTeam2 = 0;
    bool playingScoringChance = false;
    std::vector<int> scoringChangeMinutesT1;
    std::vector<int> scoringChangeMinutesT2;
    std::vector<int> playerChances;
    std::shared_ptr<Team> attackingTeam;
    float energyPerGame = 70;

    bool matchOn_ = false;
    bool over_ = false;
    // Counts the matches: a timed step of an earlier match does not reach a later one.
    int matchNo_ = 0;

    void drawChanceMinutes();
    void drawPlayerChances();
    bool isPlayerMinute() const;
    bool homeAttacks() const;
    Color sideColor() const;
    Color sideTextColor() const;
    const std::string& pick(const std::vector<std::string>& lines) const;
    // Runs `step` once after `delay` seconds, unless another match has begun meanwhile.
    void later(float delay, void (*step)(MatchScreen&));
    // The marker and the goal line for the score as it stands.
    void showGoal();
    void showScores();
    void markSpeed();
    void handOver(MatchEventBase::Type type, void (MatchScreen::*done)(bool));
    // The ad handler's interstitial after a match.
    void requestInterstitial();
};
