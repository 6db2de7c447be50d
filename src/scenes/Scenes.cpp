/*
 * Hands the engine a builder for each scene by name and fills the script command table, so both
 * must be registered before a scene is opened or a scenario runs.
 */
#include "scenes/Scenes.h"

#include "ads/StartupSceneChooser.h"
#include "engine/Engine.h"

#include "scenes/AdScenes.h"
#include "scenes/CareerCommands.h"
#include "scenes/DemoScene.h"
#include "scenes/LayoutCommands.h"
#include "scenes/MainScene.h"
#include "scenes/MiniGameCommands.h"
#include "scenes/MiniGameScene.h"
#include "scenes/SaveCommands.h"
#include "scenes/ScriptMonkey.h"

void registerGameScenes() {
    static bool once = false;
    // Makes repeated calls harmless; dump sections, for example, are appended without a check for
    // duplicates.
    if (once) return;
    once = true;
    Engine::registerScene(kStartupScene, [](Scene& s) {
        auto* l = s.add("loading")->addComponent<StartupSceneChooser>();
        l->mainScene = kMainScene;
        l->consentScene = kConsentScene;
    });
    Engine::registerScene(kMainScene, buildMainScene);
    Engine::registerScene("Demo", buildDemoScene);
    registerMonkeyCommand();
    registerCareerCommands();
    registerAdScenes();
    registerSaveCommands();
    // The lambda supplies the default tuning, which a plain function pointer would lose.
    Engine::registerScene(kMiniGameScene, [](Scene& s) { buildMiniGameScene(s); });
    registerMiniGameCommands();
    registerLayoutCommands();
}
