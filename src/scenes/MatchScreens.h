#pragma once
#include "engine/Scene.h"
#include "matchday/MatchScreen.h"
#include "matchday/PostGameScreen.h"

class TableScreen;

// The match screen and the results screen with their scene data: the clock's pace, the
// commentary, the sides' colours. Both are top-level objects named after their class, on
// Layers of sort order 10, hidden until shown. The results screen leads to `table`.
struct MatchScreens {
    MatchScreen* match = nullptr;
    PostGameScreen* postGame = nullptr;
};

MatchScreens buildMatchScreens(Scene& scene, TableScreen* table);
