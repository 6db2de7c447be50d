#include "matchday/MatchScreen.h"

#include "ads/AdsHandler.h"
#include "core/Game.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Wiring.h"
#include "matchday/EventPanel.h"
#include "matchday/PostGameScreen.h"

#include <algorithm>
#include <cstdlib>

void MatchScreen::wire(Wiring& w) const {
    w("matchEvent", matchEvent)("postGameScreen", postGameScreen)("teamName1Text", teamName1Text)(
        "teamName2Text", teamName2Text)("team1ScoreText", team1ScoreText)("team2ScoreText", team2ScoreText)(
        "clockText", clockText)("messageText", messageText)("eventHolder", eventHolder)(
        "eventPanelTemplate", eventPanelTemplate)("buttons", buttons)("continueButton", continueButton);
}

namespace {
bool contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

void removeOne(std::vector<int>& v, int x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// Draws up to `count` entries of `pool` without replacement, in draw order.
void drawFrom(std::vector<int>& pool, int count, std::vector<int>& into) {
    Random& rnd = Random::get();
    // An empty pool ends the drawing: a huge gap in difficulty asks for more than it holds.
    for (int i = 0; i < count && !pool.empty(); ++i) {
        int at = rnd.range(0, static_cast<int>(pool.size()));
        into.push_back(pool[at]);
        pool.erase(pool.begin() + at);
    }
}

int skillLevel(const Player& p, Player::SkillName s) {
    auto it = p.skills.find(s);
    return it != p.skills.end() ? it->second.level : Player::Skill(s).level;
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
} // namespace

// --- the clock ----------------------------------------------------------------------------

void MatchScreen::playMatch(League::Match m) {
    buttons->setActive(true);
    continueButton->setActive(false);
    eventHolder->destroyChildren();

    matchStarted = false;
    playingScoringChance = false;
    minute = 0;
    second = 0;
    scoreTeam1 = 0;
    scoreTeam2 = 0;
    secondTimer = 0.1f;
    match = std::move(m);
    ++matchNo_;
    matchOn_ = true;
    over_ = false;

    generateView();
    Show();

    scoringChangeMinutesT1.clear();
    scoringChangeMinutesT2.clear();
    playerChances.clear();
    messageText->text = "Match is about to start";

    drawChanceMinutes();
    drawPlayerChances();

    if (GameObject* k = buttons->find("setSpeed")) k->setActive(true);
    markSpeed();
}

void MatchScreen::drawChanceMinutes() {
    Random& rnd = Random::get();
    const int d1 = match.team1 ? match.team1->difficulty : 0;
    const int d2 = match.team2 ? match.team2->difficulty : 0;
    const int c = std::abs(d1 - d2);
    int home = rnd.range(7, 12);
    int away = rnd.range(7, 12);
    if (d1 < d2) {
        home = 10 - rnd.range(c - 3, c + 3);
        away = 10 + rnd.range(c - 3, c);
    } else if (d2 < d1) {
        away = 10 - rnd.range(c - 3, c + 3);
        home = 10 + rnd.range(c - 3, c);
    }
    home = std::max(home, 3);
    away = std::max(away, 3);

    std::vector<int> pool;
    for (int m = 1; m <= 89; ++m)
        pool.push_back(m);
    drawFrom(pool, home, scoringChangeMinutesT1);
    drawFrom(pool, away, scoringChangeMinutesT2);
}

void MatchScreen::drawPlayerChances() {
    Game* game = Game::game();
    const Player& p = *game->player;
    int L = skillLevel(p, Player::SkillName::Speed);
    // Below half energy the whole-number quotient is 0: the footballer is spent.
    if (p.energy < 50) L *= static_cast<int>(p.energy) / 50;

    const bool home = match.team1 == game->currentTeam;
    const int D = home ? match.team1->difficulty : match.team2->difficulty;
    const std::vector<int>& source = home ? scoringChangeMinutesT1 : scoringChangeMinutesT2;
    const float offset = home ? 0.8f : 0.5f;
    const int q = D == 0 ? 0 : L / D;
    // Single precision on purpose: (1 - 0.8f) * 10 is just below 2 and truncates to 1.
    float kf = (static_cast<float>(q) - offset) * static_cast<float>(source.size());
    int k = std::max(static_cast<int>(kf), 1);

    std::vector<int> copy = source;
    drawFrom(copy, k, playerChances);
}

void MatchScreen::Show() {
    setShown(true);
}

void MatchScreen::generateView() {
    teamName1Text->text = match.team1 ? match.team1->teamName : "";
    teamName2Text->text = match.team2 ? match.team2->teamName : "";
    team1ScoreText->text = "0";
    team2ScoreText->text = "0";
    clockText->text = "00:00";
}

void MatchScreen::setSpeed(int s) {
    // The final whistle is final: a clock past 90 would never stop.
    if (over_) return;
    if (!matchStarted) Audio::play(Sound::whistle);
    matchStarted = true;
    speed = s;
    if (GameObject* k = buttons->find("setSpeed")) k->setActive(false);
    markSpeed();
}

void MatchScreen::kickOff() {
    setSpeed(speed > 0 ? speed : 1);
}

void MatchScreen::pause() {
    speed = 0;
    markSpeed();
}

void MatchScreen::speed1x() {
    speed = 1;
    markSpeed();
}

void MatchScreen::speed2x() {
    speed = 2;
    markSpeed();
}

void MatchScreen::speed3x() {
    speed = 6;
    markSpeed();
}

void MatchScreen::markSpeed() {
    struct Control {
        const char* name;
        int speed;
    };
    // Before the kick-off, the speed it will start at.
    const int shown = !matchStarted && !over_ && speed == 0 ? 1 : speed;
    for (Control c :
         {Control{"pause", 0}, Control{"speed1x", 1}, Control{"speed2x", 2}, Control{"speed3x", 6}}) {
        GameObject* o = buttons->find(c.name);
        if (!o) continue;
        const bool chosen = c.speed == shown;
        // A control's outline is its own image, its face the child "Face" where it has one.
        if (auto* img = o->getComponent<Image>())
            img->color = chosen ? speedChosenColor : speedOtherEdgeColor;
        if (auto* face = o->findComponent<Image>("Face"))
            face->color = chosen ? speedChosenColor : speedOtherColor;
        if (auto* l = o->findComponent<Label>("Text")) {
            l->color = chosen ? speedChosenTextColor : speedOtherTextColor;
            l->bold = chosen;
        }
    }
}

void MatchScreen::update(float dt) {
    if (!matchStarted || playingScoringChance) return;
    secondTimer -= dt;
    if (secondTimer > 0) return;

    second += speed;
    if (second >= 60) {
        second -= 60;
        ++minute;
        if (minute == 90) {
            second = 0;
            endMatch();
        }
    }
    if (contains(scoringChangeMinutesT1, minute)) {
        playScoringChance(match.team1);
        removeOne(scoringChangeMinutesT1, minute);
    } else if (contains(scoringChangeMinutesT2, minute)) {
        playScoringChance(match.team2);
        removeOne(scoringChangeMinutesT2, minute);
    }
    clockText->text = twoDigits(minute) + ":" + twoDigits(second);
    secondTimer = timePerSecond;
}

bool MatchScreen::wantsFrames() const {
    if (!matchStarted || playingScoringChance) return false;
    return speed != 0 || contains(scoringChangeMinutesT1, minute) || contains(scoringChangeMinutesT2, minute);
}

// --- the chances --------------------------------------------------------------------------

bool MatchScreen::homeAttacks() const {
    return attackingTeam == match.team1;
}

Color MatchScreen::sideColor() const {
    return homeAttacks() ? homeColor : awayColor;
}

Color MatchScreen::sideTextColor() const {
    return homeAttacks() ? homeTextColor : awayTextColor;
}

bool MatchScreen::isPlayerMinute() const {
    return contains(playerChances, minute);
}

const std::string& MatchScreen::pick(const std::vector<std::string>& lines) const {
    static const std::string none;
    if (lines.empty()) return none;
    return lines[Random::get().range(0, static_cast<int>(lines.size()))];
}

void MatchScreen::later(float delay, void (*step)(MatchScreen&)) {
    Ref<MatchScreen> self(this);
    const int no = matchNo_;
    scene()->after(delay, [self, no, step] {
        if (self && self->matchNo_ == no) step(*self.get());
    });
}

void MatchScreen::playScoringChance(std::shared_ptr<Team> team) {
    isAssist = false;
    attackingTeam = std::move(team);
    playingScoringChance = true;
    showAtkMsg1();
}

void MatchScreen::showAtkMsg1() {
    const std::string name = attackingTeam ? attackingTeam->teamName : "";
    showMessage(sideColor(), sideTextColor(), name + " " + pick(attackStrings1));
    showAtkMsg2(Random::get().range(3.0f, 5.0f));
}

void MatchScreen::showAtkMsg2(float delay) {
    later(delay, [](MatchScreen& s) {
        Game* game = Game::game();
        // The draw comes first, also in the footballer's own minutes.
        const bool goesOn = Random::get().value() > 0.5f || s.isPlayerMinute();
        if (!goesOn) {
            s.playingScoringChance = false;
            s.clearMessage(3);
            return;
        }
        if (s.attackingTeam == game->currentTeam && Random::get().range(0, 100) <= 64 &&
            game->player->energy > 0) {
            s.doPlayerPass();
            return;
        }
        s.showMessage(s.sideColor(), s.sideTextColor(), s.pick(s.attackStrings2));
        s.doScoringChance(Random::get().range(1.5f, 5.0f));
    });
}

void MatchScreen::doScoringChance(float delay) {
    later(delay, [](MatchScreen& s) {
        Game* game = Game::game();
        const bool converted = Random::get().value() > 0.5f || s.isPlayerMinute();
        if (converted && s.attackingTeam == game->currentTeam) {
            if (s.isPlayerMinute()) {
                s.doPlayerShot();
                return;
            }
            if (s.isAssist) {
                auto& stats = game->player->seasonStats;
                if (game->season >= 0 && game->season < static_cast<int>(stats.size()) && stats[game->season])
                    stats[game->season]->addAssist();
            }
            s.scoreGoal();
        } else if (converted) {
            s.scoreGoal();
        } else {
            s.missedChance();
        }
        s.clearMessage(3);
    });
}

void MatchScreen::clearMessage(float delay) {
    later(delay, [](MatchScreen& s) { s.showMessage(s.standardMsgBgColor, s.standardMsgTxtColor, ""); });
}

void MatchScreen::missedChance() {
    showMessage(sideColor(), sideTextColor(), pick(missStrings));
    Audio::play(Sound::miss);
    playingScoringChance = false;
}

void MatchScreen::scoreGoal() {
    if (homeAttacks())
        ++scoreTeam1;
    else
        ++scoreTeam2;
    Audio::play(Sound::cheer);
    showGoal();
    showScores();
    playingScoringChance = false;
}

void MatchScreen::showGoal() {
    GameObject* marker = eventPanelTemplate->instantiate(eventHolder.get());
    Label* text = marker->findComponent<Label>("Text");
    auto* panel = marker->getComponent<EventPanel>();
    const bool home = homeAttacks();
    if (panel) panel->setColor(home ? homeColor : awayColor);
    const std::string& name = home ? match.team1->teamName : match.team2->teamName;
    if (text) {
        text->color = home ? homeTextColor : awayTextColor;
        text->align = home ? TextAlign::Left : TextAlign::Right;
    }
    showMessage(goalMsgBgColor, goalMsgTxtColor, name + " scored!! " + pick(scoreStrings));
    if (text)
        text->text =
            std::to_string(minute) + "' " + std::to_string(scoreTeam1) + " - " + std::to_string(scoreTeam2);
    marker->setActive(true);
}

void MatchScreen::showScores() {
    team1ScoreText->text = std::to_string(scoreTeam1);
    team2ScoreText->text = std::to_string(scoreTeam2);
}

void MatchScreen::endScoringChance() {
    playingScoringChance = false;
}

void MatchScreen::handOver(MatchEventBase::Type type, void (MatchScreen::*done)(bool)) {
    Game* game = Game::game();
    const bool home = match.team1 == game->currentTeam;
    auto myTeam = home ? match.team1 : match.team2;
    auto opponentTeam = home ? match.team2 : match.team1;
    Hide();
    Ref<MatchScreen> self(this);
    const int no = matchNo_;
    auto answer = [self, no, done](bool success) {
        if (self && self->matchNo_ == no) (self.get()->*done)(success);
    };
    MatchEventBase* director = matchEvent ? matchEvent.get() : MatchEventBase::ev();
    if (director) {
        director->startMatchEvent(type, myTeam, opponentTeam, answer);
        return;
    }
    // No mini-game in this build: the event is lost after the time a real one takes.
    Log::write(std::string("no match event director: the ") +
               (type == MatchEventBase::Type::Pass ? "pass" : "shot") + " counts as failed");
    scene()->after(kNoDirectorSeconds, [answer] { answer(false); });
}

void MatchScreen::doPlayerPass() {
    handOver(MatchEventBase::Type::Pass, &MatchScreen::playerPassCompleted);
}

void MatchScreen::doPlayerShot() {
    handOver(MatchEventBase::Type::Shoot, &MatchScreen::playerShotCompleted);
}

void MatchScreen::playerPassCompleted(bool success) {
    isAssist = success;
    Show();
    showMessage(sideColor(), sideTextColor(), pick(attackStrings2));
    doScoringChance(Random::get().range(1.5f, 5.0f));
}

void MatchScreen::playerShotCompleted(bool success) {
    Game* game = Game::game();
    if (success) {
        if (match.team1 == game->currentTeam)
            ++scoreTeam1;
        else
            ++scoreTeam2;
        game->player->scoredGoal();
        showGoal();
    }
    Show();
    showScores();
    playingScoringChance = false;
    clearMessage(3);
}

void MatchScreen::showMessage(Color bgColor, Color txtColor, const std::string& message) {
    messageText->color = txtColor;
    messageText->text = message;
    for (auto& img : messagePanelImages)
        if (img) img->color = bgColor;
}

// --- the end ------------------------------------------------------------------------------

int MatchScreen::matchEnergyCost(int staminaLevel, float perGame) {
    const int e = static_cast<int>(perGame);
    const int q = (staminaLevel - 22) / 154;
    // From level 330 the formula turns negative; a match never gives energy.
    return std::max(0, (1 - q) * e);
}

void MatchScreen::endMatch() {
    matchStarted = false;
    over_ = true;
    std::string line = "Match over, it's a draw";
    if (scoreTeam1 > scoreTeam2)
        line = "Match over, " + match.team1->teamName + " wins!";
    else if (scoreTeam2 > scoreTeam1)
        line = "Match over, " + match.team2->teamName + " wins!";
    showMessage(standardMsgBgColor, standardMsgTxtColor, line);
    Audio::play(Sound::whistle);

    League::recordResult(*match.team1, *match.team2, scoreTeam1, scoreTeam2);
    Player& p = *Game::game()->player;
    p.playedGame();
    Audio::play(Sound::coins, 1.0f);

    buttons->setActive(false);
    continueButton->setActive(true);

    p.takeEnergy(
        static_cast<float>(matchEnergyCost(skillLevel(p, Player::SkillName::Stamina), energyPerGame)));
}

void MatchScreen::showPostGame() {
    // Once per match: the results screen closes the day.
    if (!over_ || !matchOn_) return;
    matchOn_ = false;
    Hide();
    postGameScreen->Show(match, scoreTeam1, scoreTeam2);
    requestInterstitial();
}

void MatchScreen::requestInterstitial() {
    // Shown only when a full one is ready; otherwise the next one is asked for.
    if (AdsHandler* ads = AdsHandler::instance()) ads->showInterstitial();
}

MatchScreen::Snapshot MatchScreen::snapshot() const {
    return {minute,
            second,
            speed,
            scoreTeam1,
            scoreTeam2,
            scoringChangeMinutesT1,
            scoringChangeMinutesT2,
            playerChances,
            matchStarted,
            playingScoringChance,
            isAssist};
}
