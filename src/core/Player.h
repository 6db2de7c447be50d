#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class Team;
class Item;

// The user's footballer: one shared object per career.
class Player {
public:
    enum class SkillName {
        ShootingPower = 0,
        PassingPower = 1,
        Finesse = 2,
        Stamina = 3,
        Speed = 4,
        Strength = 5
    };

    // Every skill name in enumeration order.
    static constexpr SkillName allSkills[] = {SkillName::ShootingPower, SkillName::PassingPower,
                                              SkillName::Finesse,       SkillName::Stamina,
                                              SkillName::Speed,         SkillName::Strength};
    // "ShootingPower", "PassingPower", ...; "" for a value outside the enumeration.
    static const char* skillNameText(SkillName name);

    struct Skill {
        SkillName skillName = SkillName::ShootingPower;
        int exp = 0;
        int level = 23;

        Skill() = default;
        explicit Skill(SkillName name) : skillName(name) {}
    };

    struct Contract {
        std::shared_ptr<Team> team;
        int perGame = 0;
        int perGoal = 0;

        // The empty contract: no club, both rates 0.
        Contract() = default;
        // Raises perGame below 1 to 1 and perGoal below 0 to 0.
        Contract(std::shared_ptr<Team> club, int payPerGame, int payPerGoal);
    };

    // One season's statistics; a shared object.
    class Stats {
    public:
        Stats() = default;
        Stats(std::string league, std::string club);

        int season = 0;
        int goals = 0;
        int assists = 0;
        std::string teamName;
        std::string leagueName;
        // The season's totals, added to as each match is recorded; 0 in files from before records.
        int apps = 0;
        int shots = 0;
        int shotsScored = 0;
        int passes = 0;
        int passesCompleted = 0;
        // The club's final place (1 = top); 0 while the season runs or when not known.
        int place = 0;
        // The footballer's ranking when the season ended; 0 while it runs or when not known.
        int ranking = 0;

        void addGoal();
        void addAssist();
    };

    // One match of the current season, as he played it.
    struct MatchRecord {
        int day = 0;
        std::string opponent;
        bool home = true;
        int scoreFor = 0;
        int scoreAgainst = 0;
        int goals = 0;
        int assists = 0;
        int shots = 0;
        int shotsScored = 0;
        int passes = 0;
        int passesCompleted = 0;
        int pay = 0;
        // His club's place in the table once the match day was played (1 = top); 0 if not known.
        int place = 0;
    };

    // Six skills at level 23, age 17, salary 50, energy 100, no money, an empty contract.
    Player();

    std::map<SkillName, Skill> skills;
    Contract contract;
    std::string playerName;
    int age = 17;
    int salary = 50;
    // Energy runs from 0 to kMaxEnergy.
    static constexpr float kMaxEnergy = 100;
    float energy = kMaxEnergy;
    int money = 0;
    std::vector<std::shared_ptr<Stats>> seasonStats;
    std::vector<std::shared_ptr<Item>> ownedItems;
    // The current season's matches in the order played; emptied when a new season starts.
    std::vector<MatchRecord> matchLog;

    // Books the goal in the running career's current season entry and pays perGoal.
    void scoredGoal();
    void playedGame();
    void giveEnergy(float val);
    void takeEnergy(float val);
    // Does not check the money; the shop does.
    void buyItem(std::shared_ptr<Item> item);
    // The most recently bought item for the skill counts alone.
    int getSkillEffectOfItems(SkillName skillName) const;
    // Mean skill level, rounded half to even.
    int getPlayerRanking() const;
};
