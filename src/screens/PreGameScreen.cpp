/*
 * Lists the day's matches of the current league, one row per match, with the user's club picked
 * out, and leads on to the table.
 */
#include "screens/PreGameScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"
#include "screens/TableScreen.h"

void PreGameScreen::wire(Wiring& w) const {
    w("leagueNameText", leagueNameText)("gamePanelTemplate", gamePanelTemplate)(
        "gamePanelHolder", gamePanelHolder)("tableScreen", tableScreen);
}

void PreGameScreen::generateView() {
    Game* game = Game::game();
    // Leaves the view untouched when there is no game or no league to read.
    if (!game || !game->currentLeague) return;
    leagueNameText->text = game->currentLeague->leagueName;
    League::Matches today = game->currentLeague->getTodaysMatches();
    // Rows from an earlier view go first, or they would pile up.
    gamePanelHolder->destroyChildren();
    for (const League::Match& m : today.matches) {
        GameObject* row = gamePanelTemplate->instantiate(gamePanelHolder.get());
        Label* one = row->findComponent<Label>("TeamName1");
        Label* two = row->findComponent<Label>("TeamName2");
        if (one) {
            // Colour is only ever set, never reset, which works because each row is a new copy of
            // the template.
            if (m.team1 == game->currentTeam) one->color = Color::white();
            // A match side without a team shows an empty name.
            one->text = m.team1 ? m.team1->teamName : "";
        }
        if (two) {
            if (m.team2 == game->currentTeam) two->color = Color::white();
            two->text = m.team2 ? m.team2->teamName : "";
        }
        // The user's match stands out by its background, as his row in the table does.
        if (GameObject* o = row->find("UserHighlight"))
            o->setActive(m.team1 == game->currentTeam || m.team2 == game->currentTeam);
        row->setActive(true);
    }
}

// This screen hides itself before the table opens.
void PreGameScreen::showTable() {
    Hide();
    tableScreen->Show(true, false);
}
