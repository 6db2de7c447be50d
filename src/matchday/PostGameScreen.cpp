/*
 * Closes a match day: it plays out the other games of the day, lists all results, shows how the
 * user's club moved and advances the career. All of this happens in generateView(), which changes
 * the league as well as the labels, so Show() with a score must run once per match day. Show()
 * without arguments only makes the screen visible again. MatchScreen sets positionBefore before
 * the match, and the move line depends on it.
 */
#include "matchday/PostGameScreen.h"
#include "core/Game.h"
#include "core/Glance.h"
#include "engine/Wiring.h"
#include "screens/FirstHints.h"
#include "screens/TableScreen.h"

#include <tuple>

void PostGameScreen::wire(Wiring& w) const {
    w("game", game)("leagueNameText", leagueNameText)("gamePanelTemplate", gamePanelTemplate)(
        "gamePanelHolder", gamePanelHolder)("tableScreen", tableScreen);
}

void PostGameScreen::Show(const League::Match& match, int score1, int score2) {
    generateView(match, score1, score2);
    setShown(true);
}

void PostGameScreen::Show() {
    setShown(true);
}

void PostGameScreen::generateView(const League::Match&, int score1, int score2) {
    League& league = *game->currentLeague;
    leagueNameText->text = league.leagueName;

    // Has to be read before advanceDay() below changes what today is.
    League::Matches today = league.getTodaysMatches();
    if (roundText) {
        int round = 0;
        // The round is the place in the schedule counted from 1: index 3 of 22 entries gives
        // "Match day 4 of 22". If no entry has today's day, the round stays 0 and the label is
        // emptied.
        for (size_t i = 0; i < league.schedule.size(); ++i)
            if (league.schedule[i].day == today.day) round = static_cast<int>(i) + 1;
        roundText->text =
            round > 0 ? "Match day " + std::to_string(round) + " of " + std::to_string(league.schedule.size())
                      : "";
    }
    gamePanelHolder->destroyChildren();
    for (const League::Match& m : today.matches) {
        // A pairing without two clubs gets no row and no result.
        if (!m.team1 || !m.team2) continue;
        const bool users = m.team1 == game->currentTeam || m.team2 == game->currentTeam;
        int goals1 = score1, goals2 = score2;
        // The user's match was booked at the final whistle.
        if (!users) {
            // Simulated and recorded in the same step, so the row shows the score that went into
            // the table.
            std::tie(goals1, goals2) = League::simulateMatch(*m.team1, *m.team2);
            League::recordResult(*m.team1, *m.team2, goals1, goals2);
        }

        GameObject* row = gamePanelTemplate->instantiate(gamePanelHolder.get());
        Label* name1 = row->findComponent<Label>("TeamName1");
        Label* name2 = row->findComponent<Label>("TeamName2");
        Label* result1 = row->findComponent<Label>("ResultTeam1");
        Label* result2 = row->findComponent<Label>("ResultTeam2");
        if (m.team1 == game->currentTeam && name1) name1->color = Color::white();
        if (m.team2 == game->currentTeam && name2) name2->color = Color::white();
        // The user's own match stands out by its background too, as in today's games.
        if (GameObject* o = row->find("UserHighlight"))
            o->setActive(m.team1 == game->currentTeam || m.team2 == game->currentTeam);
        // After a draw both results keep the template's colours.
        if (goals1 != goals2) {
            Label* winner = goals1 > goals2 ? result1 : result2;
            Label* loser = goals1 > goals2 ? result2 : result1;
            if (winner) {
                winner->color = Color::white();
                if (auto* back = winner->gameObject()->getComponent<Image>()) back->color = winnerScoreBack;
            }
            if (loser) {
                loser->color = kLoserScoreColor;
                if (auto* back = loser->gameObject()->getComponent<Image>()) back->color = loserScoreBack;
            }
        }
        if (name1) name1->text = m.team1->teamName;
        if (name2) name2->text = m.team2->teamName;
        if (result1) result1->text = std::to_string(goals1);
        if (result2) result2->text = std::to_string(goals2);
        row->setActive(true);
    }
    // Every result of the day is in: where his club stands now.
    if (moveText) moveText->text = moveLine(positionBefore, league.positionOf(game->currentTeam));
    // Used up, so an old place can't turn up in a later move line; 0 stands for no earlier place.
    positionBefore = 0;
    game->advanceDay();
    // A match day is a day gone by too.
    firstHints::done(firstHints::Step::Play);
    firstHints::done(firstHints::Step::NextDay);
}

// Place 1 is the top, so a smaller number is better: from 5 to 3 gained is 2 and the arrow points
// up with 2, from 2 to 4 it is -2 and the arrow points down with 2. A place of 0 or less counts as
// unknown.
std::string PostGameScreen::moveLine(int before, int after) {
    if (after <= 0) return "";
    if (before <= 0) return glance::ordinal(after) + " in the table";
    if (before == after) return glance::ordinal(after) + ", no change";
    const int gained = before - after;
    return glance::ordinal(before) + " \u2192 " + glance::ordinal(after) + " " +
           (gained > 0 ? "\u25B2" : "\u25BC") + std::to_string(gained > 0 ? gained : -gained);
}

void PostGameScreen::showTable() {
    replaceWith(tableScreen->setForm(false, false));
}
