#pragma once
// The real "MiniGame" scene, headless, in a fresh data directory: the controller with its
// leagues and kits, the director with its scene data, and the practice menu. Tests start
// events on the director themselves and record every answer it gives.
#include "core/Game.h"
#include "engine/Camera.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "minigame/Ball.h"
#include "minigame/FootballPlayer.h"
#include "minigame/MatchEvent.h"
#include "scenes/MiniGameCommands.h"
#include "scenes/MiniGameScene.h"
#include "scenes/Scenes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class MiniGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pl_minigame_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Log::setEcho(false);
        registerGameScenes();
        d = std::make_unique<Driver>(dir, 7, kMiniGameScene);
        d->start();
        ev = MatchEvent::ev();
        ASSERT_NE(ev, nullptr);
        game = Game::game();
        ASSERT_TRUE(game && game->currentTeam);
        opponent = std::make_shared<Team>("Testers", 50, "kit_red_white");
        if (game->currentTeam->teamSpriteName == opponent->teamSpriteName)
            opponent->teamSpriteName = "kit_blue_white";
        // Events here are started on the director itself; the practice menu steps aside as
        // the match screen hides itself.
        d->find("MiniGameMenu")->setActive(false);
        Log::clear();
    }
    void TearDown() override {
        Random::seed(1); // a test may have left a scripted generator in place
        d.reset();
        std::filesystem::remove_all(dir);
    }

    // Starts an event against `opponent`; every answer lands in `answers`.
    void start(MatchEvent::Type type) {
        ev->startMatchEvent(type, game->currentTeam, opponent, [this](bool ok) { answers.push_back(ok); });
    }
    // One formation of each kind, so a test knows where everybody stands.
    void onlyPassLayout(std::vector<Vec3> opponents, std::vector<Vec3> mates) {
        ev->passPositionLayouts = {
            MatchEvent::PositionLayout({0, 0, 0}, std::move(opponents), std::move(mates))};
    }
    void onlyShootLayout(Vec3 keeper, std::vector<Vec3> opponents, std::vector<Vec3> starts) {
        ev->shootPositionLayouts = {
            MatchEvent::PositionLayout(keeper, std::move(opponents), std::move(starts))};
    }
    void setLevel(int level) {
        for (auto& [name, skill] : game->player->skills)
            skill.level = level;
    }

    Ball* ball() const { return ev->ball.get(); }
    Vec2 ballAt() const { return ball()->gameObject()->worldPosition(); }
    Vec2 screenOf(Vec2 world) const { return Camera::main()->worldToScreen(world); }
    FootballPlayer* player(size_t i) const { return i < ev->players.size() ? ev->players[i].get() : nullptr; }
    std::vector<FootballPlayer*> teamMates() const {
        std::vector<FootballPlayer*> out;
        for (auto& p : ev->players)
            if (p && p->teamMate) out.push_back(p.get());
        return out;
    }
    bool on(const Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }

    // The whole two-touch play at a world point.
    void kickAt(Vec2 world, float curve = 0) {
        std::string why;
        ASSERT_TRUE(miniGameKick(*d, screenOf(world), curve, &why)) << why;
    }
    // A full-power pass straight at the first team-mate.
    void kickToMate(float curve = 0) {
        ASSERT_FALSE(teamMates().empty());
        kickAt(teamMates().front()->gameObject()->worldPosition(), curve);
    }
    // Frames until the director has answered (or `seconds` went by).
    void playOut(float seconds = 20) {
        size_t before = answers.size();
        for (int f = 0; f < int(seconds * 30) && answers.size() == before; ++f)
            d->frames(1);
    }

    std::string dir;
    std::unique_ptr<Driver> d;
    MatchEvent* ev = nullptr;
    Game* game = nullptr;
    std::shared_ptr<Team> opponent;
    std::vector<bool> answers;
};
