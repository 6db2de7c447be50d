/*
 * Shows the state of the career on the home screen and leads from it to the other screens.
 * generateView rewrites the labels, bars and hint card from the Game it is linked to, and
 * viewStamp gives a number that moves when that state does, so the actions change the game and
 * leave the redraw to it. nextDay is the main action: it ends the season, leads to a match or lets
 * a day pass, and the caption generateView puts on its button has to tell the same story.
 */
#include "matchday/MainScreen.h"

#include "core/Game.h"
#include "core/Glance.h"
#include "engine/Wiring.h"
#include "matchday/LowEnergyScreen.h"
#include "screens/EndOfSeasonScreen.h"
#include "screens/FirstHints.h"
#include "screens/TableScreen.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>

void MainScreen::wire(Wiring& w) const {
    w("game", game)("trainScreen", trainScreen)("preGameScreen", preGameScreen)(
        "lowEnergyScreen", lowEnergyScreen)("settingsScreen", settingsScreen)("shopScreen", shopScreen)(
        "statsScreen", statsScreen)("endOfSeasonScreen", endOfSeasonScreen)("tableScreen", tableScreen)(
        "playerNameText", playerNameText)("ageText", ageText)("energyText", energyText)(
        "moneyText", moneyText)("shootingPowerText", shootingPowerText)("passingPowerText", passingPowerText)(
        "finesseText", finesseText)("staminaText", staminaText)("speedText", speedText)(
        "strengthText", strengthText)("eventText1", eventText1)("eventText2", eventText2)(
        "eventText3", eventText3)("teamButtonText", teamButtonText)("nextButtonText", nextButtonText)(
        "energyFillImage", energyFillImage)("perGameText", perGameText)("perGoalText", perGoalText)(
        "calendarText", calendarText)("shootingPowerBar", shootingPowerBar)(
        "passingPowerBar", passingPowerBar)("finesseBar", finesseBar)("staminaBar", staminaBar)(
        "speedBar", speedBar)("strengthBar", strengthBar)("shootingPowerBonusBar", shootingPowerBonusBar)(
        "passingPowerBonusBar", passingPowerBonusBar)("finesseBonusBar", finesseBonusBar)("staminaBonusBar",
                                                                                          staminaBonusBar)(
        "speedBonusBar", speedBonusBar)("strengthBonusBar", strengthBonusBar)("matchText", matchText)(
        "nextVenueText", nextVenueText)("formText", formText)("aimText", aimText)("newsText", newsText)(
        "fixtureText2", fixtureText2)("fixtureWhen2", fixtureWhen2)("fixtureText3", fixtureText3)(
        "fixtureWhen3", fixtureWhen3)("hintText", hintText)("hintCard", hintCard);
}

namespace {
// Follows the link without a check, so it is for links that wire() lists and the layout must set.
void setText(const Ref<Label>& l, std::string text) {
    l->text = std::move(text);
}

// A skill the player has no entry for counts as level 0. Level 12 with 3 from items gives "LEVEL
// 12" and a green "+3", which needs richText on in the label.
std::string skillText(const Player& p, Player::SkillName s) {
    auto it = p.skills.find(s);
    int level = it != p.skills.end() ? it->second.level : 0;
    return "LEVEL " + std::to_string(level) + " <color=#00FF55>+" +
           std::to_string(p.getSkillEffectOfItems(s)) + "</color>";
}

// "W D L" with each result in its colour; the colours keep their contrast on the card.
std::string formLetters(const std::string& form) {
    std::string out;
    for (char r : form) {
        const char* color = r == 'W' ? "#8DFF5A" : r == 'L' ? "#FFA69A" : "#BFD6BB";
        // The space goes before each letter but the first, so nothing trails. A letter other than
        // W or L takes the draw's colour.
        out += std::string(out.empty() ? "" : " ") + "<color=" + color + ">" + r + "</color>";
    }
    return out;
}

} // namespace

// Uses the same bands as the colour of energyText, so the bar and the number change together.
std::string MainScreen::energyFillFor(float energy) const {
    switch (Game::energyBand(energy)) {
    case Game::EnergyBand::Low:
        return redEnergyFill;
    case Game::EnergyBand::Mid:
        return yellowEnergyFill;
    case Game::EnergyBand::High:
        break;
    }
    return greenEnergyFill;
}

// The factor keeps the two counters apart, where a plain sum could hide one change behind another:
// 2 changes and hint revision 5 give 8203. Different pairs stay different while the revision is
// below 4099.
unsigned long long MainScreen::viewStamp() const {
    // The hints change apart from the career (done on another screen, or asked for again).
    return (game ? game->changes() : 0) * 4099 + firstHints::revision();
}

