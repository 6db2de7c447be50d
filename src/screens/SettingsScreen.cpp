#include "screens/SettingsScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"

void SettingsScreen::wire(Wiring& w) const {
    w("confirmStartNewGameObj", confirmStartNewGameObj);
}

void SettingsScreen::Show() {
    confirmStartNewGameObj->setActive(false);
    setShown(true);
}

void SettingsScreen::checkStartNewGame() {
    confirmStartNewGameObj->setActive(true);
}

void SettingsScreen::confirmStartNewGame() {
    Hide();
    // The abandoned career stays the controller's (and the save's) until a new contract is signed.
    if (Game* game = Game::game()) game->startNewGameFromScratch();
}

void SettingsScreen::cancelStartNewGame() {
    confirmStartNewGameObj->setActive(false);
}

bool SettingsScreen::onBack() {
    if (confirmStartNewGameObj->activeSelf())
        cancelStartNewGame();
    else
        pressBack();
    return true;
}

void SettingsScreen::pressBack() {
    Hide();
    if (Game* game = Game::game()) game->showMainScreen();
}
