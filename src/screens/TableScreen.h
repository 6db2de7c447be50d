#pragma once
#include "engine/Screen.h"

class Game;

// The current league in standings order. A row may also hold "UserHighlight" (the user's
// club's background), "PromotionMark" and "RelegationMark", switched on where they apply.
// Opened from the main screen (back button only),
// before the user's match ("Play game") and after it ("Continue").
class TableScreen : public ScreenOf<TableScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<Game> game;
    Ref<Screen> endOfSeasonScreen;
    Ref<Label> leagueNameText;
    Ref<GameObject> teamEntryHolder;
    // A row: labels "PosText", "NameText", "GPText", "GFText", "GAText", "GDText", "PointsText".
    Ref<GameObject> teamEntryTemplate;
    Ref<Label> buttonText;
    Ref<GameObject> lowerRightButton;
    Ref<GameObject> backButton;
    // Under the table: which places go up and down, and to which league.
    Ref<Label> placesText;

    // How it is opened next: before the user's match (gameDay), after it, or from the main
    // screen. Answers itself, to be opened.
    TableScreen& setForm(bool gameDay, bool fromMainMenu);
    void generateView() override;
    unsigned long long viewStamp() const override;
    // Both the lower-right and the back button; where it leads depends on how we were opened.
    void pressContinue();
    // Only the table opened from the main screen has a way back.
    bool onBack() override;

    bool isGameDay() const { return gameDay; }
    bool isFromMainMenu() const { return fromMainMenu; }

private:
    bool gameDay = false;
    bool fromMainMenu = false;
};
