/*
 * Builds a practice scene in which a menu starts single passes or shots and counts how they end. A
 * button press reaches begin(), which hides the menu, hands the event to MatchEvent with a chosen
 * opponent, and waits for one callback. That callback updates the counters, clears running_ and
 * brings the menu back, so events run one at a time. The labels are rewritten from the counters at
 * each update.
 */
#include "scenes/MiniGameScene.h"

#include "core/Game.h"
#include "scenes/GameData.h"
#include "scenes/Kit.h"

#include <algorithm>
#include <string>

// Answers null without a controller, without leagues or when no other club is left. A league index
// out of range, such as the default -1, falls back to the user's league, or to the last one when
// there is no career.
std::shared_ptr<Team> MiniGameStarter::opponent() const {
    const Game* g = game.get();
    if (!g || g->leagues.empty()) return nullptr;
    std::shared_ptr<League> league;
    if (opponentLeague >= 0 && opponentLeague < static_cast<int>(g->leagues.size()))
        league = g->leagues[opponentLeague];
    else
        league = g->currentLeague ? g->currentLeague : g->leagues.back();
    std::vector<std::shared_ptr<Team>> teams;
    for (const auto& t : league->teams)
        if (t != g->currentTeam) teams.push_back(t);
    if (teams.empty()) return nullptr;
    // Sorts a copy, so the league keeps its own order; clubs of equal difficulty stay in league
    // order. With eleven clubs left, place 5 is the sixth strongest and place 20 is clamped to
    // index 10, the weakest.
    std::stable_sort(teams.begin(), teams.end(),
                     [](auto& a, auto& b) { return a->difficulty > b->difficulty; });
    return teams[std::clamp(opponentPlace, 0, static_cast<int>(teams.size()) - 1)];
}

void MiniGameStarter::start() {
    Game* g = game.get();
    if (!g || g->currentTeam || g->leagues.empty() || g->leagues.back()->teams.empty()) return;
    g->startNewGame(Player::Contract(g->leagues.back()->teams.front(), 8, 4), "Practice");
}

void MiniGameStarter::refresh() {
    if (resultText)
        resultText->text = "Passes " + std::to_string(passesCompleted) + " of " + std::to_string(passes) +
                           "    Goals " + std::to_string(goals) + " of " + std::to_string(shots);
    if (opponentText) {
        auto t = opponent();
        opponentText->text = t ? "Against " + t->teamName + " (" + std::to_string(t->difficulty) + ")" : "";
    }
}

void MiniGameStarter::begin(MatchEvent::Type type) {
    MatchEvent* ev = MatchEvent::ev();
    Game* g = game.get();
    if (running_ || !ev || !g) return;
    // Set before the event starts, so that an answer given inside startMatchEvent still has the
    // last word on the flag.
    running_ = true;
    if (menu) menu->setActive(false);
    bool pass = type == MatchEvent::Type::Pass;
    // Counts the attempt at its start, whatever the outcome; the callback adds the success.
    ++(pass ? passes : shots);
    Ref<MiniGameStarter> self(this);
    ev->startMatchEvent(type, g->currentTeam, opponent(), [self, pass](bool success) {
        MiniGameStarter* s = self.get();
        if (!s) return;
        ++s->answers;
        s->lastSuccess = success;
        if (success) ++(pass ? s->passesCompleted : s->goals);
        s->running_ = false;
        s->refresh();
        if (s->menu) s->menu->setActive(true);
    });
}

void buildMiniGameScene(Scene& scene, const MatchEventTuning& tuning) {
    GameObject* gameObj = scene.add("Game");
    auto* game = gameObj->addComponent<Game>();
    game->leagues = gamedata::leagues();
    game->playerSprites = gamedata::playerSprites();
    game->clubNames = gamedata::clubNames();

    buildMatchEvent(scene, tuning);

    GameObject* menu = kit::screen(scene, "MiniGameMenu");
    auto* layer = menu->getComponent<Layer>();
    layer->drawn = layer->touchable = true;
    auto* starter = menu->addComponent<MiniGameStarter>();
    starter->game = game;
    starter->menu = menu;
    kit::header(menu, "PRACTICE", "");
    starter->opponentText =
        kit::top(kit::label(menu, "opponentText", "", kit::kBody), 300, 90, kit::kMargin, kit::kMargin);
    Button* pass = kit::top(kit::button(menu, "startPass", "Practise a pass"), 480, kit::kButtonHeight,
                            kit::kMargin, kit::kMargin);
    Button* shot = kit::top(kit::button(menu, "startShot", "Practise a shot"), 670, kit::kButtonHeight,
                            kit::kMargin, kit::kMargin);
    Ref<MiniGameStarter> s(starter);
    pass->addListener([s] {
        if (s) s.get()->startPass();
    });
    shot->addListener([s] {
        if (s) s.get()->startShot();
    });
    starter->resultText =
        kit::top(kit::label(menu, "resultText", "", kit::kBody, TextAlign::Center, kit::theme().textDim), 880,
                 90, kit::kMargin, kit::kMargin);
    // Comes last, once the leagues are filled and the starter has its game, menu and labels.
    scene.awakeAll();
}
