/*
 * Builds one row per match of today's fixtures from a template, marks the user's club in its row,
 * and then hands over to the table. The game supplies the league, the matches and the user's team;
 * nothing is kept here between builds, so generateView can run again at will.
 */
#include "matchday/PreGameScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"
#include "screens/TableScreen.h"

#include <cassert>

void PreGameScreen::wire(Wiring& w) const {
    w("game", game)("leagueNameText", leagueNameText)("gamePanelTemplate", gamePanelTemplate)(
        "gamePanelHolder", gamePanelHolder)("tableScreen", tableScreen);
}

unsigned long long PreGameScreen::viewStamp() const {
    return game ? game->changes() : 0;
}

void PreGameScreen::generateView() {
    // A precondition: the league is dereferenced from here on, while viewStamp also copes without
    // a game.
    assert(game->currentLeague && "a match day belongs to a running career");
    leagueNameText->text = game->currentLeague->leagueName;
    League::Matches today = game->currentLeague->getTodaysMatches();
    gamePanelHolder->destroyChildren();
    for (const League::Match& m : today.matches) {
        GameObject* row = gamePanelTemplate->instantiate(gamePanelHolder.get());
        Label* one = row->findComponent<Label>("TeamName1");
        Label* two = row->findComponent<Label>("TeamName2");
        if (one) {
            // White is set but never taken back; that works because each row is a fresh copy of
            // the template.
            if (m.team1 == game->currentTeam) one->color = Color::white();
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

void PreGameScreen::showTable() {
    replaceWith(tableScreen->setForm(true, false));
}
