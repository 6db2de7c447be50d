#pragma once
#include "engine/Screen.h"

class Game;
class TableScreen;

// Today's fixtures in the user's league, before his match; leads on to the table.
class PreGameScreen : public ScreenOf<PreGameScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<Game> game;
    Ref<Label> leagueNameText;
    // A row: labels "TeamName1" and "TeamName2"; "UserHighlight" where the user's club plays.
    Ref<GameObject> gamePanelTemplate;
    Ref<GameObject> gamePanelHolder;
    Ref<TableScreen> tableScreen;

    void generateView() override;
    unsigned long long viewStamp() const override;
    // Its one way is on to the table.
    void showTable();
    bool onBack() override { return false; }
};
