#pragma once
#include "engine/Notice.h"
#include "engine/Scene.h"
#include "screens/LoadProblemScreen.h"
#include "screens/NewGameScreen.h"

// What the main scene shows the player about the save file: the notice over every screen (a
// save that failed), the screen that stands in for a save that could not be opened, and the
// note on the new-career screen (what became of a save that could not be loaded). Laid out
// here, apart from the other screens' layouts, so that either can change without the other.
struct SaveScreens {
    Notice* notice = nullptr;
    LoadProblemScreen* loadProblem = nullptr;
};
SaveScreens buildSaveScreens(Scene& scene, NewGameScreen& newGame);

// The runner's `fault` command, for scenarios of a full disk or an unreadable save.
void registerSaveCommands();
