#pragma once
#include "engine/UI.h"

class ChooseTeamScreen;

// Asks for the footballer's name. The controller switches this object on to start a career;
// it switches itself off once a name is accepted.
class NewGameScreen : public ComponentOf<NewGameScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<ChooseTeamScreen> chooseTeamScreen;
    Ref<InputField> nameInput;
    Ref<GameObject> nameTooShortText;
    // What became of a save that could not be loaded (kept aside as damaged, or left alone as a
    // newer version's); switched off when there is nothing to tell.
    Ref<GameObject> loadNote;
    Ref<Label> loadNoteText;

    void awake() override;
    void onEnable() override;
    void startNewGame();
};
