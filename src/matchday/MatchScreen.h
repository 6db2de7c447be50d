#pragma once
#include "core/League.h"
#include "core/MatchEventBase.h"
#include "core/MatchModel.h"
#include "core/MatchScreenBase.h"
#include "engine/UI.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Game;
class PostGameScreen;

// The user's own match on screen: the view of its MatchModel (clock, chances, result) and the
// caller of the mini-game for the footballer's pass and shot. The model's timed steps run on
// the scene's clock.
class MatchScreen : public ComponentOf<MatchScreen, MatchScreenBase>, private MatchModel::View {
public:
    void wire(Wiring& w) const override;

    // The career the match is played in.
    Ref<Game> game;
    // The mini-game director; empty means the shared instance, MatchEventBase::ev().
    Ref<MatchEventBase> matchEvent;
    Ref<PostGameScreen> postGameScreen;
    Ref<Label> teamName1Text;
    Ref<Label> teamName2Text;
    Ref<Label> team1ScoreText;
    Ref<Label> team2ScoreText;
    Ref<Label> clockText;
    Ref<Label> messageText;
    // Over the commentary while a chance is in progress: whose attack it is.
    Ref<Label> attackText;
    // This match's side colours: each club in its kit's shirt colour (the same on the
    // mini-game's pitch), the fallbacks where a kit is unknown or both clubs wear the same.
    Color homeColor;
    Color awayColor;
    Color homeTextColor;
    Color awayTextColor;
    Color homeFallback;
    Color awayFallback;
    // The shirt colour of each kit, by kit name.
    std::map<std::string, Color> kitColors;
    // The two light and dark text colours a side's panel picks from, whichever reads better.
    Color lightText = Color::white();
    Color darkText = Color::hex(0x1A1A1A);
    // The scoreboard's kit bars and the tags that mark the user's club.
    Ref<Image> homeKitBar;
    Ref<Image> awayKitBar;
    Ref<GameObject> homeYoursTag;
    Ref<GameObject> awayYoursTag;
    static constexpr const char* kYourClub = "YOUR CLUB";
    // The badges of his goals and assists on their markers.
    static constexpr const char* kYourGoal = "YOUR GOAL";
    static constexpr const char* kYourAssist = "YOUR ASSIST";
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
    // At full time, above the continue control: his match in one card.
    Ref<GameObject> matchCard;
    Ref<Label> matchCardText;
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

    void showMessage(Color bgColor, Color txtColor, const std::string& message);

    // --- the end
    // The continue control: the results screen, then the interstitial.
    void showPostGame();
    // The card's text: his goals and assists with their minutes, the match's pay, its energy.
    std::string matchCardLines() const;

    // A match is on from playMatch until its results screen opens.
    bool matchOn() const { return matchOn_; }

    // What the runner's state and the tests read of the running match.
    struct Snapshot {
        int minute, second, speed, scoreTeam1, scoreTeam2;
        std::vector<int> scoringChangeMinutesT1, scoringChangeMinutesT2, playerChances;
        bool matchStarted, playingScoringChance, isAssist;
    };
    Snapshot snapshot() const;
    const MatchModel& model() const { return model_; }

    static constexpr float kNoDirectorSeconds = MatchModel::kNoDirectorSeconds;

private:
    MatchModel model_;
    bool matchOn_ = false;
    // The mini-game has the chance: its own goal has cheered already.
    bool handedOver_ = false;

    // --- what the model tells
    void line(MatchModel::Tone tone, const std::string& text) override;
    void goal(bool home, int minute, int scoreHome, int scoreAway, const std::string& text) override;
    void scores(int scoreHome, int scoreAway) override;
    void clock(int minute, int second) override;
    void handedOver() override;
    void handedBack() override;
    void whistle() override;
    void chanceMissed() override;

    // The two clubs' names, both scores 0 and the clock at 00:00.
    void showTeams(const League::Match& m);
    // The side colours of this match's clubs, the user's club marked.
    void colourSides(const League::Match& m);
    Color sideColor() const;
    Color sideTextColor() const;
    void markSpeed();
    // The attacking club's caption, from the model's chance in progress.
    void markAttack();
    // The model's hooks: its timed steps on the scene's clock, its hand-overs to the director.
    void hookModel();
    // The ad handler's interstitial after a match.
    void requestInterstitial();
};
