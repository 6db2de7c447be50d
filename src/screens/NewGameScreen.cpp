#include "screens/NewGameScreen.h"

#include "screens/ChooseTeamScreen.h"

void NewGameScreen::awake() {
    if (nameTooShortText) nameTooShortText->setActive(false);
}

void NewGameScreen::startNewGame() {
    std::string name = nameInput ? nameInput->text : std::string();
    if (name.empty()) {
        if (nameTooShortText) nameTooShortText->setActive(true);
        return;
    }
    if (nameTooShortText) nameTooShortText->setActive(false);
    // As typed: a name of spaces is a name.
    if (chooseTeamScreen) chooseTeamScreen->Show(name);
    gameObject()->setActive(false);
}
