#include "scenes/Scenes.h"

#include "ads/loading.h"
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
