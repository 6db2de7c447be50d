/*
 * Runs the user's match on screen by feeding time to a MatchModel and painting what it reports.
 * playMatch() hooks the model up, paints the clubs and sets the match up; setSpeed() then starts
 * it, and update() passes on the frame time. The model answers through the View callbacks, which
 * write the labels, markers and sounds, and it offers chances to the mini-game through the
 * handOver hook. Between handedOver() and handedBack() the screen is hidden. After whistle() the
 * continue control leads to showPostGame(), which passes the result on once and clears matchOn_.
 */
#include "matchday/MatchScreen.h"

#include "ads/AdsHandler.h"
#include "core/Game.h"
#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/Wiring.h"
#include "matchday/EventPanel.h"
#include "matchday/PostGameScreen.h"

#include <algorithm>
#include <cmath>

void MatchScreen::wire(Wiring& w) const {
    w("game", game)("matchEvent", matchEvent)("postGameScreen", postGameScreen)(
        "teamName1Text", teamName1Text)("teamName2Text", teamName2Text)("team1ScoreText", team1ScoreText)(
        "team2ScoreText", team2ScoreText)("clockText", clockText)("messageText", messageText)(
        "attackText", attackText)("eventHolder", eventHolder)("eventPanelTemplate", eventPanelTemplate)(
        "buttons", buttons)("continueButton", continueButton);
}

