#pragma once
#include "core/MatchEventBase.h"
#include "core/Team.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Game;

class Ball;
class FootballPlayer;

// The director of the pass and shot mini-game: sets one event up on its pitch from a random
// formation, hands the ball to the computer players at the launch, takes the event's first
// outcome, shows the result for 2 seconds and answers the caller once. Its object is switched
// off between events. One shared instance, MatchEvent::ev().
class MatchEvent : public ComponentOf<MatchEvent, MatchEventBase> {
public:
    void wire(Wiring& w) const override;
    // The career whose kits the sides wear.
    Ref<Game> game;
    // Type (Pass = 0, Shoot = 1) comes with MatchEventBase, as the match screen knows it.

    // One starting formation, authored with the scene.
    struct PositionLayout {
        bool hasGoalie = false; // the keeper's position is not the origin; informational
        Vec3 goaliePosition;
        std::vector<Vec3> opponentPositions;
        // Where the ball may start (one drawn at random); in a pass event the others get
        // team-mates.
        std::vector<Vec3> teamMatePositions;

        PositionLayout() = default;
        PositionLayout(Vec3 goaliePosition, std::vector<Vec3> opponentPositions,
                       std::vector<Vec3> teamMatePositions);
    };

    // Why an event ended, so the card can name it: a goal; the pass reached a team-mate; the
    // keeper or a defender won the ball; it went out off the keeper or a defender; it went
    // wide of the goal or out of play; it ran dead.
    enum class Outcome { None, Goal, Reached, Saved, Blocked, KeeperOut, DefenderOut, Wide, Out, Dead };
    // The words of the result card for one outcome of one kind of event.
    struct OutcomeText {
        Outcome outcome = Outcome::None;
        Type type = Type::Shoot;
        std::string title, line;
    };

    static MatchEvent* ev();

    Ref<FootballPlayer> goalie; // a permanent scene object, not a copy
    Ref<SpriteRenderer> player; // the user's footballer; only his kit changes here
    Ref<GameObject> ballTemplate;
    Ref<Ball> ball; // of the running event, or of the last one
    Ref<GameObject> playersHolder;
    Ref<GameObject> playerTemplate;
    Ref<GameObject> endOverlay; // a UI layer holding the three panels
    Color goalColor = Color::hex(0xFFC83D);
    Ref<GameObject> goalPanel, passPanel, missPanel;
    Ref<GameObject> shootField, passField;
    std::vector<PositionLayout> passPositionLayouts, shootPositionLayouts;
    // Markers the capture operations read while the scene is built.
    std::vector<Ref<GameObject>> opponentEditorObjs, teammateEditorObjs;
    std::vector<Ref<Image>> imagesToRecolorDuringGoal;
    std::function<void(bool)> callback;
    // Every computer player of the running event; in a shoot event the keeper comes first.
    std::vector<Ref<FootballPlayer>> players;
    std::shared_ptr<Team> myTeam, opponentTeam;
    bool playingGoalAnimation = false;
    // The shooting pitch's net (a sprite): a scored ball comes to rest in it, a lost one is
    // kept out of it.
    Ref<GameObject> goalNet;
    // What the result card says for each outcome (scene data); none found: the panel's own.
    std::vector<OutcomeText> outcomeTexts;

    void startMatchEvent(Type type, std::shared_ptr<Team> myTeam, std::shared_ptr<Team> opponentTeam,
                         std::function<void(bool)> callback) override;
    void startPassEvent();
    void startShootEvent();

    void ballRolling();
    void goalScored();
    void passCompleted();
    void lostBall();
    // A lost ball with its cause known; lostBall() works the cause out from where the ball is.
    void lostBall(Outcome why);
    // A defender's or the keeper's touch: the ball won (an outcome) or glanced off (noted, so
    // a ball that then goes out is named after the touch).
    void ballWon(FootballPlayer& by);
    void ballGlanced(FootballPlayer& by);
    void stopPlayers();
    void endEvent(bool success);
    void doEndEvent(bool success);

    void addCurrentShootPositions();
    void addCurrentPassPositions();

    Animator* animator() const { return anim_; }
    Type type() const { return type_; }
    Outcome outcome() const { return outcome_; }
    // Where the ball was when the outcome came (world units).
    Vec2 outcomeAt() const { return outcomeAt_; }
    // Counts the events started, so a view can tell a new outcome from one it has shown.
    int serial() const { return eventSerial_; }
    // The words for `why` in an event of kind `kind` (or of the other kind when that is all
    // there is); null when the scene data has none.
    const OutcomeText* textFor(Outcome why, Type kind) const;
    // Below this speed (world units per second) a ball that no player can reach any more is
    // lost: nothing else could end the event.
    static constexpr float kDeadBallSpeed = 0.5f;

    void awake() override;
    void update(float dt) override;

private:
    struct Kits {
        std::string mine, opponent;
    };
    Kits findKits() const;
    bool takeOutcome(Outcome why);
    Outcome outOfPlay() const;
    void settleBall(float dt);
    bool deadBall() const;
    void clearPlayers();
    FootballPlayer* spawnPlayer(Vec3 at, const std::string& kit);
    std::vector<Vec3> capture(const std::vector<Ref<GameObject>>& markers) const;

    Animator* anim_ = nullptr; // on our own object
    // Counts the events, so that an end sequence left over from an earlier event, or a
    // callback that starts the next event at once, never ends the new one.
    int eventSerial_ = 0;
    // The images' own colours, given back when the event ends.
    std::vector<Color> ownColors_;
    Type type_ = Type::Pass;
    Outcome outcome_ = Outcome::None;
    Vec2 outcomeAt_;
    Ref<FootballPlayer> winner_;    // who won the ball, to take it to him
    Ref<FootballPlayer> lastTouch_; // the last defender or keeper it glanced off
};
