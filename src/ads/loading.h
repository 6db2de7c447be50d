#pragma once
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <string>

// The start-up scene's only job: choose the scene that follows it.
class loading : public ComponentOf<loading> {
public:
    std::string mainScene = "Main";
    void start() override { loadScene(mainScene); }
};
