#include "core/Game.h"

#include "core/SaverBase.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Wiring.h"

#include <algorithm>

void Game::wire(Wiring& w) const {
    w("newGameScreen", newGameScreen)("mainScreen", mainScreen)("matchScreen", matchScreen)(
        "loadProblemScreen", loadProblemScreen);
}

namespace {
bool contains(const std::vector<std::shared_ptr<Team>>& teams, const std::shared_ptr<Team>& t) {
    return std::find(teams.begin(), teams.end(), t) != teams.end();
}

void removeFrom(std::vector<std::shared_ptr<Team>>& teams, const std::shared_ptr<Team>& t) {
    teams.erase(std::find(teams.begin(), teams.end(), t));
}
} // namespace

Game* Game::game() {
    return SharedInstance<Game>::get();
}

const GameSave* GameSave::running() {
    return Game::game();
}

void Game::save() {
    changed();
    if (SaverBase* s = SaverBase::sl()) s->SaveGame();
}

void Game::awake() {
    SharedInstance<Game>::claim(this);
}

void Game::start() {
    Platform::setTargetFrameRate(30);
    Platform::setPortrait(true);
    loadOrStart();
}

void Game::loadOrStart() {
    SaverBase* saver = SaverBase::sl();
    if (saver && saver->LoadGame()) return;
    if (saver && saver->lastLoad().found == SaverBase::Found::Unreadable) {
        if (loadProblemScreen) {
            if (Scene* sc = scene())
                sc->navigator().root(*loadProblemScreen);
            else
                loadProblemScreen->Show();
        }
        return;
    }
    startNewGameFromScratch();
}

void Game::retryLoad() {
    if (loadProblemScreen) loadProblemScreen->Hide();
    loadOrStart();
}

void Game::startNewGameFromScratch() {
    // The new career's first screens are no screens of the old career's way.
    if (Scene* sc = scene()) sc->navigator().clear();
    generateLeagues();
    if (newGameScreen) newGameScreen->setActive(true);
}

void Game::generateLeagues() {
    changed();
    // Repeated new careers in one run would otherwise drain the pool; every club is made
    // anew by this filling, so a restored pool still gives unique names within it.
    size_t needed = leagues.size() * kClubsPerLeague;
    if (namesLeft_.size() < needed) namesLeft_ = clubNames;

    Random& rnd = Random::get();
    for (auto& league : leagues) {
        league->teams.clear();
        for (int n = kClubsPerLeague; n >= 1; --n) {
            // More leagues than the pool can name: names repeat rather than run out.
            if (namesLeft_.empty()) namesLeft_ = clubNames;
            auto& pool = namesLeft_;
            int nameIndex = rnd.range(0, static_cast<int>(pool.size()));
            const bool named = nameIndex >= 0 && nameIndex < static_cast<int>(pool.size());
            int difficulty = league->leagueDifficulty + n - 9;
            int spriteIndex = rnd.range(0, static_cast<int>(playerSprites.size()));
            std::string sprite = spriteIndex >= 0 && spriteIndex < static_cast<int>(playerSprites.size())
                                     ? playerSprites[spriteIndex]
                                     : std::string();
            // No names configured: the club is known by its place.
            std::string name = named ? pool[nameIndex] : "Club " + std::to_string(league->teams.size() + 1);
            league->teams.push_back(std::make_shared<Team>(std::move(name), difficulty, sprite));
            if (named) pool.erase(pool.begin() + nameIndex);
        }
    }
}

void Game::loadGame(const GameSave& save) {
    static_cast<GameSave&>(*this) = save;
    changed();
    showMainScreen();
}

void Game::startNewGame(Player::Contract contract, std::string playerName) {
    player = std::make_shared<Player>();
    player->age = 17;
    player->energy = Player::kMaxEnergy;
    player->playerName = std::move(playerName);
    player->contract = std::move(contract);
    season = 0;
    year = 0;
    day = 0;
    currentTeam = player->contract.team;
    currentLeague = getLeague(currentTeam);
    auto stats = std::make_shared<Player::Stats>(currentLeague ? currentLeague->leagueName : std::string(),
                                                 currentTeam ? currentTeam->teamName : std::string());
    stats->season = 0;
    player->seasonStats.push_back(stats);
    for (auto& league : leagues)
        league->generateSchedule();
    save();
    showMainScreen();
}

std::shared_ptr<League> Game::getLeague(const std::shared_ptr<Team>& team) const {
    for (const auto& league : leagues)
        if (contains(league->teams, team)) return league;
    return leagues.empty() ? nullptr : leagues.front();
}

std::vector<std::shared_ptr<Team>> Game::getRandomTeamsOfDifficulty(int difficulty) const {
    std::vector<std::shared_ptr<Team>> out;
    for (int o = -3; o <= 2; ++o)
        for (const auto& league : leagues)
            for (const auto& t : league->teams)
                if (t->difficulty == difficulty + o) out.push_back(t);
    return out;
}

