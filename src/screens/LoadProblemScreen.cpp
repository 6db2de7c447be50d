/*
 * Shows the saver's message about the last load, or an empty text without a saver, and passes a
 * retry to the game.
 */
#include "screens/LoadProblemScreen.h"

#include "core/Game.h"
#include "core/SaverBase.h"
#include "engine/Wiring.h"

void LoadProblemScreen::wire(Wiring& w) const {
    w("game", game)("messageText", messageText);
}

void LoadProblemScreen::generateView() {
    SaverBase* saver = SaverBase::sl();
    messageText->text = saver ? saver->lastLoad().message : std::string();
}

void LoadProblemScreen::tryAgain() {
    game->retryLoad();
}
