#include "screens/NewGameScreen.h"

#include "core/SaverBase.h"
#include "engine/Wiring.h"
#include "screens/ChooseTeamScreen.h"

void NewGameScreen::wire(Wiring& w) const {
    w("chooseTeamScreen", chooseTeamScreen)("nameInput", nameInput)("nameTooShortText", nameTooShortText)(
        "nameHintText", nameHintText)("loadNote", loadNote)("loadNoteText", loadNoteText);
}

void NewGameScreen::awake() {
    nameTooShortText->setActive(false);
    nameHintText->gameObject()->setActive(false);
}

std::string NewGameScreen::charactersLeft(int length, int limit) {
    if (limit <= 0) return {};
    const int left = limit - length;
    if (left > kCountdownFrom) return {};
    if (left <= 0) return "That is the longest a name can be (" + std::to_string(limit) + " characters)";
    return std::to_string(left) + (left == 1 ? " character left" : " characters left");
}

void NewGameScreen::update(float) {
    // A refused letter is never shown (it would be a box); the message says what happened.
    if (nameInput->refusals() != seenRefusals) {
        seenRefusals = nameInput->refusals();
        textAtRefusal = nameInput->text;
        refused = true;
    }
    if (refused && nameInput->text != textAtRefusal) refused = false;
    // "Too short" stands in the hint's place and holds only while the field is empty and
    // nothing newer happened there: a name typed or a letter refused takes its place.
    if (nameTooShortText->activeSelf() && (!nameInput->text.empty() || refused))
        nameTooShortText->setActive(false);
    std::string hint = refused ? "That letter cannot be shown in the game. Please use other letters."
                               : charactersLeft(static_cast<int>(InputField::codePoints(nameInput->text)),
                                                nameInput->characterLimit);
    if (nameTooShortText->activeSelf()) hint.clear();
    if (nameHintText->text != hint) nameHintText->text = hint;
    if (nameHintText->gameObject()->activeSelf() == hint.empty())
        nameHintText->gameObject()->setActive(!hint.empty());
}

void NewGameScreen::onEnable() {
    SaverBase* saver = SaverBase::sl();
    loadNoteText->text = saver ? saver->lastLoad().message : std::string();
    loadNote->setActive(!loadNoteText->text.empty());
}

void NewGameScreen::startNewGame() {
    std::string name = nameInput->text;
    if (name.empty()) {
        // The latest word: an earlier refusal no longer applies to an empty name.
        refused = false;
        textAtRefusal.clear();
        nameTooShortText->setActive(true);
        return;
    }
    nameTooShortText->setActive(false);
    // As typed: a name of spaces is a name.
    chooseTeamScreen->Show(name);
    gameObject()->setActive(false);
}
