/*
 * Lays out the finished season as a sentence, a coloured banner, the player's figures and a
 * shortened final table. generateView asks the game for the outcome once and derives the sentence
 * and the banner from it. That same call puts the league's clubs in their final order, which
 * showTable relies on when it reads places from the list, so the table comes last. Leaving goes
 * through advance, which starts the new season before the offers open.
 */
#include "screens/EndOfSeasonScreen.h"

#include "core/Game.h"
#include "core/Glance.h"
#include "engine/Log.h"
#include "engine/Wiring.h"
#include "screens/ChooseTeamScreen.h"

#include <algorithm>
#include <cassert>
#include <set>

void EndOfSeasonScreen::wire(Wiring& w) const {
    w("game", game)("chooseTeamScreen", chooseTeamScreen)("leagueNameText", leagueNameText)(
        "champText", champText)("teamPositionText", teamPositionText)("topScorerText", topScorerText)(
        "playerStatsText", playerStatsText);
    w("seasonBanner", seasonBanner)("bannerText", bannerText)("bannerSubText", bannerSubText);
    w("seasonApps", seasonApps)("seasonGoals", seasonGoals)("seasonAssists", seasonAssists)(
        "seasonShots", seasonShots)("seasonPasses", seasonPasses);
    w("finalTableHolder", finalTableHolder)("tableRowTemplate", tableRowTemplate)("tableGapTemplate",
                                                                                  tableGapTemplate);
}

// Collecting into a set both sorts the places and merges duplicates, so the candidates may overlap
// freely. With 10 clubs, position 5 and no room for all, the result is 1, 2, 3, 4, 5, 6, 9, 10;
// the caller finds the hole between 6 and 9 itself.
std::vector<int> EndOfSeasonScreen::placesShown(int clubs, int position, int rows) {
    std::set<int> places;
    if (rows >= clubs)
        for (int p = 1; p <= clubs; ++p)
            places.insert(p);
    // The range check drops neighbours that fall off either end, such as place 0 above the leader.
    // It also copes with a position of 0 (club not found), which leaves just the top three and the
    // bottom two.
    for (int p : {1, 2, 3, position - 1, position, position + 1, clubs - 1, clubs})
        if (p >= 1 && p <= clubs) places.insert(p);
    return {places.begin(), places.end()};
}

std::string EndOfSeasonScreen::passCompletion(int passes, int completed) {
    // Keeps the division below from meeting zero.
    if (passes <= 0) return kNoPasses;
    // Adding half the divisor rounds to the nearest whole percent: 2 of 3 gives (200 + 1) / 3 =
    // 67, where plain division would give 66. The product is widened so that a large count cannot
    // overflow an int.
    const long long pct = (static_cast<long long>(completed) * 100 + passes / 2) / passes;
    return std::to_string(pct) + "%";
}

void EndOfSeasonScreen::generateView() {
    champText->setActive(false);
    topScorerText->setActive(false);

    // Both pointers are dereferenced below without another check.
    assert(game->currentLeague && game->currentTeam && "a season ends in a running career");
    const auto& league = game->currentLeague;
    const std::string& leagueName = league->leagueName;
    leagueNameText->text = leagueName;

    const Game::SeasonOutcome outcome = game->seasonOutcome();
    const int position = outcome.position;
    // "in the Borough League", never "in Borough League league".
    const std::string start = game->currentTeam->teamName + " finished " + glance::ordinal(position) +
                              " in " + League::inSentence(leagueName);
    // The plain sentence stands for a club that neither finished in the promoted places nor goes
    // down.
    std::string sentence = start + ".";
    if (outcome.champion) champText->setActive(true);
    // A promoted place without a league above still earns the exclamation mark, just without a
    // destination. Relegation is looked at only outside these places.
    if (position >= 1 && position <= Game::kPromotedPlaces)
        sentence = outcome.promotedTo ? start + " and will advance to " +
                                            League::inSentence(outcome.promotedTo->leagueName) + "!"
                                      : start + "!";
    else if (outcome.relegatedTo)
        sentence =
            start + " and will be degraded to " + League::inSentence(outcome.relegatedTo->leagueName) + ".";
    teamPositionText->text = sentence;

    // The banner: a title first (with where it leads), then a move up or down.
    banner_ = outcome.champion      ? Banner::Title
              : outcome.promotedTo  ? Banner::Promotion
              : outcome.relegatedTo ? Banner::Relegation
                                    : Banner::None;
    // The banner may lack an Image; then only its texts change.
    if (auto* back = seasonBanner->getComponent<Image>())
        back->color = banner_ == Banner::Title        ? titleColour
                      : banner_ == Banner::Promotion  ? promotionColour
                      : banner_ == Banner::Relegation ? relegationColour
                                                      : plainColour;
    // One ink serves all three banner texts, so the headline matches whichever object ends up
    // showing it.
    const Color ink = banner_ == Banner::None ? plainInk : momentInk;
    bannerText->color = ink;
    if (auto* champ = champText->getComponent<Label>()) champ->color = ink;
    bannerSubText->color = ink;
    // A title uses champText as its headline, so bannerText gives way to it. It is set in both
    // directions because an earlier view may have hidden it.
    bannerText->gameObject()->setActive(banner_ != Banner::Title);
    // Promotion and Relegation can dereference their league because banner_ takes those values
    // only when it is set. A champion may have no league above, so Title has to test.
    switch (banner_) {
    case Banner::Title:
        bannerSubText->text = outcome.promotedTo
                                  ? "Up to " + League::inSentence(outcome.promotedTo->leagueName)
                                  : "Top of " + League::inSentence(leagueName);
        break;
    case Banner::Promotion:
        bannerText->text = "PROMOTED!";
        bannerSubText->text = "Up to " + League::inSentence(outcome.promotedTo->leagueName);
        break;
    case Banner::Relegation:
        bannerText->text = "RELEGATED";
        bannerSubText->text = "Down to " + League::inSentence(outcome.relegatedTo->leagueName);
        break;
    case Banner::None:
        bannerText->text = glance::ordinal(position) + " PLACE";
        bannerSubText->text = "Stays in " + League::inSentence(leagueName);
        break;
    }

    Log::write("Checking stats season " + std::to_string(game->season));
    Player::Stats none;
    // Points either at the local empty record or into the player's own stats, so the code below
    // reads one record without caring which.
    const Player::Stats* record = &none;
    // A career without this season's entry reads as a season without goals.
    if (game->player && game->season >= 0 &&
        game->season < static_cast<int>(game->player->seasonStats.size()) &&
        game->player->seasonStats[game->season])
        record = game->player->seasonStats[game->season].get();
    const int goals = record->goals, assists = record->assists;
    // The threshold counts: exactly kTopScorerGoals goals is enough.
    if (goals >= kTopScorerGoals) topScorerText->setActive(true);
    Log::write("Goals: " + std::to_string(goals) + " assist: " + std::to_string(assists));
    playerStatsText->text = "you scored " + std::to_string(goals) + " goals and got " +
                            std::to_string(assists) + " assists this season.";
    seasonApps->text = std::to_string(record->apps);
    seasonGoals->text = std::to_string(goals);
    seasonAssists->text = std::to_string(assists);
    seasonShots->text = std::to_string(record->shots);
    seasonPasses->text = passCompletion(record->passes, record->passesCompleted);

    // seasonOutcome left the league's list in the final order.
    showTable(game->getLeagueAbove(league) != league, game->getLeagueBelow(league) != league);
}

