#pragma once
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"

#include <string>

// The start-up scene's only job: choose the scene that follows it. Until the consent question
// has been answered (either way) that is the consent scene, afterwards the game. Its object
// keeps the start-up scene's old name, "loading".
class StartupSceneChooser : public ComponentOf<StartupSceneChooser> {
public:
    std::string mainScene = "Main";
    std::string consentScene = "GDPR";
    void start() override { loadScene(Prefs::getInt("result_gdpr") != 0 ? mainScene : consentScene); }
};
