#include "screens/NewGameScreen.h"

#include "core/SaverBase.h"
#include "engine/Wiring.h"
#include "screens/ChooseTeamScreen.h"

void NewGameScreen::wire(Wiring& w) const {
    w("chooseTeamScreen", chooseTeamScreen)("nameInput", nameInput)("nameTooShortText", nameTooShortText)(
        "loadNote", loadNote)("loadNoteText", loadNoteText);
}

void NewGameScreen::awake() {
    nameTooShortText->setActive(false);
}

void NewGameScreen::onEnable() {
    SaverBase* saver = SaverBase::sl();
    loadNoteText->text = saver ? saver->lastLoad().message : std::string();
    loadNote->setActive(!loadNoteText->text.empty());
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