// Needs game and its player to be set. It runs again on a screen already filled, so a branch with
// nothing to show has to blank or hide its labels, or the old values would stay.
void MainScreen::generateView() {
    const Player& p = *game->player;

    setText(playerNameText, p.playerName);
    setText(ageText, "Age: " + std::to_string(p.age));
    setText(moneyText, "$" + std::to_string(p.money));
    // Cut, not rounded: 99.5 reads 99/100, so the number never claims energy he lacks. The bar
    // below uses the exact value.
    setText(energyText, std::to_string(static_cast<int>(std::trunc(p.energy))) + "/" +
                            std::to_string(static_cast<int>(Player::kMaxEnergy)));

    using S = Player::SkillName;
    setText(shootingPowerText, skillText(p, S::ShootingPower));
    setText(passingPowerText, skillText(p, S::PassingPower));
    setText(finesseText, skillText(p, S::Finesse));
    setText(staminaText, skillText(p, S::Stamina));
    setText(speedText, skillText(p, S::Speed));
    setText(strengthText, skillText(p, S::Strength));

    setText(perGameText, "<color=#8DFF5A>$" + std::to_string(p.contract.perGame) + "</color> per game");
    const bool pays = p.contract.perGoal >= 1;
    if (pays)
        perGoalText->text = "<color=#8DFF5A>$" + std::to_string(p.contract.perGoal) + "</color> per goal";
    // Without a goal bonus the whole object is hidden, so its old text need not be cleared.
    perGoalText->gameObject()->setActive(pays);

    energyFillImage->fillAmount = std::clamp(p.energy / Player::kMaxEnergy, 0.0f, 1.0f);
    energyFillImage->picture = energyFillFor(p.energy);
    const Game::EnergyBand band = Game::energyBand(p.energy);
    energyText->color = band == Game::EnergyBand::Low   ? redEnergyColor
                        : band == Game::EnergyBand::Mid ? yellowEnergyColor
                                                        : greenEnergyColor;

    // A full bar is as strong as the strongest club of any league.
    int strongest = 1;
    for (const auto& league : game->leagues)
        for (const auto& t : league->teams)
            strongest = std::max(strongest, t->difficulty);
    // Both arrays are read with the index of Player::allSkills: they must keep its order and its
    // length, so a skill added there needs a bar in each.
    const Ref<Image>* bars[] = {&shootingPowerBar, &passingPowerBar, &finesseBar,
                                &staminaBar,       &speedBar,        &strengthBar};
    const Ref<Image>* bonusBars[] = {&shootingPowerBonusBar, &passingPowerBonusBar, &finesseBonusBar,
                                     &staminaBonusBar,       &speedBonusBar,        &strengthBonusBar};
    for (size_t i = 0; i < std::size(Player::allSkills); ++i) {
        const Player::SkillName s = Player::allSkills[i];
        auto it = p.skills.find(s);
        const int level = it != p.skills.end() ? it->second.level : 0;
        // As a float, so that the division keeps its fraction. With strongest at 80, level 30
        // fills 0.375; 10 more from items put the bonus bar at 0.5, as it holds the total and not
        // the extra alone. strongest starts at 1, so no leagues means no division by zero.
        const float scale = static_cast<float>(strongest);
        (*bars[i])->fillAmount = std::clamp(level / scale, 0.0f, 1.0f);
        (*bonusBars[i])->fillAmount = std::clamp((level + p.getSkillEffectOfItems(s)) / scale, 0.0f, 1.0f);
    }

    // Day and season count from 0 in the game and from 1 on the screen.
    std::string calendar =
        "Day " + std::to_string(game->day + 1) + " \u00B7 Season " + std::to_string(game->season + 1);
    // The place means something once the season's first fixtures are played.
    if (const auto& league = game->currentLeague; league && game->currentTeam) {
        bool played = false;
        for (const auto& t : league->teams)
            played = played || t->gamesPlayed > 0;
        if (played) calendar += " \u00B7 " + glance::ordinal(league->positionOf(game->currentTeam));
    }
    setText(calendarText, calendar);

    // With no club the button keeps the text it had.
    if (game->currentTeam) setText(teamButtonText, game->currentTeam->teamName);

    const auto& league = game->currentLeague;
    const auto& team = game->currentTeam;
    // Three fixtures at most: the first fills the next-game card, the other two the rows below it.
    // Without a league or a club the list is empty and the "NO GAMES" branch runs.
    const std::vector<glance::Fixture> ahead =
        league && team ? glance::fixturesAhead(*league, team, game->day, 3) : std::vector<glance::Fixture>();
    if (!ahead.empty()) {
        const glance::Fixture& f = ahead.front();
        setText(eventText1, "NEXT GAME");
        setText(nextVenueText, f.home ? "HOME" : "AWAY");
        setText(eventText2, "VS " + (f.opponent ? f.opponent->teamName : std::string()));
        // The caption must match what nextDay will do: a game today is played, a later one lets
        // the day pass.
        if (f.inDays <= 0) {
            setText(eventText3, "TODAY");
            setText(nextButtonText, "PLAY GAME");
        } else {
            setText(eventText3, "IN " + std::to_string(f.inDays) + " DAYS");
            setText(nextButtonText, "NEXT DAY");
        }
    } else {
        setText(eventText1, "");
        setText(nextVenueText, "");
        setText(eventText2, "NO GAMES");
        setText(eventText3, "");
        // The club is done but others still play: the button lets the day pass.
        setText(nextButtonText, league && league->isEndOfSeason() ? "END SEASON" : "NEXT DAY");
    }
    const Ref<Label>* laterText[] = {&fixtureText2, &fixtureText3};
    const Ref<Label>* laterWhen[] = {&fixtureWhen2, &fixtureWhen3};
    for (size_t i = 0; i < 2; ++i) {
        // Row i shows ahead[i + 1]. With two fixtures the first row is filled and the second is
        // blanked.
        const bool shown = ahead.size() > i + 1;
        const glance::Fixture* f = shown ? &ahead[i + 1] : nullptr;
        setText(*laterText[i], f && f->opponent ? f->opponent->teamName : std::string());
        setText(*laterWhen[i], f ? std::string(f->home ? "H" : "A") + " \u00B7 " + std::to_string(f->inDays) +
                                       (f->inDays == 1 ? " day" : " days")
                                 : std::string());
    }

    if (league && team) {
        // A next of 0 or less means that no match is left, and the text turns to the total.
        const glance::MatchCount n = glance::matchCount(*league, team, game->day);
        setText(matchText, n.next > 0 ? "Match " + std::to_string(n.next) + " of " + std::to_string(n.total)
                                      : "All " + std::to_string(n.total) + " played");
        // The table's results live while the game runs; after a restart his match log has them.
        const std::string form =
            !team->form.empty() ? team->form : glance::formFromLog(game->player->matchLog);
        // Both sources may be empty: then a club with no games says so, and one that has played,
        // but whose results are not at hand, waits for the next.
        setText(formText, !form.empty()            ? formLetters(form)
                          : team->gamesPlayed == 0 ? "No results yet"
                                                   : "From the next result");
        setText(aimText, glance::seasonAim(game->isTopLeague(league), game->getLeagueBelow(league) == league,
                                           Game::kPromotedPlaces, Game::kRelegatedPlaces));
    } else {
        setText(matchText, "");
        setText(formText, "");
        setText(aimText, "");
    }
    // Nothing moved: no line.
    setText(newsText, game->news());

    const std::string hint = firstHints::line();
    setText(hintText, hint);
    const bool shown = !hint.empty();
    hintCard->setActive(shown);
    // placeHint is called only when the card appears or goes, not on each refresh, and after
    // setActive, so it finds the card in its new state.
    if (shown != hintPlaced && placeHint) placeHint(shown);
    hintPlaced = shown;
}

