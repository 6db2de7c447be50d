#pragma once
#include "engine/Screen.h"

class Game;

// Abandoning the running career, after a confirmation.
class SettingsScreen : public ScreenOf<SettingsScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<Game> game;
    Ref<GameObject> confirmStartNewGameObj;

    // Always opens with the confirmation closed.
    void generateView() override;
    void checkStartNewGame();
    void confirmStartNewGame();
    void cancelStartNewGame();
    void pressBack();
    // The first career's hints from the first again; back to the main screen, where they show.
    void showHints();
    // Closes the confirmation, else leaves the screen.
    bool onBack() override;
};
