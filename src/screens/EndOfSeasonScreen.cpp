#include "screens/EndOfSeasonScreen.h"

#include "core/Game.h"
#include "core/Glance.h"
#include "engine/Log.h"
#include "engine/Wiring.h"
#include "screens/ChooseTeamScreen.h"

#include <cassert>

void EndOfSeasonScreen::wire(Wiring& w) const {
    w("game", game)("chooseTeamScreen", chooseTeamScreen)("leagueNameText", leagueNameText)(
        "champText", champText)("teamPositionText", teamPositionText)("topScorerText", topScorerText)(
        "playerStatsText", playerStatsText);
}

void EndOfSeasonScreen::generateView() {
    champText->setActive(false);
    topScorerText->setActive(false);

    assert(game->currentLeague && game->currentTeam && "a season ends in a running career");
    const auto& league = game->currentLeague;
    const std::string& leagueName = league->leagueName;
    leagueNameText->text = leagueName;

    const Game::SeasonOutcome outcome = game->seasonOutcome();
    const int position = outcome.position;
    // "in the Borough League", never "in Borough League league".
    const std::string start = game->currentTeam->teamName + " finished " + glance::ordinal(position) +
                              " in " + League::inSentence(leagueName);
    std::string sentence = start + ".";
    if (outcome.champion) champText->setActive(true);
    if (position >= 1 && position <= Game::kPromotedPlaces)
        sentence = outcome.promotedTo ? start + " and will advance to " +
                                            League::inSentence(outcome.promotedTo->leagueName) + "!"
                                      : start + "!";
    else if (outcome.relegatedTo)
        sentence =
            start + " and will be degraded to " + League::inSentence(outcome.relegatedTo->leagueName) + ".";
    teamPositionText->text = sentence;

    Log::write("Checking stats season " + std::to_string(game->season));
    int goals = 0, assists = 0;
    // A career without this season's entry reads as a season without goals.
    if (game->player && game->season >= 0 &&
        game->season < static_cast<int>(game->player->seasonStats.size())) {
        if (const auto& record = game->player->seasonStats[game->season]) {
            goals = record->goals;
            assists = record->assists;
        }
    }
    if (goals >= kTopScorerGoals) topScorerText->setActive(true);
    Log::write("Goals: " + std::to_string(goals) + " assist: " + std::to_string(assists));
    playerStatsText->text = "you scored " + std::to_string(goals) + " goals and got " +
                            std::to_string(assists) + " assists this season.";
}

void EndOfSeasonScreen::advance() {
    game->newSeason();
    // The season-end offers (ChooseTeamScreen::Show) take its place.
    replaceWith(*chooseTeamScreen);
}
