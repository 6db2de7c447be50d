#pragma once
#include "engine/UI.h"

#include <string>

class ChooseTeamScreen;

// Asks for the footballer's name. The controller switches this object on to start a career;
// it switches itself off once a name is accepted.
class NewGameScreen : public ComponentOf<NewGameScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<ChooseTeamScreen> chooseTeamScreen;
    Ref<InputField> nameInput;
    Ref<GameObject> nameTooShortText;
    // Under the field: how many characters are left near the limit, or why a letter was refused.
    Ref<Label> nameHintText;

    // From this many characters left the field counts down.
    static constexpr int kCountdownFrom = 8;

    void update(float dt) override;
    // It follows what was typed, which comes with input: nothing to do between inputs.
    bool wantsFrames() const override { return false; }
    // What became of a save that could not be loaded (kept aside as damaged, or left alone as a
    // newer version's); switched off when there is nothing to tell.
    Ref<GameObject> loadNote;
    Ref<Label> loadNoteText;

    void awake() override;
    void onEnable() override;
    void startNewGame();

    // The hint for a name of `length` characters out of `limit`; empty while there is room.
    static std::string charactersLeft(int length, int limit);

private:
    int seenRefusals = 0;
    // The field's text when a letter was last refused; the message stays until it changes.
    std::string textAtRefusal;
    bool refused = false;
};
