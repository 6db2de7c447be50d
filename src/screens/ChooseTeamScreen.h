#pragma once
#include "core/League.h"
#include "core/Player.h"
#include "engine/Screen.h"

#include <memory>
#include <string>

class Game;

// Contract offers from the clubs that match the footballer's ranking: after the name at the
// start of a career, and at every season's end (then the current club is always offered).
class ChooseTeamScreen : public ScreenOf<ChooseTeamScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<Game> game;
    // A row is itself a button with labels "TeamName", "LeagueName", "Strength", "PerGame", "PerGoal".
    Ref<GameObject> teamEntryTemplate;
    Ref<GameObject> teamEntryHolder;
    Ref<GameObject> confirmObj;
    Ref<Label> teamNameConfirmText;
    Ref<Label> leagueNameConfirmText;
    Ref<Label> perGameConfirmText;
    Ref<Label> perGoalConfirmText;
    // Which league is above which, bottom first ("Borough < County < Royal < Crown").
    Ref<Label> ladderText;

    Player::Contract chosenContract;

    // The new-career form.
    void Show(const std::string& name);
    // The season-end form.
    void Show() override;
    void generateView() override;
    static Player::Contract makeContract(const std::shared_ptr<Team>& team, const League& league);
    // The leagues' short names from the bottom league up, joined by " < ".
    static std::string ladder(const std::vector<std::shared_ptr<League>>& topFirst);
    void chooseTeam(const Player::Contract& contract, const std::string& leagueName);
    void confirmSelection();
    void cancelSelection();
    // Closes the confirmation; the list itself has no way back.
    bool onBack() override;

    bool newGameForm() const { return isNewGame; }

private:
    bool isNewGame = false;
    std::string playerName;
};