// Without a VerticalList on the holder the rows count as lying edge to edge.
float EndOfSeasonScreen::rowSpacing() const {
    auto* list = finalTableHolder->getComponent<VerticalList>();
    return list ? list->spacing : 0;
}

// Draws the rows from the league's list as it stands, taking index + 1 as the place, so the list
// must already be in final order. The two flags say whether a league exists above and below;
// without one, no row gets that mark.
void EndOfSeasonScreen::showTable(bool promotes, bool relegates) {
    finalTableHolder->destroyChildren();
    const auto& teams = game->currentLeague->teams;
    const int clubs = static_cast<int>(teams.size());
    // Stays 0 when the user's club is not in the list; then no row is highlighted.
    int position = 0;
    for (int i = 0; i < clubs; ++i)
        if (teams[i] == game->currentTeam) position = i + 1;
    // Every place where the screen is tall enough for them all.
    const float rowStep = UISystem::rectOf(*tableRowTemplate).h + rowSpacing();
    // The last row needs no spacing after it, so one spacing is added to the height before
    // dividing. Rows of 18 with spacing 2 in a height of 100 give 102 / 20, so 5 rows, which take
    // 98. A step of zero or less counts as no room and gives the short table.
    const int rows =
        rowStep > 0 ? static_cast<int>((UISystem::rectOf(*finalTableHolder).h + rowSpacing()) / rowStep) : 0;
    const Color& userText = Color::white();
    int last = 0;
    for (int place : placesShown(clubs, position, rows)) {
        // A jump of more than one place gets a single gap row: after 6, place 9 is beyond 7.
        // Starting last at 0 keeps a gap from appearing above place 1.
        if (place > last + 1) tableGapTemplate->instantiate(finalTableHolder.get())->setActive(true);
        last = place;
        const Team& t = *teams[place - 1];
        GameObject* row = tableRowTemplate->instantiate(finalTableHolder.get());
        const bool his = place == position;
        // Labels are found by name and skipped when the template has none; the user's own row is
        // also recoloured.
        auto set = [&](const char* name, const std::string& text) {
            if (Label* l = row->findComponent<Label>(name)) {
                l->text = text;
                if (his) l->color = userText;
            }
        };
        set("PosText", std::to_string(place));
        set("NameText", t.teamName);
        // Positive differences get a plus sign by hand; a negative number brings its own minus and
        // zero stays bare.
        const int gd = t.goalsFor - t.goalsAgainst;
        set("GDText", (gd > 0 ? "+" : "") + std::to_string(gd));
        set("PointsText", std::to_string(t.points));
        if (GameObject* o = row->find("UserHighlight")) o->setActive(his);
        if (GameObject* o = row->find("PromotionMark"))
            o->setActive(promotes && place <= Game::kPromotedPlaces);
        // Counts from the bottom: with 10 clubs and, say, two relegated places, 9 and 10 are
        // marked.
        if (GameObject* o = row->find("RelegationMark"))
            o->setActive(relegates && place > clubs - Game::kRelegatedPlaces);
        row->setActive(true);
    }
}

// The order matters: the offers are drawn from the game as newSeason leaves it.
void EndOfSeasonScreen::advance() {
    game->newSeason();
    // The season-end offers (ChooseTeamScreen::Show) take its place.
    replaceWith(*chooseTeamScreen);
}