std::vector<std::shared_ptr<Team>> Game::getOfferingTeams(int ranking) const {
    auto out = getRandomTeamsOfDifficulty(ranking);
    if (!out.empty()) return out;
    int lowest = 0, highest = 0;
    bool any = false;
    for (const auto& league : leagues)
        for (const auto& t : league->teams) {
            lowest = any ? std::min(lowest, t->difficulty) : t->difficulty;
            highest = any ? std::max(highest, t->difficulty) : t->difficulty;
            any = true;
        }
    if (!any) return out;
    // Widen until the band reaches the nearest club; the walk ends once it covers every club.
    for (int k = 1; out.empty() && (ranking - 3 - k >= lowest || ranking + 2 + k <= highest); ++k)
        for (int d = ranking - 3 - k; d <= ranking + 2 + k; ++d)
            for (const auto& league : leagues)
                for (const auto& t : league->teams)
                    if (t->difficulty == d) out.push_back(t);
    return out;
}

std::shared_ptr<Team> Game::firstTeamOfDifficulty(int difficulty) const {
    for (const auto& league : leagues)
        for (const auto& t : league->teams)
            if (t->difficulty == difficulty) return t;
    if (leagues.empty() || leagues.front()->teams.empty()) return nullptr;
    return leagues.front()->teams.front();
}

void Game::showMainScreen() {
    if (!mainScreen) return;
    if (Scene* sc = scene())
        sc->navigator().root(*mainScreen);
    else
        mainScreen->Show();
}

// --- days and seasons ---------------------------------------------------------

void Game::advanceDay() {
    ++day;
    player->giveEnergy(kDailyEnergy);
    save();
}

void Game::startMatches(const League::Matches& matchDay) {
    for (const League::Match& m : matchDay.matches) {
        if (m.team1 != currentTeam && m.team2 != currentTeam) continue;
        if (matchScreen) {
            matchScreen->playMatch(m);
        } else {
            // Without a match to play, go back to the hub rather than leave an empty screen.
            Log::write("startMatches: no match screen");
            showMainScreen();
        }
        return;
    }
}

void Game::newSeason() {
    const size_t L = leagues.size();
    std::vector<std::vector<std::shared_ptr<Team>>> promote(L), degrade(L);
    for (size_t i = 0; i < L; ++i) {
        promote[i] = leagues[i]->getTeamsToPromote();
        degrade[i] = leagues[i]->getTeamsToDegrade();
    }
    for (size_t i = 0; i < L; ++i) {
        auto& teams = leagues[i]->teams;
        // "Still here" keeps a club of a tiny league that is both top two and bottom two
        // from moving twice.
        if (i > 0)
            for (auto& t : promote[i]) {
                if (!contains(teams, t)) continue;
                t->resetStats();
                t->difficulty += 2;
                leagues[i - 1]->teams.push_back(t);
                removeFrom(teams, t);
            }
        if (i + 1 < L)
            for (auto& t : degrade[i]) {
                if (!contains(teams, t)) continue;
                t->resetStats();
                t->difficulty -= 2;
                leagues[i + 1]->teams.push_back(t);
                removeFrom(teams, t);
            }
        leagues[i]->resetStats();
    }
    for (auto& league : leagues)
        league->generateSchedule();
    auto stats = std::make_shared<Player::Stats>("N/A", "N/A");
    stats->season = season + 1;
    player->seasonStats.push_back(stats);
    ++player->age;
    day = 0;
    ++season;
}

void Game::newContract(Player::Contract contract) {
    player->contract = std::move(contract);
    currentTeam = player->contract.team;
    currentLeague = getLeague(currentTeam);
    if (!player->seasonStats.empty()) {
        auto& last = player->seasonStats.back();
        last->teamName = currentTeam ? currentTeam->teamName : std::string();
        last->leagueName = currentLeague ? currentLeague->leagueName : std::string();
    }
    changed();
    showMainScreen();
}

bool Game::isTopLeague(const std::shared_ptr<League>& league) const {
    return !leagues.empty() && leagues.front() == league;
}

std::shared_ptr<League> Game::getLeagueAbove(const std::shared_ptr<League>& league) const {
    auto it = std::find(leagues.begin(), leagues.end(), league);
    if (it == leagues.end() || it == leagues.begin()) return league;
    return *(it - 1);
}

std::shared_ptr<League> Game::getLeagueBelow(const std::shared_ptr<League>& league) const {
    auto it = std::find(leagues.begin(), leagues.end(), league);
    if (it == leagues.end() || it + 1 == leagues.end()) return league;
    return *(it + 1);
}

// --- what the screens do to the career ------------------------------------------

void Game::trainSkill(Player::SkillName skill, int gain) {
    auto it = player->skills.try_emplace(skill, Player::Skill(skill)).first;
    it->second.level += gain;
    player->takeEnergy(kTrainingEnergy);
    save();
}

void Game::buyItem(const std::shared_ptr<Item>& item) {
    if (!item) return;
    player->buyItem(item);
    save();
}

void Game::giveRewardEnergy() {
    player->giveEnergy(kRewardEnergy);
    save();
}

Game::SeasonOutcome Game::seasonOutcome() {
    SeasonOutcome out;
    if (!currentLeague) return out;
    out.position = currentLeague->getPosition(currentTeam);
    out.champion = out.position == 1;
    const int clubs = static_cast<int>(currentLeague->teams.size());
    if (out.position >= 1 && out.position <= kPromotedPlaces) {
        auto above = getLeagueAbove(currentLeague);
        if (above != currentLeague) out.promotedTo = above;
    } else if (out.position > clubs - kRelegatedPlaces) {
        auto below = getLeagueBelow(currentLeague);
        if (below != currentLeague) out.relegatedTo = below;
    }
    return out;
}
