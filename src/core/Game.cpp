#include "core/Game.h"

#include "core/CareerLimits.h"
#include "core/SaverBase.h"
#include "engine/Fonts.h"
#include "engine/Log.h"
#include "engine/Notice.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Wiring.h"

#include <algorithm>

void Game::wire(Wiring& w) const {
    w("newGameScreen", newGameScreen)("mainScreen", mainScreen)("matchScreen", matchScreen)(
        "loadProblemScreen", loadProblemScreen)("chooseTeamScreen", chooseTeamScreen);
}

namespace {
bool contains(const std::vector<std::shared_ptr<Team>>& teams, const std::shared_ptr<Team>& t) {
    return std::find(teams.begin(), teams.end(), t) != teams.end();
}

void removeFrom(std::vector<std::shared_ptr<Team>>& teams, const std::shared_ptr<Team>& t) {
    teams.erase(std::find(teams.begin(), teams.end(), t));
}

// The clubs whose difficulty lies in [low, high], by difficulty, then league, then list order:
// one pass and a sort, whatever the difficulties (no walk over the numbers in between).
std::vector<std::shared_ptr<Team>> clubsBetween(const std::vector<std::shared_ptr<League>>& leagues,
                                                long long low, long long high) {
    std::vector<std::shared_ptr<Team>> out;
    for (const auto& league : leagues)
        for (const auto& t : league->teams)
            if (t->difficulty >= low && t->difficulty <= high) out.push_back(t);
    std::stable_sort(out.begin(), out.end(),
                     [](const std::shared_ptr<Team>& a, const std::shared_ptr<Team>& b) {
                         return a->difficulty < b->difficulty;
                     });
    return out;
}

// The statistics entry of a season whose contract is not signed yet.
constexpr const char* kUnsigned = "N/A";
} // namespace

Game* Game::game() {
    return SharedInstance<Game>::get();
}

const GameSave* GameSave::running() {
    return Game::game();
}

void Game::save() {
    changed();
    if (SaverBase* s = SaverBase::sl()) s->SaveGame(*this);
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
    if (saver && saver->LoadGame(*this)) return;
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
            int difficulty = careerLimits::bounded(static_cast<long long>(league->leagueDifficulty) + n - 9,
                                                   -careerLimits::kMaxCount, careerLimits::kMaxCount);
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
    resetNews();
    // A name saved with letters no font here has (typed on another device) keeps them in the
    // save, but they show as a replacement mark: the player is told why.
    if (player && !Fonts::firstUndrawable(player->playerName).empty()) Notice::post(kUndrawableNameNotice);
    // Saved between the season's end and the contract: the offers come again.
    if (contractPending() && chooseTeamScreen) {
        if (Scene* sc = scene())
            sc->navigator().root(*chooseTeamScreen);
        else
            chooseTeamScreen->Show();
        return;
    }
    showMainScreen();
}

bool Game::contractPending() const {
    if (!player || season == 0 || player->seasonStats.empty() || !player->seasonStats.back()) return false;
    const auto& last = *player->seasonStats.back();
    return last.season == season && last.teamName == kUnsigned && last.leagueName == kUnsigned;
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
    resetNews();
    save();
    showMainScreen();
}

std::shared_ptr<League> Game::getLeague(const std::shared_ptr<Team>& team) const {
    for (const auto& league : leagues)
        if (contains(league->teams, team)) return league;
    return leagues.empty() ? nullptr : leagues.front();
}

std::vector<std::shared_ptr<Team>> Game::getRandomTeamsOfDifficulty(int difficulty) const {
    return clubsBetween(leagues, static_cast<long long>(difficulty) - 3,
                        static_cast<long long>(difficulty) + 2);
}

std::vector<std::shared_ptr<Team>> Game::getOfferingTeams(int ranking) const {
    const long long low = static_cast<long long>(ranking) - 3, high = static_cast<long long>(ranking) + 2;
    // The band widened by the fewest steps each way that reaches a club: the distance from the
    // band to the nearest club.
    long long widen = -1;
    for (const auto& league : leagues)
        for (const auto& t : league->teams) {
            const long long d = t->difficulty;
            const long long need = d < low ? low - d : d > high ? d - high : 0;
            if (widen < 0 || need < widen) widen = need;
        }
    if (widen < 0) return {};
    return clubsBetween(leagues, low - widen, high + widen);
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
    // Today's match, if he played one, gets the place his club stands at with every result in.
    if (player && !player->matchLog.empty() && player->matchLog.back().day == day && currentLeague)
        player->matchLog.back().place = currentLeague->positionOf(currentTeam);
    // Past the last day every schedule is over: the season ends there.
    day = std::min(day + 1, careerLimits::kMaxDay);
    player->giveEnergy(kDailyEnergy);
    const glance::Snapshot now = glance::snapshot(*this);
    news_ = glance::news(dayStart_, now);
    dayStart_ = now;
    save();
}

void Game::resetNews() {
    dayStart_ = glance::snapshot(*this);
    news_.clear();
    changed();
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
    // The season's entry keeps where it ended, before the clubs move and the counters clear.
    if (season >= 0 && season < static_cast<int>(player->seasonStats.size()) && player->seasonStats[season]) {
        Player::Stats& ended = *player->seasonStats[season];
        ended.place = currentLeague ? currentLeague->positionOf(currentTeam) : 0;
        ended.ranking = player->getPlayerRanking();
    }
    // The log is of the season being played; the one that ended lives on in its totals.
    player->matchLog.clear();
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
                careerLimits::addAmount(t->difficulty, 2);
                leagues[i - 1]->teams.push_back(t);
                removeFrom(teams, t);
            }
        if (i + 1 < L)
            for (auto& t : degrade[i]) {
                if (!contains(teams, t)) continue;
                t->resetStats();
                careerLimits::addAmount(t->difficulty, -2);
                leagues[i + 1]->teams.push_back(t);
                removeFrom(teams, t);
            }
        leagues[i]->resetStats();
    }
    for (auto& league : leagues)
        league->generateSchedule();
    day = 0;
    careerLimits::addCount(player->age, 1);
    if (season + 1 < careerLimits::kMaxSeasons) {
        auto stats = std::make_shared<Player::Stats>(kUnsigned, kUnsigned);
        stats->season = season + 1;
        // The entry of season s is seasonStats[s]; one a file already holds there is replaced,
        // so the list never outgrows the seasons.
        auto& all = player->seasonStats;
        if (all.size() > static_cast<size_t>(season) + 1)
            all[season + 1] = stats;
        else
            all.push_back(stats);
        ++season;
    } else if (auto& last = player->seasonStats.back()) {
        // The last season a career can count: it is played again, from zero.
        *last = Player::Stats(kUnsigned, kUnsigned);
        last->season = season;
    }
    // The season's end is a decision of its own: a restart before the contract comes back to
    // the offers, not to the season just played.
    save();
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
    resetNews();
    save();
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
    careerLimits::addAmount(it->second.level, gain);
    player->takeEnergy(kTrainingEnergy);
    save();
}

void Game::buyItem(const std::shared_ptr<Item>& item) {
    if (!item || player->ownedItems.size() >= static_cast<size_t>(careerLimits::kMaxItems)) return;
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
