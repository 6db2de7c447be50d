#include "scenes/Scenes.h"

#include "ads/loading.h"
#include "core/MyUtils.h"
#include "engine/Driver.h"
#include "engine/Engine.h"

#include "scenes/DemoScene.h"
#include "scenes/LayoutCommands.h"
#include "scenes/MainScene.h"

void registerGameScenes() {
    static bool once = false;
    if (once) return;
    once = true;
    // A new run of the app starts with the whole pool of club names.
    Driver::onRestart([] { MyUtils::teamNames = MyUtils::allTeamNames(); });
    Engine::registerScene(
        kStartupScene, [](Scene& s) { s.add("loading")->addComponent<loading>()->mainScene = kMainScene; });
    Engine::registerScene(kMainScene, buildMainScene);
    Engine::registerScene("Demo", buildDemoScene);
    registerLayoutCommands();
}
