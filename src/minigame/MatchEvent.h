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

    void startMatchEvent(Type type, std::shared_ptr<Team> myTeam, std::shared_ptr<Team> opponentTeam,
                         std::function<void(bool)> callback) override;
    void startPassEvent();
    void startShootEvent();

    void ballRolling();
    void goalScored();
    void passCompleted();
    void lostBall();
    void stopPlayers();
    void endEvent(bool success);
    void doEndEvent(bool success);

    void addCurrentShootPositions();
    void addCurrentPassPositions();

    Animator* animator() const { return anim_; }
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
    bool takeOutcome();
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
};
