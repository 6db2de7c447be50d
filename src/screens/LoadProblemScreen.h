#pragma once
#include "engine/Screen.h"

class Game;

// Stands in for the career when the save file is there but the system would not let the game
// read it (permission, a storage error): says so, says where the file is, and offers to try
// again. It offers nothing that would start a career over the file.
class LoadProblemScreen : public ScreenOf<LoadProblemScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<Game> game;
    Ref<Label> messageText;

    // The saver's account of the last load.
    void generateView() override;
    void tryAgain();
    // Nothing lies behind it.
    bool onBack() override { return false; }
};
