#pragma once
// The real main scene, headless, in a fresh data directory, driven by object paths the way a
// user taps; plus direct access to the career for setting up a situation quickly.
#include "core/Game.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "scenes/AdScenes.h"
#include "scenes/Scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class CareerScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pl_screens_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Log::setEcho(false);
        registerGameScenes();
        // Ads only where a test is about them: elsewhere an interstitial after a match would
        // stand over the screen the test goes on with.
        installLocalAds(withAds());
        d = std::make_unique<Driver>(dir, 1, kMainScene);
        d->start();
    }
    void TearDown() override {
        d.reset();
        std::filesystem::remove_all(dir);
    }
    // The local ad services online (true) or without network, so that no ad is ever ready.
    virtual bool withAds() const { return false; }

    // Types a name, takes the first offer and confirms it, as a user does.
    void startCareer(const std::string& name = "Alex") {
        ASSERT_TRUE(d->visible("NewGameScreen"));
        ASSERT_TRUE(d->type("NewGameScreen/nameInput", name));
        tap("startNewGame");
        tap("teamEntryHolder/*[0]");
        tap("confirmSelection");
        ASSERT_TRUE(d->visible("MainScreen/nextDay"));
    }

    // Lets free days pass until the user's club plays today.
    void walkToMatchDay() {
        for (int guard = 0; guard < 100; ++guard) {
            if (game().currentLeague->teamHasGameAtDay(game().day, game().currentTeam)) return;
            tap("MainScreen/nextDay");
        }
        FAIL() << "the user's club never plays";
    }
    void tap(const std::string& path) {
        std::string why;
        EXPECT_TRUE(d->tap(path, &why)) << path << ": " << why;
    }
    // Drags the list that holds `path` as a finger would, until the object is wholly in view
    // (a control low on a long screen, at 9:16).
    void reveal(const std::string& path) {
        GameObject* o = d->find(path);
        ASSERT_NE(o, nullptr) << path;
        GameObject* view = o->parent();
        while (view && !view->getComponent<ScrollView>())
            view = view->parent();
        if (!view) return;
        for (int step = 0; step < 20; ++step) {
            const Rect v = UISystem::rectOf(*view), r = UISystem::rectOf(*o);
            float dy = 0;
            if (r.y + r.h > v.y + v.h) dy = v.y + v.h - (r.y + r.h) - 20;
            if (r.y < v.y) dy = v.y - r.y + 20;
            if (dy == 0) return;
            // Far enough to be a drag, never a tap on what lies under the finger.
            dy = std::clamp(dy, -v.h / 3, v.h / 3);
            if (std::abs(dy) < 60) dy = dy < 0 ? -60 : 60;
            const Vec2 from{v.x + v.w / 2, v.y + v.h / 2};
            d->press(from);
            d->move({from.x, from.y + dy});
            d->release({from.x, from.y + dy});
        }
        ADD_FAILURE() << path << " cannot be dragged into view";
    }
    void expectText(const std::string& path, const std::string& text) {
        std::string why;
        EXPECT_TRUE(d->expect(path, text, &why)) << path << ": " << why;
    }
    Game& game() { return *Game::game(); }
    Player& player() { return *Game::game()->player; }

    template <class T> T* component(const std::string& path) {
        GameObject* o = d->find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    std::string dir;
    std::unique_ptr<Driver> d;
};
