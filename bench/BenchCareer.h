#pragma once
// What the benches that run the real game share: a new career on its main screen, in a data
// directory of its own (removed afterwards), with the mini-game's bot playing his chances, and a
// 540 x 960 surface drawn by SDL's software renderer.
#include "engine/Driver.h"
#include "engine/Log.h"
#include "scenes/MiniGameCommands.h"
#include "scenes/Scenes.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

struct BenchCareer {
    std::string dir;
    std::unique_ptr<Driver> d;
    BenchCareer() {
        char tmpl[] = "/tmp/pl_bench_XXXXXX";
        dir = ::mkdtemp(tmpl) ? tmpl : "/tmp";
        Log::setEcho(false);
        registerGameScenes();
        d = std::make_unique<Driver>(dir, 1, kMainScene);
        d->start();
        d->type("NewGameScreen/nameInput", "Sam Striker");
        d->tap("NewGameScreen/startNewGame");
        d->tap("ChooseTeamScreen/teamEntryHolder/*[0]");
        d->tap("ChooseTeamScreen/confirmSelection");
        // The footballer's passes and shots are played by the bot: a match waits for them.
        miniGameAutoplay(*d, true);
    }
    ~BenchCareer() {
        d.reset();
        std::filesystem::remove_all(dir);
    }
    BenchCareer(const BenchCareer&) = delete;
    BenchCareer& operator=(const BenchCareer&) = delete;
};

// In the format of a window's surface on the desktop (32-bit, no alpha), which SDL's software
// renderer blends and fills along its quick paths.
struct SoftwareSurface {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SoftwareSurface() = default;
    ~SoftwareSurface() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
    }
    SoftwareSurface(const SoftwareSurface&) = delete;
    SoftwareSurface& operator=(const SoftwareSurface&) = delete;
};
