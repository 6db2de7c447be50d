#pragma once
#include "core/Item.h"
#include "core/League.h"
#include "core/MatchScreenBase.h"
#include "core/Player.h"
#include "core/Team.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Screen.h"

#include <memory>
#include <string>
#include <vector>

struct GameSave;

// The career controller: holds the whole career and the data it is built from. One shared
// instance, Game::game(), claimed in awake().
class Game : public ComponentOf<Game> {
public:
    // One shop category: a kind and its items (shared, not copied).
    struct ItemCategory {
        Item::Type type = Item::Type::SHOE;
        std::vector<std::shared_ptr<Item>> items;

        ItemCategory() = default;
        ItemCategory(Item::Type type, std::vector<std::shared_ptr<Item>> items)
            : type(type), items(std::move(items)) {}
    };

    static Game* game();

    // --- hand-offs to the screens (set by the layout; every use checks them)
    Ref<GameObject> newGameScreen;
    Ref<Screen> mainScreen;
    Ref<Screen> preGameScreen;
    Ref<MatchScreenBase> matchScreen;
    // Names of the pictures of footballers in club kits.
    std::vector<std::string> playerSprites;

    // --- the career
    std::shared_ptr<Player> player = std::make_shared<Player>();
    // Configured; index 0 is the top league.
    std::vector<std::shared_ptr<League>> leagues;
    int year = 0;
    int day = 0;
    int season = 0;
    std::shared_ptr<League> currentLeague;
    std::shared_ptr<Team> currentTeam;
    // Configured shop catalogue; not saved.
    std::vector<ItemCategory> itemCategories;

    void awake() override;
    // Frame rate, orientation, then the saved career or a new one.
    void start() override;

    void startNewGameFromScratch();
    void generateLeagues();
    void loadGame(const GameSave& save);
    void startNewGame(Player::Contract contract, std::string playerName);
    // The first league holding the club; the top league when none does.
    std::shared_ptr<League> getLeague(const std::shared_ptr<Team>& team) const;
    // Clubs with difficulty d-3 .. d+2, grouped by difficulty, then league, then list order.
    std::vector<std::shared_ptr<Team>> getRandomTeamsOfDifficulty(int difficulty) const;
    // The first club of exactly that difficulty; the top league's first club when none.
    std::shared_ptr<Team> getRandomTeamOfDifficulty(int difficulty) const;
    void showMainScreen();
    void showPreGame();

    // --- days and seasons
    void advanceDay();
    void startMatches(League::Matches matchDay);
    void newSeason();
    void newContract(Player::Contract contract);
    bool isTopLeague(const std::shared_ptr<League>& league) const;
    std::shared_ptr<League> getLeagueAbove(const std::shared_ptr<League>& league) const;
    std::shared_ptr<League> getLeagueBelow(const std::shared_ptr<League>& league) const;
};
