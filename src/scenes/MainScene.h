#pragma once
#include "engine/Scene.h"

// The main game scene "Main": the career controller, the saver and every career screen.
void buildMainScene(Scene& scene);