void MainScreen::showLeagueScreen() {
    // The table is set up by setForm before it opens, and what setForm returns is the screen to
    // open.
    open(tableScreen->setForm(false, true));
}

void MainScreen::showTrainScreen() {
    open(*trainScreen);
}

void MainScreen::showShopScreen() {
    open(*shopScreen);
}

void MainScreen::showStatScreen() {
    open(*statsScreen);
}

void MainScreen::showSettingsScreen() {
    open(*settingsScreen);
}

void MainScreen::showEarnEnergy() {
    // False picks the "EARN ENERGY" form. The overlay brings itself up, so open() is not used
    // here.
    lowEnergyScreen->Show(false);
}

void MainScreen::showPreGame() {
    open(*preGameScreen);
}

void MainScreen::nextDay() {
    assert(game->currentLeague && "the main screen is shown once a career is on");
    auto& league = *game->currentLeague;

    // Tested first, so a finished season neither looks for a match nor advances the day.
    if (league.isEndOfSeason()) {
        open(*endOfSeasonScreen);
        return;
    }
    // On a match day the day is not advanced here; this only leads to the match. Energy exactly at
    // the gate still brings the warning.
    if (league.teamHasGameAtDay(game->day, game->currentTeam)) {
        // Tired legs may still play: the warning stands over this screen and leads on.
        if (game->player->energy <= Game::kMatchEnergyGate)
            lowEnergyScreen->showBeforeMatch();
        else
            showPreGame();
        return;
    }
    // Today's games come before advanceDay, which moves on from the day they are looked up by; the
    // other way round today's fixtures would be skipped.
    league.simulateTodaysGames(game->day);
    // The screen follows the new day by itself (viewStamp).
    game->advanceDay();
    // Reached only when a day has really passed, so opening a match or the season's end does not
    // tick off the hint.
    firstHints::done(firstHints::Step::NextDay);
}
