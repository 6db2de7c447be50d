#pragma once
// "MiniGame": the career controller with the configured leagues and kits, the mini-game, and a
// practice menu that starts events on request, so tests and bots play passes and shots
// without a match around them.
#include "core/Team.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "minigame/MatchEvent.h"
#include "scenes/MatchEventLayout.h"

#include <memory>

class Game;

inline constexpr const char* kMiniGameScene = "MiniGame";

class MiniGameStarter : public ComponentOf<MiniGameStarter> {
public:
    // The opponent: the club at `opponentPlace` (0 the strongest) of league `opponentLeague`
    // (an index into the controller's leagues; -1 for the user's own league).
    int opponentLeague = -1;
    int opponentPlace = 5; // mid-table of twelve

    int passes = 0, passesCompleted = 0, shots = 0, goals = 0;
    int answers = 0; // callbacks received
    bool lastSuccess = false;

    Ref<Game> game;
    Ref<GameObject> menu;
    Ref<Label> resultText, opponentText;

    void startPass() { begin(MatchEvent::Type::Pass); }
    void startShot() { begin(MatchEvent::Type::Shoot); }
    std::shared_ptr<Team> opponent() const;
    bool eventRunning() const { return running_; }

    // Signs the footballer with a club of the bottom league when there is no career yet.
    void start() override;
    void update(float) override { refresh(); }

private:
    void refresh();
    void begin(MatchEvent::Type type);
    bool running_ = false;
};

void buildMiniGameScene(Scene& scene, const MatchEventTuning& tuning = {});
