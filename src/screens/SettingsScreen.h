#pragma once
#include "engine/Screen.h"

// Abandoning the running career, after a confirmation.
class SettingsScreen : public ScreenOf<SettingsScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<GameObject> confirmStartNewGameObj;

    // Always opens with the confirmation closed.
    void Show() override;
    void checkStartNewGame();
    void confirmStartNewGame();
    void cancelStartNewGame();
    void pressBack();
    // Closes the confirmation, else leaves the screen.
    bool onBack() override;
};
