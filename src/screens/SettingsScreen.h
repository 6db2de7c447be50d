#pragma once
#include "engine/Screen.h"

#include <string>

class Game;

// The player's choices outside the career's days: sound, the consent to personalised ads (the
// first start's question again), how to play and the first career's tips, the career as a
// file, and abandoning the career after a confirmation.
class SettingsScreen : public ScreenOf<SettingsScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<Game> game;
    Ref<GameObject> confirmStartNewGameObj;
    Ref<Label> consentText;    // the stored answer, in plain words
    Ref<Screen> consentScreen; // the consent question, "GDPR" as at the first start
    Ref<Screen> howToPlayScreen;

    // Always opens with the confirmation closed.
    void generateView() override;
    // Follows the stored consent, so coming back from the question shows the new answer.
    unsigned long long viewStamp() const override;
    void checkStartNewGame();
    void confirmStartNewGame();
    void cancelStartNewGame();
    void pressBack();
    // The first career's hints from the first again; back to the main screen, where they show.
    void showHints();
    // The consent question again; its answer is kept as at the first start.
    void showConsent();
    void showHowToPlay();
    // Closes the confirmation, else leaves the screen.
    bool onBack() override;

    // What the settings say of the consent preferences (answered at all; agreed).
    static std::string consentLine(int answered, int agreed);
};
