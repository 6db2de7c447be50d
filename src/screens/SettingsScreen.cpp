#include "screens/SettingsScreen.h"

#include "core/Game.h"

void SettingsScreen::Show() {
    if (GameObject* panel = confirmStartNewGameObj.get()) panel->setActive(false);
    setShown(true);
}

void SettingsScreen::checkStartNewGame() {
    if (GameObject* panel = confirmStartNewGameObj.get()) panel->setActive(true);
}

void SettingsScreen::confirmStartNewGame() {
    Hide();
    // The abandoned career stays the controller's (and the save's) until a new contract is signed.
    if (Game* game = Game::game()) game->startNewGameFromScratch();
}

void SettingsScreen::cancelStartNewGame() {
    if (GameObject* panel = confirmStartNewGameObj.get()) panel->setActive(false);
}

void SettingsScreen::pressBack() {
    Hide();
    if (Game* game = Game::game()) game->showMainScreen();
}
