#include "screens/SettingsScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"
#include "screens/FirstHints.h"

void SettingsScreen::wire(Wiring& w) const {
    w("game", game)("confirmStartNewGameObj", confirmStartNewGameObj);
}

void SettingsScreen::generateView() {
    confirmStartNewGameObj->setActive(false);
}

void SettingsScreen::checkStartNewGame() {
    confirmStartNewGameObj->setActive(true);
}

void SettingsScreen::confirmStartNewGame() {
    // The abandoned career stays the controller's (and the save's) until a new contract is signed.
    game->startNewGameFromScratch();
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
    goBack();
}

void SettingsScreen::showHints() {
    firstHints::showAgain();
    goBack();
}