namespace {
// Pads numbers below ten only: 7 becomes "07", 45 stays "45", and a minute of 105 would keep its
// three digits.
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Relative luminance as WCAG defines it: each channel, expected in 0 to 1, is turned from sRGB
// into linear light and then weighted. Black gives 0 and white gives 1.
double luminance(Color c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// WCAG contrast ratio, the same whichever colour comes first. Equal colours give 1; black and
// white give (1 + 0.05) / (0 + 0.05) = 21.
double contrast(Color a, Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

// --- the clock ----------------------------------------------------------------------------

void MatchScreen::playMatch(League::Match m) {
    // Takes back what whistle() did at the end of the match before: the clock controls return, the
    // continue control and the card go, and the old goal markers are cleared.
    buttons->setActive(true);
    continueButton->setActive(false);
    if (matchCard) matchCard->setActive(false);
    eventHolder->destroyChildren();
    matchOn_ = true;

    hookModel();
    // Has to read m before setUp() below moves it away; from then on the clubs come from
    // model_.match().
    showTeams(m);
    Show();
    messageText->text = MatchModel::kAboutToStart;

    // The table before the day: the results screen shows the club's move.
    // Before any match the order is only the list's: no place to move from.
    if (postGameScreen && game && game->currentLeague && game->currentTeam)
        postGameScreen->positionBefore =
            game->currentTeam->gamesPlayed > 0 ? game->currentLeague->positionOf(game->currentTeam) : 0;
    // The league position is taken above, before this match can change the table. game is
    // dereferenced here, so it must be wired by now.
    model_.setUp(std::move(m), *game);
    markAttack();

    // setSpeed() hides the kick-off control once the match starts, so each new match has to bring
    // it back.
    if (GameObject* k = buttons->find("setSpeed")) k->setActive(true);
    markSpeed();
}

// Runs for each match. The hooks hold a Ref to this screen and test it before use, so a step or an
// answer that arrives when the Ref is empty does nothing.
void MatchScreen::hookModel() {
    model_.view = this;
    model_.commentary = {attackStrings1, attackStrings2, scoreStrings, missStrings};
    model_.secondsPerStep = timePerSecond;
    Ref<MatchScreen> self(this);
    model_.later = [self](float seconds, std::function<void()> step) {
        if (!self) return;
        // Tested a second time inside, because the scene runs this after the delay and the Ref may
        // have emptied in the meantime.
        self->scene()->after(seconds, [self, run = std::move(step)] {
            if (self) run();
        });
    };
    // The result tells the model whether the mini-game took the chance. On false the answer
    // callback is never called, so the model must not wait for it; on true the answer comes
    // through the director's callback.
    model_.handOver = [self](MatchEventBase::Type type, std::shared_ptr<Team> myTeam,
                             std::shared_ptr<Team> opponentTeam, std::function<void(bool)> answer) {
        if (!self) return false;
        MatchEventBase* director = self->matchEvent ? self->matchEvent.get() : MatchEventBase::ev();
        if (!director) return false;
        director->startMatchEvent(type, std::move(myTeam), std::move(opponentTeam),
                                  [self, done = std::move(answer)](bool success) {
                                      if (self) done(success);
                                  });
        return true;
    };
}

void MatchScreen::Show() {
    setShown(true);
}

void MatchScreen::generateView() {
    showTeams(model_.match());
}

// Works in a fixed order: look up both kits, settle a clash, then pick the text colours from the
// final result. A missing club or a kit without an entry in kitColors takes its side's fallback.
void MatchScreen::colourSides(const League::Match& m) {
    auto kitOf = [this](const std::shared_ptr<Team>& club, Color fallback) {
        auto it = club ? kitColors.find(club->teamSpriteName) : kitColors.end();
        return it != kitColors.end() ? it->second : fallback;
    };
    homeColor = kitOf(m.team1, homeFallback);
    awayColor = kitOf(m.team2, awayFallback);
    const bool userAway = game && m.team2 && m.team2 == game->currentTeam;
    // Only exactly equal colours count as a clash; two close shades stay as they are. If the
    // user's club is not the away side, the away colour is the one that changes.
    if (homeColor == awayColor) {
        // The same shirts: the opponent changes into the first other kit, as on the
        // mini-game's pitch; the user's club keeps its colour.
        Color& other = userAway ? homeColor : awayColor;
        // other refers to the member itself and is overwritten next. Both sides are equal at this
        // point, so this copy is also the colour the user's club keeps.
        const Color mine = other;
        // The fallback lasts only if the loop below finds nothing. If it equals the shared colour
        // too, the other side's fallback steps in.
        other = userAway ? homeFallback : awayFallback;
        if (other == mine) other = userAway ? awayFallback : homeFallback;
        const std::string myKit = game && game->currentTeam ? game->currentTeam->teamSpriteName : "";
        if (game)
            for (const std::string& name : game->playerSprites) {
                // The first kit in playerSprites order with a different name and a known colour
                // wins. The test is on the kit's name, not on its colour.
                auto it = kitColors.find(name);
                if (name != myKit && it != kitColors.end()) {
                    other = it->second;
                    break;
                }
            }
    }
    // On equal contrast the light text wins.
    auto textOn = [this](Color back) {
        return contrast(lightText, back) >= contrast(darkText, back) ? lightText : darkText;
    };
    homeTextColor = textOn(homeColor);
    awayTextColor = textOn(awayColor);
    if (homeKitBar) homeKitBar->color = homeColor;
    if (awayKitBar) awayKitBar->color = awayColor;
    const bool userHome = game && m.team1 && m.team1 == game->currentTeam;
    if (homeYoursTag) homeYoursTag->setActive(userHome);
    if (awayYoursTag) awayYoursTag->setActive(userAway);
}

// Writes the state of a match not yet begun, whatever the model holds; the scores() and clock()
// callbacks write the running values over it. A missing club gets an empty name.
void MatchScreen::showTeams(const League::Match& m) {
    colourSides(m);
    teamName1Text->text = m.team1 ? m.team1->teamName : "";
    teamName2Text->text = m.team2 ? m.team2->teamName : "";
    team1ScoreText->text = "0";
    team2ScoreText->text = "0";
    clockText->text = "00:00";
}

void MatchScreen::setSpeed(int s) {
    if (model_.over()) return;
    // started() is asked before start() is called, so the whistle marks the kick-off and stays
    // silent when the speed of a running match is set.
    if (!model_.started()) Audio::play(Sound::whistle);
    model_.start(s);
    if (GameObject* k = buttons->find("setSpeed")) k->setActive(false);
    markSpeed();
}

// Falls back to kSpeed1 by the same rule as markSpeed(), so the match starts at the speed shown as
// chosen. Change the two together.
void MatchScreen::kickOff() {
    setSpeed(model_.speed() > 0 ? model_.speed() : MatchModel::kSpeed1);
}

// This and the three speed methods go to the model's setSpeed(), not to start(), so they neither
// blow the whistle nor hide the kick-off control. markSpeed() then reads the speed back from the
// model instead of trusting the button.
void MatchScreen::pause() {
    model_.setSpeed(MatchModel::kPaused);
    markSpeed();
}

void MatchScreen::speed1x() {
    model_.setSpeed(MatchModel::kSpeed1);
    markSpeed();
}

void MatchScreen::speed2x() {
    model_.setSpeed(MatchModel::kSpeed2);
    markSpeed();
}

void MatchScreen::speed3x() {
    model_.setSpeed(MatchModel::kSpeed3);
    markSpeed();
}

void MatchScreen::markSpeed() {
    struct Control {
        const char* name;
        int speed;
    };
    // Before the kick-off, the speed it will start at.
    const int shown =
        !model_.started() && !model_.over() && model_.speed() == 0 ? MatchModel::kSpeed1 : model_.speed();
    // The controls are found by name on each call, so these strings must match the names of the
    // objects under buttons. A control that isn't there, or lacks one of its parts, is passed
    // over.
    for (Control c : {Control{"pause", MatchModel::kPaused}, Control{"speed1x", MatchModel::kSpeed1},
                      Control{"speed2x", MatchModel::kSpeed2}, Control{"speed3x", MatchModel::kSpeed3}}) {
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
    // Copied on each frame, so a change to timePerSecond takes effect in the middle of a match
    // too.
    model_.secondsPerStep = timePerSecond;
    model_.step(dt);
}

bool MatchScreen::wantsFrames() const {
    return model_.wantsFrames();
}

// --- what the model tells -----------------------------------------------------------------

Color MatchScreen::sideColor() const {
    // Whenever the home side isn't attacking this gives the away colour, so it only means
    // something for lines about an attack, such as Tone::Side.
    return model_.homeAttacks() ? homeColor : awayColor;
}

Color MatchScreen::sideTextColor() const {
    return model_.homeAttacks() ? homeTextColor : awayTextColor;
}

// The caption is worked out from the model each time and not remembered here, so callbacks can
// call this freely and it can't go stale. No attacking club means an empty caption, and an
// unchanged one leaves the label untouched.
void MatchScreen::markAttack() {
    if (!attackText) return;
    const Team* club = model_.attackingClub();
    std::string caption = club ? club->teamName + " on the attack" : "";
    if (attackText->text != caption) attackText->text = std::move(caption);
}

void MatchScreen::line(MatchModel::Tone tone, const std::string& text) {
    markAttack();
    switch (tone) {
    case MatchModel::Tone::Side:
        // The panel takes the attacking club's shirt colour, with the text colour that
        // colourSides() chose to read on it.
        showMessage(sideColor(), sideTextColor(), text);
        break;
    case MatchModel::Tone::Goal:
        showMessage(goalMsgBgColor, goalMsgTxtColor, text);
        break;
    case MatchModel::Tone::Plain:
        showMessage(standardMsgBgColor, standardMsgTxtColor, text);
        break;
    }
}

// Builds one marker in eventHolder from the template. Home goals read from the left and away goals
// from the right, with the badge on the opposite side so that the two texts keep apart.
void MatchScreen::goal(bool home, int minute, int scoreHome, int scoreAway, const std::string& text) {
    GameObject* marker = eventPanelTemplate->instantiate(eventHolder.get());
    Label* label = marker->findComponent<Label>("Text");
    if (auto* panel = marker->getComponent<EventPanel>()) panel->setColor(home ? homeColor : awayColor);
    if (label) {
        label->color = home ? homeTextColor : awayTextColor;
        label->align = home ? TextAlign::Left : TextAlign::Right;
    }
    showMessage(goalMsgBgColor, goalMsgTxtColor, text);
    if (!handedOver_) Audio::play(Sound::cheer);
    // A home goal in minute 23 for 1 to 0 reads "23' 1 - 0". The score is the one passed in, with
    // the home side first.
    if (label)
        label->text =
            std::to_string(minute) + "' " + std::to_string(scoreHome) + " - " + std::to_string(scoreAway);
    // His own goal or assist: a badge on the far side of the marker, the text as it is.
    if (auto* badge = marker->findComponent<Label>("Badge")) {
        const MatchModel::Part part = model_.goalPart();
        badge->text = part == MatchModel::Part::Goal     ? kYourGoal
                      : part == MatchModel::Part::Assist ? kYourAssist
                                                         : "";
        badge->color = home ? homeTextColor : awayTextColor;
        badge->align = home ? TextAlign::Right : TextAlign::Left;
        badge->gameObject()->setActive(part != MatchModel::Part::None);
    }
    // Switched on last, when text, colours and badge are in place.
    marker->setActive(true);
}

void MatchScreen::scores(int scoreHome, int scoreAway) {
    markAttack();
    team1ScoreText->text = std::to_string(scoreHome);
    team2ScoreText->text = std::to_string(scoreAway);
}

void MatchScreen::clock(int minute, int second) {
    clockText->text = twoDigits(minute) + ":" + twoDigits(second);
    // A chance that fizzled ends without a line: the next step takes the caption away.
    markAttack();
}

// The flag silences the cheer in goal() while the mini-game has the chance. It must be cleared in
// handedBack(), or later goals would stay silent.
void MatchScreen::handedOver() {
    handedOver_ = true;
    Hide();
}

void MatchScreen::handedBack() {
    handedOver_ = false;
    Show();
}

void MatchScreen::whistle() {
    markAttack();
    Audio::play(Sound::whistle);
    // The pay of the match has come in.
    Audio::play(Sound::coins, 1.0f);
    // The clock controls give way to the continue control. matchOn_ stays true until
    // showPostGame() runs, so the match still counts as on while the card is read.
    buttons->setActive(false);
    continueButton->setActive(true);
    if (matchCard && matchCardText) {
        matchCardText->text = matchCardLines();
        matchCard->setActive(true);
    }
}

// With goals in minutes 12 and 67, an assist in 80, 100 per game and 50 per goal, the text is
// "Your match: 2 goals (12', 67'), 1 assist (80')" and then "Pay $100 + 2 × $50 = $200" with the
// energy. Without goals only the match fee is shown, and without a player "$0". The sum is worked
// out for display and books nothing.
std::string MatchScreen::matchCardLines() const {
    auto minutes = [](const std::vector<int>& ms) {
        std::string out;
        for (int m : ms)
            out += (out.empty() ? "" : ", ") + std::to_string(m) + "'";
        return out;
    };
    auto count = [&](const std::vector<int>& ms, const char* one, const char* many) {
        return std::to_string(ms.size()) + " " + (ms.size() == 1 ? one : many) + " (" + minutes(ms) + ")";
    };
    const auto& goals = model_.playerGoalMinutes();
    const auto& assists = model_.playerAssistMinutes();
    std::string part;
    if (!goals.empty()) part = count(goals, "goal", "goals");
    if (!assists.empty()) part += (part.empty() ? "" : ", ") + count(assists, "assist", "assists");
    if (part.empty()) part = "no goals or assists";
    std::string pay = "$0";
    int energy = model_.energyTaken();
    if (game && game->player) {
        const auto& c = game->player->contract;
        const int n = static_cast<int>(goals.size());
        const int total = c.perGame + n * c.perGoal;
        pay = "$" + std::to_string(c.perGame);
        if (n > 0) pay += " + " + std::to_string(n) + " \u00D7 $" + std::to_string(c.perGoal);
        if (n > 0) pay += " = $" + std::to_string(total);
    }
    return "Your match: " + part + "\nPay " + pay + "   Energy \u2212" + std::to_string(energy);
}

void MatchScreen::chanceMissed() {
    markAttack();
    Audio::play(Sound::miss);
}

void MatchScreen::showMessage(Color bgColor, Color txtColor, const std::string& message) {
    messageText->color = txtColor;
    // The caption reads on the same panel as the line.
    if (attackText) attackText->color = txtColor;
    messageText->text = message;
    for (auto& img : messagePanelImages)
        if (img) img->color = bgColor;
}

// --- the end ------------------------------------------------------------------------------

void MatchScreen::showPostGame() {
    // Once per match: the results screen closes the day.
    if (!model_.over() || !matchOn_) return;
    // Cleared first, so a second press on the continue control stops at the test above. Without
    // that, the results screen would simulate the other games again and move the career on by
    // another day.
    matchOn_ = false;
    Hide();
    postGameScreen->Show(model_.match(), model_.scoreHome(), model_.scoreAway());
    requestInterstitial();
}

void MatchScreen::requestInterstitial() {
    // Shown only when a full one is ready; otherwise the next one is asked for.
    if (AdsHandler* ads = AdsHandler::instance()) ads->showInterstitial();
}

MatchScreen::Snapshot MatchScreen::snapshot() const {
    // Filled by position, so the order must follow the fields of Snapshot; swapping two of the
    // ints would still compile. Team 1 is the home side. The minute lists are copies and don't
    // follow the match afterwards.
    return {model_.minute(),
            model_.second(),
            model_.speed(),
            model_.scoreHome(),
            model_.scoreAway(),
            model_.chanceMinutesHome(),
            model_.chanceMinutesAway(),
            model_.playerChances(),
            model_.started(),
            model_.playingChance(),
            model_.isAssist()};
}
