#include "scenes/layouts/Layouts.h"

#include "matchday/EventPanel.h"
#include "matchday/MatchScreen.h"
#include "scenes/GameData.h"

namespace layouts {
namespace {
constexpr float kBottom = 48; // the controls' distance from the bottom edge

// --- scene data -----------------------------------------------------------------------------

// One clock step per frame at 30 frames per second: at speed 6 the clock runs 90 minutes in
// 30 s of play (chances come on top), at speed 1 in three minutes. A longer value would give
// two frames a step, since the time left over is dropped.
constexpr float kTimePerSecond = 0.03f;

// Each first line follows the attacking club's name: "Dragonbridge " + line.
const std::vector<std::string> kAttackStrings1 = {
    "win the ball in midfield and push forward",
    "break down the left wing",
    "build patiently from the back",
    "press high and force a mistake",
    "spring a quick counter-attack",
    "work the ball down the right flank",
    "win a free kick in a promising spot",
    "string a few neat passes together",
    "have men racing forward in support",
    "earn a corner after a clever run",
};

// The attack goes on: a line of its own.
const std::vector<std::string> kAttackStrings2 = {
    "A clever through ball splits the defence!",
    "The cross comes in towards the far post...",
    "A quick one-two on the edge of the box!",
    "The winger cuts inside and looks for a shot...",
    "A long ball over the top, and the striker is through!",
    "Space opens up just outside the area...",
    "The ball drops loose in the penalty area!",
    "A low cross is whipped across the six-yard box!",
};

// After "Dragonbridge scored!! ".
const std::vector<std::string> kScoreStrings = {
    "What a finish into the top corner!", "The keeper had no chance.",
    "A simple tap-in at the far post.",   "The fans are on their feet!",
    "A thunderbolt from distance!",       "Calm and clinical in front of goal.",
    "A glancing header finds the net.",   "The net bulges, what a moment!",
};

const std::vector<std::string> kMissStrings = {
    "Just wide of the post!",
    "The keeper makes a fine save.",
    "Over the bar, so close!",
    "A defender blocks it on the line.",
    "The shot goes straight at the keeper.",
    "Off the crossbar and away!",
    "The chance goes begging.",
    "Flagged offside, the move breaks down.",
};

// The sides: a blue home kit and a red away kit, white text on both (5.7:1 and 5.6:1).
constexpr Color kHome = Color::hex(0x1565C0);
constexpr Color kAway = Color::hex(0xC62828);
constexpr Color kSideText = Color::white();
// A goal lights the line up in the theme's gold with dark text (11:1).
constexpr Color kGoalBack = Color::hex(0xFFC83D);
constexpr Color kGoalText = Color::hex(0x1A1A1A);
} // namespace

MatchScreen* buildMatch(Scene& scene) {
    GameObject* o = kit::screen(scene, "MatchScreen");
    auto* s = o->addComponent<MatchScreen>();
    const auto& t = theme();

    s->timePerSecond = kTimePerSecond;
    s->attackStrings1 = kAttackStrings1;
    s->attackStrings2 = kAttackStrings2;
    s->scoreStrings = kScoreStrings;
    s->missStrings = kMissStrings;
    s->homeColor = s->homeFallback = kHome;
    s->awayColor = s->awayFallback = kAway;
    s->homeTextColor = kSideText;
    s->awayTextColor = kSideText;
    s->kitColors = gamedata::kitColours();
    s->darkText = kGoalText;
    s->standardMsgBgColor = t.panel;
    s->standardMsgTxtColor = t.text;
    s->goalMsgBgColor = kGoalBack;
    s->goalMsgTxtColor = kGoalText;
    s->speedChosenColor = t.accent;
    s->speedChosenTextColor = t.accentText;
    s->speedOtherColor = t.panelDark;
    s->speedOtherEdgeColor = t.edge;
    s->speedOtherTextColor = t.text;

    // The scoreboard: clock on top, the two clubs with their kit colour, the score; the halves
    // leave room between them for the dash.
    GameObject* board = kit::image(o, "Scoreboard", t.panel, 28)->gameObject();
    GameObject* pill = kit::image(board, "ClockPill", t.panelDark, 56)->gameObject();
    s->clockText = kit::stretch(kit::label(pill, "clockText", "00:00", 80), 0, 0, 0, 0);
    s->clockText->bold = true;

    constexpr float dashW = 96, kitW = 180;
    s->teamName1Text = kit::label(board, "teamName1Text", "", kit::kBody);
    s->teamName2Text = kit::label(board, "teamName2Text", "", kit::kBody);
    s->teamName1Text->bold = s->teamName2Text->bold = true;
    Image* homeKit = kit::image(board, "HomeKit", kHome, 6);
    Image* awayKit = kit::image(board, "AwayKit", kAway, 6);
    s->team1ScoreText = kit::label(board, "team1ScoreText", "0", 130);
    s->team2ScoreText = kit::label(board, "team2ScoreText", "0", 130);
    s->team1ScoreText->bold = s->team2ScoreText->bold = true;
    Label* dash = kit::label(board, "Dash", "\u2013", 110, TextAlign::Center, t.textDim);
    s->homeKitBar = homeKit;
    s->awayKitBar = awayKit;
    // Under the user's club, home or away.
    auto yours = [&](const char* name) {
        Label* tag =
            kit::label(board, name, MatchScreen::kYourClub, kit::kSmall, TextAlign::Center, t.accent);
        tag->bold = true;
        return tag;
    };
    Label* homeYours = yours("homeYoursTag");
    Label* awayYours = yours("awayYoursTag");
    s->homeYoursTag = homeYours->gameObject();
    s->awayYoursTag = awayYours->gameObject();
    kit::column(board, 0, {24, 28, 24, 12})
        .add(pill, 116, 320)
        .space(24)
        .add(kit::row().fill(s->teamName1Text.get()).space(dashW).fill(s->teamName2Text.get()), 80)
        .space(4)
        .add(
            kit::row().spring().add(homeKit, kitW).spring().space(dashW).spring().add(awayKit, kitW).spring(),
            12)
        .space(4)
        .add(kit::row().fill(s->team1ScoreText.get()).add(dash, dashW, 140).fill(s->team2ScoreText.get()),
             160)
        .add(kit::row().fill(homeYours).space(dashW).fill(awayYours), 56);

    // The commentary line; its background takes the colours of whoever has the ball.
    auto* msgBack = kit::image(o, "MessagePanel", t.panel, 28);
    s->messagePanelImages = {msgBack};
    s->attackText = kit::top(
        kit::label(msgBack->gameObject(), "attackText", "", kit::kSmall, TextAlign::Center, t.textDim), 14,
        56, 40, 40);
    s->attackText->bold = true;
    s->messageText = kit::stretch(kit::label(msgBack->gameObject(), "messageText", "", 50), 40, 70, 40, 16);
    s->messageText->wrap = true;

    // The goals: home markers on the left, away on the right; the list takes the room the
    // scoreboard, the commentary and the clock controls leave.
    GameObject* line = kit::image(o, "Timeline", t.panel, 28)->gameObject();
    Label* goals = kit::label(line, "GoalsCaption", "GOALS", kit::kSmall, TextAlign::Left, t.textDim);
    GameObject* holder = kit::scrollList(line, "eventHolder", 12);
    kit::column(line, 0, {20, 12, 20, 20})
        .add(kit::row().space(12).add(goals, 400), 70)
        .space(8)
        .fill(holder->parent());
    s->eventHolder = holder;

    GameObject* marker = kit::listRow(line, "eventPanelTemplate", 96, kHome);
    marker->getComponent<Image>()->cornerRadius = 18;
    auto* panel = marker->addComponent<EventPanel>();
    panel->images = {marker->getComponent<Image>()};
    auto* markerText =
        kit::stretch(kit::label(marker, "Text", "", kit::kBody, TextAlign::Left, kSideText), 32, 0, 32, 0);
    markerText->bold = true;
    Label* badge =
        kit::stretch(kit::label(marker, "Badge", "", kit::kSmall, TextAlign::Right, kSideText), 32, 0, 32, 0);
    badge->bold = true;
    badge->gameObject()->setActive(false);
    marker->setActive(false);
    s->eventPanelTemplate = marker;

    // The clock controls: the kick-off above the four speeds.
    GameObject* controls = o->addChild("buttons");
    s->buttons = controls;
    Button* kick = kit::button(controls, "setSpeed", "Kick off");
    kick->gameObject()->findComponent<Label>("Text")->fontSize = kit::kTitle;
    bind(kick, s, &MatchScreen::kickOff);
    struct Speed {
        const char* name;
        std::string caption;
        void (MatchScreen::*op)();
    };
    // Each caption quotes its speed: the fastest control is "6x".
    auto times = [](int speed) { return std::to_string(speed) + "x"; };
    const Speed speeds[] = {
        {"pause", "Pause", &MatchScreen::pause},
        {"speed1x", times(MatchModel::kSpeed1), &MatchScreen::speed1x},
        {"speed2x", times(MatchModel::kSpeed2), &MatchScreen::speed2x},
        {"speed3x", times(MatchModel::kSpeed3), &MatchScreen::speed3x},
    };
    kit::Line speedRow = kit::row(24);
    for (const Speed& sp : speeds) {
        Button* b = kit::button(controls, sp.name, sp.caption, kit::Style::Secondary);
        speedRow.fill(b);
        bind(b, s, sp.op);
    }
    kit::column(controls, 0, {40, 0, 40, 0}).add(kick, 170).spring();
    kit::column(controls).spring().add(speedRow, kit::kButtonHeight);

    kit::column(o, 0, {kit::kMargin, 40, kit::kMargin, kBottom})
        .add(board, 500)
        .space(30)
        .add(msgBack, 280)
        .space(30)
        .fill(line)
        .space(24)
        .add(controls, 374);

    // In the speed controls' place once the match is over.
    Button* cont = kit::bottom(kit::button(o, "continueButton", "See the results"), kBottom,
                               kit::kButtonHeight, kit::kMargin, kit::kMargin);
    cont->gameObject()->findComponent<Label>("Text")->fontSize = kit::kTitle;
    bind(cont, s, &MatchScreen::showPostGame);
    cont->gameObject()->setActive(false);
    s->continueButton = cont->gameObject();

    // His match, shown with the continue control, in the speed controls' room above it.
    Image* card = kit::bottom(kit::image(o, "matchCard", t.panel, 28), kBottom + kit::kButtonHeight + 20, 180,
                              kit::kMargin, kit::kMargin);
    s->matchCardText =
        kit::stretch(kit::label(card->gameObject(), "matchCardText", "", kit::kSmall), 32, 12, 32, 12);
    s->matchCardText->wrap = true;
    card->gameObject()->setActive(false);
    s->matchCard = card->gameObject();
    return s;
}

} // namespace layouts
