#include "screens/NewGameScreen.h"

#include "engine/Wiring.h"
#include "screens/ChooseTeamScreen.h"

void NewGameScreen::wire(Wiring& w) const {
    w("chooseTeamScreen", chooseTeamScreen)("nameInput", nameInput)("nameTooShortText", nameTooShortText);
}

void NewGameScreen::awake() {
    nameTooShortText->setActive(false);
}

void NewGameScreen::startNewGame() {
    std::string name = nameInput ? nameInput->text : std::string();
    if (name.empty()) {
        nameTooShortText->setActive(true);
        return;
    }
    nameTooShortText->setActive(false);
    // As typed: a name of spaces is a name.
    chooseTeamScreen->Show(name);
    gameObject()->setActive(false);
}
