#include "screens/ChooseTeamScreen.h"

#include "core/Game.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Wiring.h"

#include <algorithm>

void ChooseTeamScreen::wire(Wiring& w) const {
    w("game", game)("teamEntryTemplate", teamEntryTemplate)("teamEntryHolder", teamEntryHolder)(
        "confirmObj", confirmObj)("teamNameConfirmText", teamNameConfirmText)(
        "leagueNameConfirmText", leagueNameConfirmText)("perGameConfirmText", perGameConfirmText)(
        "perGoalConfirmText", perGoalConfirmText)("ladderText", ladderText);
}

namespace {

std::string pay(int amount, const char* what) {
    return "$" + std::to_string(amount) + " per " + what;
}
} // namespace

void ChooseTeamScreen::Show(const std::string& name) {
    isNewGame = true;
    playerName = name;
    Screen::Show();
}

void ChooseTeamScreen::Show() {
    isNewGame = false;
    Screen::Show();
}

std::string ChooseTeamScreen::ladder(const std::vector<std::shared_ptr<League>>& topFirst) {
    std::string out;
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
        if (!*it) continue;
        // "Borough League" reads "Borough": the ladder names the step, not the word.
        const std::string& name = (*it)->leagueName;
        const std::string step = name.substr(0, name.find(' '));
        out += (out.empty() ? "" : " < ") + (step.empty() ? name : step);
    }
    return out;
}

Player::Contract ChooseTeamScreen::makeContract(const std::shared_ptr<Team>& team, const League& league) {
    Random& rnd = Random::get();
    int perGame = league.perGame + rnd.range(-3, 3);
    int perGoal = league.perGoal + rnd.range(-2, 2);
    return Player::Contract(team, perGame, perGoal);
}

void ChooseTeamScreen::generateView() {
    teamEntryHolder->destroyChildren();

    // A new career is offered by the new footballer's ranking, not by the record it replaces
    // (after an abandoned career the controller still holds the old footballer).
    int ranking = isNewGame || !game->player ? Player().getPlayerRanking() : game->player->getPlayerRanking();
    // Never an empty list: when no club is in the band, the band widens to the nearest.
    auto teams = game->getOfferingTeams(ranking);
    if (!isNewGame && game->currentTeam &&
        std::find(teams.begin(), teams.end(), game->currentTeam) == teams.end())
        teams.push_back(game->currentTeam);

    // Every offer is drawn before a row exists, so the pay shown is the pay confirmed.
    std::vector<Player::Contract> offers;
    offers.reserve(teams.size());
    for (const auto& t : teams)
        offers.push_back(makeContract(t, *game->getLeague(t)));

    // Shown up the ladder: by league from the bottom one, then by the club's strength, weakest
    // first. Only the rows are sorted; the offers above were drawn in the clubs' own order.
    auto leagueIndex = [this](const std::shared_ptr<Team>& t) {
        const League* l = game->getLeague(t).get();
        for (size_t i = 0; i < game->leagues.size(); ++i)
            if (game->leagues[i].get() == l) return i;
        return game->leagues.size();
    };
    std::stable_sort(offers.begin(), offers.end(), [&](const Player::Contract& a, const Player::Contract& b) {
        const size_t la = leagueIndex(a.team), lb = leagueIndex(b.team);
        if (la != lb) return la > lb; // the leagues are held top first
        return a.team->difficulty < b.team->difficulty;
    });
    if (ladderText) ladderText->text = "Leagues: " + ladder(game->leagues);

    Ref<ChooseTeamScreen> self(this);
    for (const Player::Contract& offer : offers) {
        GameObject* row = teamEntryTemplate->instantiate(teamEntryHolder.get());
        std::string leagueName = game->getLeague(offer.team)->leagueName;
        if (auto* b = row->getComponent<Button>())
            b->addListener([self, offer, leagueName] {
                if (self) self->chooseTeam(offer, leagueName);
            });
        Log::write("Team name " + offer.team->teamName);
        if (Label* l = row->findComponent<Label>("TeamName")) l->text = offer.team->teamName;
        if (Label* l = row->findComponent<Label>("LeagueName")) l->text = leagueName;
        if (Label* l = row->findComponent<Label>("Strength"))
            l->text = "Strength " + std::to_string(offer.team->difficulty);
        if (Label* l = row->findComponent<Label>("PerGame")) l->text = pay(offer.perGame, "game");
        if (Label* l = row->findComponent<Label>("PerGoal")) l->text = pay(offer.perGoal, "goal");
        // At a season's end the user's own club is marked among the offers.
        if (GameObject* mark = row->find("CurrentClubText"))
            mark->setActive(!isNewGame && offer.team == game->currentTeam);
        row->setActive(true);
    }
}

void ChooseTeamScreen::chooseTeam(const Player::Contract& contract, const std::string& leagueName) {
    Log::write("chooseTeam " + (contract.team ? contract.team->teamName : std::string()));
    chosenContract = contract;
    teamNameConfirmText->text = contract.team ? contract.team->teamName : "";
    leagueNameConfirmText->text = leagueName;
    perGameConfirmText->text = pay(contract.perGame, "game");
    perGoalConfirmText->text = pay(contract.perGoal, "goal");
    confirmObj->setActive(true);
}

void ChooseTeamScreen::confirmSelection() {
    confirmObj->setActive(false);
    // Either way the way starts again at the main screen.
    if (isNewGame)
        game->startNewGame(chosenContract, playerName);
    else
        game->newContract(chosenContract);
}

bool ChooseTeamScreen::onBack() {
    if (!confirmObj->activeSelf()) return false;
    cancelSelection();
    return true;
}

void ChooseTeamScreen::cancelSelection() {
    confirmObj->setActive(false);
}
