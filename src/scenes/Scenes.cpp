#include "scenes/Scenes.h"

#include "ads/loading.h"
#include "core/MyUtils.h"
#include "engine/Driver.h"
#include "engine/Engine.h"

#if __has_include("scenes/MainScene.h")
#include "scenes/MainScene.h"
#define PITCHLIFE_HAS_MAIN 1
#endif
#if __has_include("scenes/DemoScene.h")
#include "scenes/DemoScene.h"
#define PITCHLIFE_HAS_DEMO 1
#endif

void registerGameScenes() {
    static bool once = false;
    if (once) return;
    once = true;
    // A new run of the app starts with the whole pool of club names.
    Driver::onRestart([] { MyUtils::teamNames = MyUtils::allTeamNames(); });
    Engine::registerScene(kStartupScene, [](Scene& s) {
        s.add("loading")->addComponent<loading>()->mainScene = kMainScene;
    });
#ifdef PITCHLIFE_HAS_MAIN
    Engine::registerScene(kMainScene, buildMainScene);
#endif
#ifdef PITCHLIFE_HAS_DEMO
    Engine::registerScene("Demo", buildDemoScene);
#endif
}
