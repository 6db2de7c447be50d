#pragma once
#include "core/GameSave.h"
#include "core/Glance.h"
#include "core/Item.h"
#include "core/MatchScreenBase.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Screen.h"

#include <memory>
#include <string>
#include <vector>

// The career controller: holds the whole career (its GameSave part, which is what the save
// file stores) and the data it is built from. The layout hands it to the screens that need it
// (their `game` link); the app's wiring and the runner's commands reach it as Game::game(),
// the instance claimed in awake(). The screens change the career only through its operations
// and the records' own; every change moves changes(), which the shown screens follow.
class Game : public ComponentOf<Game>, public GameSave {
public:
    void wire(Wiring& w) const override;
    // --- the numbers of the rules, for the code and for every text that quotes them
    static constexpr int kClubsPerLeague = 12;
    static constexpr float kDailyEnergy = 25;  // given back by every new day
    static constexpr float kRewardEnergy = 50; // a watched video
    // Told after loading a name with letters this device cannot draw.
    static constexpr const char* kUndrawableNameNotice =
        "Some letters of your name cannot be shown on this device; they appear as \xEF\xBF\xBD. Your saved "
        "name is "
        "kept as it is.";
    static constexpr float kTrainingEnergy = 50;  // one training costs it, and needs it
    static constexpr float kMatchEnergyGate = 70; // at or below it a match day warns first
    // The energy bar's colours: red below kEnergyLow, yellow below kEnergyHigh, green from it.
    static constexpr float kEnergyLow = 30;
    static constexpr float kEnergyHigh = 80;
    enum class EnergyBand { Low, Mid, High };
    static EnergyBand energyBand(float energy) {
        return energy < kEnergyLow    ? EnergyBand::Low
               : energy < kEnergyHigh ? EnergyBand::Mid
                                      : EnergyBand::High;
    }

    // One shop category: a kind and its items (shared, not copied).
    struct ItemCategory {
        Item::Type type = Item::Type::SHOE;
        std::vector<std::shared_ptr<Item>> items;

        ItemCategory() = default;
        ItemCategory(Item::Type kind, std::vector<std::shared_ptr<Item>> list)
            : type(kind), items(std::move(list)) {}
    };

    // For the app's wiring and the runner's commands only: screens are handed the career.
    static Game* game();

    // Moves with every change of the career: a screen that shows the career compares it
    // (Screen::viewStamp) and rebuilds itself when it moved.
    unsigned long long changes() const { return changes_; }
    // Tells the shown screens that the career changed outside the controller's operations.
    void changed() { ++changes_; }

    // --- hand-offs to the screens (set by the layout; every use checks them)
    Ref<GameObject> newGameScreen;
    // The first screen of the way once a career is on.
    Ref<Screen> mainScreen;
    Ref<MatchScreenBase> matchScreen;
    // Stands in for the career while the save is there but cannot be read.
    Ref<Screen> loadProblemScreen;
    // The season-end offers, for a career saved after its season's end and before the contract.
    Ref<Screen> chooseTeamScreen;
    // Names of the pictures of footballers in club kits.
    std::vector<std::string> playerSprites;
    // Names for new clubs (configured, not saved). A filling takes its names from those no
    // earlier filling of this controller took, and from all of them again when too few are left.
    std::vector<std::string> clubNames;
    // What the next filling draws from.
    const std::vector<std::string>& clubNamesLeft() const { return namesLeft_; }

    // The career itself is the GameSave part: player, leagues (configured until a career is
    // loaded), year, day, season, currentLeague, currentTeam.
    // Configured shop catalogue; not saved.
    std::vector<ItemCategory> itemCategories;

    void awake() override;
    // Frame rate, orientation, then the saved career or a new one.
    void start() override;
    // The saved career; else a new one, unless the save is there but could not be read: then
    // the load-problem screen, so that no new career is started over it.
    void loadOrStart();
    // The load-problem screen's way on: reads the save again.
    void retryLoad();

    void startNewGameFromScratch();
    void generateLeagues();
    void loadGame(const GameSave& save);
    // The season has ended and its contract is not signed yet (its statistics entry is unnamed).
    bool contractPending() const;
    void startNewGame(Player::Contract contract, std::string playerName);
    // The first league holding the club; the top league when none does.
    std::shared_ptr<League> getLeague(const std::shared_ptr<Team>& team) const;
    // Clubs with difficulty d-3 .. d+2, grouped by difficulty, then league, then list order.
    std::vector<std::shared_ptr<Team>> getRandomTeamsOfDifficulty(int difficulty) const;
    // The clubs that offer a contract to a footballer of this ranking: those of
    // getRandomTeamsOfDifficulty, or, when none is in that band, the band widened each way by
    // the fewest steps that reach a club (same order). Empty only when there are no clubs.
    std::vector<std::shared_ptr<Team>> getOfferingTeams(int ranking) const;
    // The first club of exactly that difficulty; the top league's first club when none.
    std::shared_ptr<Team> firstTeamOfDifficulty(int difficulty) const;
    // The way starts again at the main screen (a career loaded, begun or renewed).
    void showMainScreen();

    // --- days and seasons
    void advanceDay();
    void startMatches(const League::Matches& matchDay);
    // Both save: each is a decision the player has seen done.
    void newSeason();
    void newContract(Player::Contract contract);
    bool isTopLeague(const std::shared_ptr<League>& league) const;
    std::shared_ptr<League> getLeagueAbove(const std::shared_ptr<League>& league) const;
    std::shared_ptr<League> getLeagueBelow(const std::shared_ptr<League>& league) const;

    // --- what the screens do to the career (each saves)
    // Raises the skill by `gain` levels and takes the training's energy.
    void trainSkill(Player::SkillName skill, int gain);
    // Pays for the item and keeps it.
    void buyItem(const std::shared_ptr<Item>& item);
    // The energy of a watched video, up to the maximum.
    void giveRewardEnergy();
    // Writes the career through the shared saver.
    void save();

    // Where the user's club finished the season and where that takes it.
    struct SeasonOutcome {
        int position = 0;
        bool champion = false;
        // The league the club moves to; null when it stays (top or bottom league, mid-table).
        std::shared_ptr<League> promotedTo, relegatedTo;
    };
    // Sorts the current league by the standings (as the table does).
    SeasonOutcome seasonOutcome();
    // The first two places go up, the last two down (where there is a league to go to).
    static constexpr int kPromotedPlaces = 2;
    static constexpr int kRelegatedPlaces = 2;

    // What moved between the start of the last day and the start of today (see glance::news);
    // empty when nothing did, and on the first day of a career, a load or a season.
    const std::string& news() const { return news_; }
    // Starts the comparison again from the career as it stands.
    void resetNews();

private:
    unsigned long long changes_ = 1;
    glance::Snapshot dayStart_;
    std::string news_;
    std::vector<std::string> namesLeft_;
};
