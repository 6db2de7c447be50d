/*
 * Builds the training, shop, statistics, season review and settings screens from the kit's parts.
 * Each builder creates a root object, puts the screen's component on it, stores in that component
 * the widgets it will later fill, show or hide, and binds the buttons to its methods. List screens
 * also get a hidden template row beside an empty holder. The builders set only layout and fixed
 * wording, so labels for changing values start empty or with a stand-by text. buildExtraScreens
 * runs all five and returns their components.
 */
#include "scenes/ExtraScreens.h"

#include "ads/RewardedAdsButton.h"
#include "core/Game.h"
#include "scenes/Kit.h"
#include "scenes/SoundCard.h"
#include "screens/EndOfSeasonScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/ShopScreen.h"
#include "screens/StatsScreen.h"
#include "screens/TrainScreen.h"

#include <functional>

namespace {

using kit::Style;

// The callback runs long after the builder has returned, so the lambdas passed here capture the
// screen pointer by value and no reference to a local.
void bind(Button* b, std::function<void()> fn) {
    b->addListener(std::move(fn));
}

// A line of text inside a card: left aligned, full card width minus the margins.
Label* cardText(GameObject* card, const std::string& name, const std::string& text, float y, float h,
                float size = kit::kBody, TextAlign align = TextAlign::Center) {
    Label* l = kit::label(card, name, text, size, align);
    kit::top(l, y, h, 48, 48);
    return l;
}

// --- training -------------------------------------------------------------------------------

TrainScreen* buildTrain(Scene& scene, const gamedata::EnergyFills& fills) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "TrainScreen");
    auto* s = root->addComponent<TrainScreen>();
    kit::Header h = kit::header(root, "TRAINING");
    bind(h.back, [s] { s->pressBack(); });

    // Energy as on the main screen, with what a training costs.
    Image* energy = kit::card(root, "EnergyPanel");
    kit::top(energy, kit::kHeaderHeight + 20, 220, kit::kMargin, kit::kMargin);
    GameObject* e = energy->gameObject();
    kit::at(kit::caption(e, "EnergyCaption", "Energy"), 40, 12, 300, 70);
    Label* number = kit::at(kit::label(e, "energyText", "", kit::kBody, TextAlign::Right), 600, 12, 344, 70);
    number->bold = true;
    s->energyText = number;
    buildEnergyMeter(*s, e, fills);
    // Used by the line on this card and by the confirmation, so both follow the game's constant.
    // The cast drops any fraction: 12.5 would read 12.
    const std::string cost = std::to_string(static_cast<int>(Game::kTrainingEnergy));
    kit::top(kit::label(e, "costText", "A training costs " + cost + " energy", kit::kSmall, TextAlign::Left,
                        t.textDim),
             150, 56, 40, 40);

    // Ties one row of the list to the screen. level is a reference to the screen's own field, so
    // assigning to it in the loop fills shootPowerText and the others directly; train is the
    // method the row's button calls.
    struct SkillRow {
        const char* title;
        const char* button;
        Ref<Label>& level;
        void (TrainScreen::*train)();
    };
    SkillRow rows[] = {
        {"SHOOTING POWER", "trainShoot", s->shootPowerText, &TrainScreen::trainShoot},
        {"PASSING POWER", "trainPass", s->passPowerText, &TrainScreen::trainPass},
        {"FINESSE", "trainFinesse", s->finesseText, &TrainScreen::trainFinesse},
        {"STAMINA", "trainStamina", s->staminaText, &TrainScreen::trainStamina},
        {"SPEED", "trainSpeed", s->speedText, &TrainScreen::trainSpeed},
        {"STRENGTH", "trainStrength", s->strengthText, &TrainScreen::trainStrength},
    };
    // Runs parallel to rows and is read with the same index. A new skill needs an entry in both,
    // at the same place, or a label gets the wrong name or the loop reads past the end.
    const char* levelNames[] = {"shootPowerText", "passPowerText", "finesseText",
                                "staminaText",    "speedText",     "strengthText"};
    constexpr float rowH = 190, gap = 20;
    // The energy card starts 20 below the header and is 220 high, so this leaves a gap of 20 under
    // it. Each row then moves down by 210, which puts the sixth 1050 below the first.
    float y = kit::kHeaderHeight + 260;
    int i = 0;
    for (SkillRow& r : rows) {
        Image* card = kit::card(root, std::string("skillRow") + std::to_string(i), kit::kRadius);
        kit::top(card, y, rowH, kit::kMargin, kit::kMargin);
        Label* title = kit::label(card->gameObject(), "skillName", r.title, kit::kBody, TextAlign::Left);
        title->bold = true;
        kit::at(title, 40, 18, 560, 76);
        Label* level = kit::label(card->gameObject(), levelNames[i], "LEVEL: 0", kit::kBody, TextAlign::Left);
        level->color = t.good;
        kit::at(level, 40, 92, 560, 70);
        r.level = level;
        Button* b = kit::button(card->gameObject(), r.button, "Train", Style::Secondary);
        // Positions are inside the card, whose width is 1080 less both margins. The button ends 25
        // before the right edge and is centred in the row's height.
        kit::at(b, 1080 - 2 * kit::kMargin - 300 - 25, (rowH - kit::kButtonHeight) / 2, 300,
                kit::kButtonHeight);
        // Copied out because r refers to an entry of the local rows array, which no longer exists
        // when the button is pressed. The method pointer itself stays valid.
        auto fn = r.train;
        bind(b, [s, fn] { (s->*fn)(); });
        y += rowH + gap;
        ++i;
    }

    // Confirmation: the chosen skill, train or cancel.
    kit::Panel confirm = kit::panel(root, "confirmTrainObj", 920, 520);
    s->confirmTrainObj = confirm.root;
    Label* title = cardText(confirm.card, "confirmTitleText", "TRAIN?", 50, 120, kit::kTitle);
    title->bold = true;
    s->confirmTitleText = title;
    Label* costNote = cardText(confirm.card, "confirmCostText", "Costs " + cost + " energy, adds one level.",
                               180, 80, kit::kBody);
    costNote->color = t.textDim;
    kit::Choices ch = kit::choices(confirm, "cancelTrain", "Cancel", "confirmTrain", "Train");
    bind(ch.cancel, [s] { s->cancelTrain(); });
    bind(ch.ok, [s] { s->confirmTrain(false); });
    // The rewarded-video training (+2 for a watched video), reachable once a skill is chosen.
    // It is there only while a video can be shown; it sits below the card, so the card reads
    // the same with or without it.
    Button* watchAd =
        kit::button(confirm.root, "watchAdTraining",
                    "Watch a video: +" + std::to_string(TrainScreen::kVideoTrainingGain) + " levels");
    // The offset is taken from the panel's centre: 260 for half the card, 40 of gap, then half a
    // button. The button's top edge so lies 40 below the card, and a change of the card's 520 must
    // be repeated here.
    kit::centre(watchAd, 920, kit::kButtonHeight, 0, 520 / 2.0f + 40 + kit::kButtonHeight / 2);
    // No listener is bound here. The press is left to the RewardedAdsButton component, which is
    // told only which reward the video is for.
    watchAd->gameObject()->addComponent<RewardedAdsButton>()->reward =
        AdsHandler::Reward::EXTRA_SKILL_TRAINING;
    watchAd->gameObject()->setActive(false);

    // The result of a training: what it added and the level it reached.
    kit::Panel result = kit::panel(root, "trainingResultObj", 820, 560);
    s->trainingResultObj = result.root;
    Label* done = kit::caption(result.card, "resultTitle", "Training done", TextAlign::Center);
    kit::top(done, 40, 80, 48, 48);
    Label* resultText = cardText(result.card, "trainingResultText", "", 130, 130, kit::kBig);
    resultText->bold = true;
    resultText->color = t.good;
    s->trainingResultText = resultText;
    s->trainingLevelText = cardText(result.card, "trainingLevelText", "", 264, 70, kit::kBody);
    Button* close = kit::button(result.card, "closeTrainingResult", "OK");
    // Centred by hand: (820 - 400) / 2 leaves 210 on each side, and the bottom edge stays one
    // margin above the card's. Both numbers repeat the panel's size.
    kit::at(close, (820 - 400) / 2.0f, 560 - kit::kMargin - kit::kButtonHeight, 400, kit::kButtonHeight);
    bind(close, [s] { s->closeTrainingResult(); });
    return s;
}

// --- shop -----------------------------------------------------------------------------------

ShopScreen* buildShop(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "ShopScreen");
    auto* s = root->addComponent<ShopScreen>();
    kit::Header h = kit::header(root, "SHOP");
    bind(h.back, [s] { s->pressBack(); });

    Label* money = kit::label(root, "moneyText", "", kit::kBody, TextAlign::Center, t.money);
    money->bold = true;
    kit::top(money, kit::kHeaderHeight + 16, 80, kit::kMargin, kit::kMargin);
    s->moneyText = money;

    // The money line ends 96 below the header, so the list starts 14 under it.
    constexpr float listTop = kit::kHeaderHeight + 110;
    // Where the list would be once there is nothing left to sell (before it, so drawn under it).
    Label* soldOut = kit::label(root, "soldOutText", "Sold out: you own every item the shop has.", kit::kBody,
                                TextAlign::Center);
    soldOut->wrap = true;
    kit::top(soldOut, listTop + 120, 200, kit::kMargin * 2, kit::kMargin * 2);
    soldOut->gameObject()->setActive(false);
    // The object is stored, not the label: its wording is fixed and only its visibility changes.
    s->soldOutText = soldOut->gameObject();

    GameObject* holder = kit::scrollList(root, "itemHolder", 14);
    // scrollList returns the object that takes the rows. Its parent is the part with a place on
    // the screen, so that is what gets stretched.
    kit::stretch(holder->parent(), kit::kMargin, listTop, kit::kMargin, 40);
    // Room at the end, so the purchase note never hides the last row for good.
    holder->getComponent<VerticalList>()->paddingBottom = 220;
    s->itemHolder = holder;

    // Row template: name and description on the left, the price button on the right with what
    // is missing under it.
    constexpr float rowH = 220, rowW = 1080 - 2 * kit::kMargin, buyW = 400;
    GameObject* row = kit::row(root, "itemPanelTemplate", rowH, t.panel);
    row->getComponent<Image>()->cornerRadius = kit::kRadius;
    Label* name = kit::label(row, "Item Name", "", kit::kBody, TextAlign::Left);
    name->bold = true;
    // The text starts at 32 and ends at rowW - 440, while the button starts at rowW - 424, which
    // keeps 16 between them whatever the margin is.
    kit::at(name, 32, 14, rowW - buyW - 72, 70);
    Label* desc = kit::label(row, "Item Desc", "", kit::kSmall, TextAlign::Left, t.textDim);
    desc->wrap = true;
    kit::at(desc, 32, 84, rowW - buyW - 72, 122);
    Button* buy = kit::button(row, "BuyButton", "buy for $0");
    kit::at(buy, rowW - buyW - 24, 18, buyW, 130);
    // The caption is a child that kit::button names "Text"; this lookup depends on that name. The
    // smaller size gives a long price room in 400 units.
    buy->gameObject()->findComponent<Label>("Text")->fontSize = 44;
    Label* missing = kit::label(row, "Missing", "", kit::kSmall, TextAlign::Center, t.warn);
    kit::at(missing, rowW - buyW - 24, 152, buyW, 56);
    missing->gameObject()->setActive(false);
    // The template hangs on the root and not in the holder, so emptying the list does not remove
    // it. A copy starts inactive as well and has to be switched on.
    row->setActive(false);
    s->itemPanelTemplate = row;

    // The note after a purchase; it does not take touches, so the list stays usable.
    Image* note = kit::image(root, "purchaseObj", t.panelDark, kit::kRadius);
    // List and note both end 40 above the bottom of the screen, so the note covers the list's last
    // 170 units. The padding of 220 lets the last row scroll 50 clear of it; a taller note needs
    // more padding.
    kit::bottom(note, 40, 170, kit::kMargin, kit::kMargin);
    Label* noteText =
        kit::label(note->gameObject(), "purchaseText", "", kit::kBody, TextAlign::Center, t.good);
    noteText->wrap = true;
    kit::stretch(noteText, 32, 10, 32, 10);
    s->purchaseText = noteText;
    s->purchaseObj = note->gameObject();
    note->gameObject()->setActive(false);
    return s;
}

// --- season statistics ----------------------------------------------------------------------

StatsScreen* buildStats(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "StatsScreen");
    auto* s = root->addComponent<StatsScreen>();
    kit::Header h = kit::header(root, "STATISTICS");
    bind(h.back, [s] { s->pressBack(); });

    // Columns: season, club and league on the left, goals, assists and points on the right.
    constexpr float rowW = 1080 - 2 * kit::kMargin, numW = 130, clubW = rowW - 3 * numW - 40;
    // Places the three right-hand columns for the heading and for the rows, so both line up by
    // construction. The strings are object names and not texts, which start empty. With heading
    // set, the colour is not used.
    auto numbers = [&](GameObject* parent, float h, const char* goals, const char* assists,
                       const char* points, Color colour, bool heading) {
        const char* nums[] = {goals, assists, points};
        for (int i = 0; i < 3; ++i) {
            Label* n = heading ? kit::caption(parent, nums[i], "", TextAlign::Right, kit::kSmall)
                               : kit::label(parent, nums[i], "", kit::kBody, TextAlign::Right, colour);
            kit::at(n, 28 + clubW + i * numW, 0, numW - 20, h);
        }
    };

    GameObject* head =
        kit::top(root->addChild("columnHeads"), kit::kHeaderHeight + 20, 90, kit::kMargin, kit::kMargin);
    kit::at(kit::caption(head, "clubHead", "Season and club", TextAlign::Left, kit::kSmall), 28, 0, clubW,
            90);
    numbers(head, 90, "goalsHead", "assistsHead", "pointsHead", t.textDim, true);
    // The helper left these labels empty, so the headings are filled in by name.
    head->findComponent<Label>("goalsHead")->text = "G";
    head->findComponent<Label>("assistsHead")->text = "A";
    head->findComponent<Label>("pointsHead")->text = "PTS";

    // The heads end 110 below the header, which leaves 10 above the first row.
    constexpr float listTop = kit::kHeaderHeight + 120;
    GameObject* holder = kit::scrollList(root, "statsEntryHolder", 12);
    kit::stretch(holder->parent(), kit::kMargin, listTop, kit::kMargin, 40);
    s->statsEntryHolder = holder;

    constexpr float rowH = 180;
    GameObject* row = kit::row(root, "seasonEntryTemplate", rowH, t.rowA);
    // Older seasons in the rows' colour, so the current one stands out in white.
    kit::at(kit::label(row, "SeasonText", "", kit::kSmall, TextAlign::Left, t.rowText), 28, 10, clubW, 50);
    Label* club =
        kit::at(kit::label(row, "TeamText", "", kit::kBody, TextAlign::Left, t.rowText), 28, 60, clubW, 62);
    club->bold = true;
    kit::at(kit::label(row, "LeagueText", "", kit::kSmall, TextAlign::Left, t.rowText), 28, 122, clubW, 50);
    // The label names here differ from those of the heads, but the positions come from the same
    // helper.
    numbers(row, rowH, "GoalsText", "AssistsText", "PointsText", t.rowText, false);
    row->setActive(false);
    s->seasonEntryTemplate = row;
    return s;
}

// --- season review --------------------------------------------------------------------------

EndOfSeasonScreen* buildEndOfSeason(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "EndOfSeasonScreen");
    auto* s = root->addComponent<EndOfSeasonScreen>();
    // Nothing is bound to a back button here, unlike on the other four screens: the only way on
    // that this builder wires is the advance button.
    kit::header(root, "SEASON OVER", "");

    Image* card = kit::card(root, "reviewCard", 32);
    kit::top(card, kit::kHeaderHeight + 60, 1120, kit::kMargin, kit::kMargin);
    GameObject* c = card->gameObject();

    Label* league = cardText(c, "leagueNameText", "", 50, 120, kit::kTitle);
    league->bold = true;
    s->leagueNameText = league;

    Label* champ = cardText(c, "champText", "CHAMPIONS!", 190, 140, kit::kBig);
    champ->bold = true;
    champ->color = t.accent;
    // Stored as an object to be shown or hidden whole, like topScorerText below. Every line of the
    // card has a fixed position, so hiding one leaves its space empty and the others stay put.
    s->champText = champ->gameObject();

    Label* position = cardText(c, "teamPositionText", "", 350, 320, kit::kTitle - 6);
    position->wrap = true;
    s->teamPositionText = position;

    // The number shown comes from the screen's own constant, so the wording cannot drift from it.
    Label* scorer =
        cardText(c, "topScorerText",
                 "TOP SCORER: " + std::to_string(EndOfSeasonScreen::kTopScorerGoals) + " goals or more!", 700,
                 120, kit::kBody + 4);
    scorer->bold = true;
    scorer->color = t.good;
    s->topScorerText = scorer->gameObject();

    Label* stats = cardText(c, "playerStatsText", "", 830, 220, kit::kBody + 4);
    stats->wrap = true;
    s->playerStatsText = stats;

    Button* advance = kit::button(root, "advance", "Next season");
    kit::bottom(advance, 120, kit::kButtonHeight, kit::kMargin * 2, kit::kMargin * 2);
    bind(advance, [s] { s->advance(); });
    return s;
}

// --- settings -------------------------------------------------------------------------------

SettingsScreen* buildSettings(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "SettingsScreen");
    auto* s = root->addComponent<SettingsScreen>();
    kit::Header h = kit::header(root, "SETTINGS");
    bind(h.back, [s] { s->pressBack(); });

    Image* card = kit::card(root, "careerCard", 32);
    kit::top(card, kit::kHeaderHeight + 80, 520, kit::kMargin, kit::kMargin);
    Label* heading = cardText(card->gameObject(), "careerTitle", "CAREER", 40, 90, kit::kTitle);
    heading->bold = true;
    Label* note =
        cardText(card->gameObject(), "careerNote",
                 "Leave this footballer behind and start again with a new one.", 140, 160, kit::kBody);
    note->wrap = true;
    note->color = t.textDim;
    Button* start = kit::button(card->gameObject(), "checkStartNewGame", "Start new career", Style::Danger);
    kit::top(start, 330, kit::kButtonHeight, 48, 48);
    // This opens the way to a restart but does not call confirmStartNewGame; that is bound to the
    // panel's "Start over" button alone.
    bind(start, [s] { s->checkStartNewGame(); });
    // The career card's top and height are repeated here, with a gap of 40. If the card grows,
    // this sum has to grow with it, or the two cards overlap.
    buildSoundCard(root, kit::kHeaderHeight + 80 + 520 + 40);

    kit::Panel confirm = kit::panel(root, "confirmStartNewGameObj", 940, 640);
    s->confirmStartNewGameObj = confirm.root;
    Label* title = cardText(confirm.card, "confirmTitle", "START OVER?", 50, 110, kit::kTitle);
    title->bold = true;
    Label* warn = cardText(confirm.card, "confirmNote",
                           "Your current career ends once you sign for a club with your new footballer.", 180,
                           230, kit::kBody);
    warn->wrap = true;
    warn->color = t.textDim;
    kit::Choices ch = kit::choices(confirm, "cancelStartNewGame", "Cancel", "confirmStartNewGame",
                                   "Start over", Style::Danger);
    // Captures the component and not the panel, so closing it is the screen's own job.
    bind(ch.cancel, [s] { s->cancelStartNewGame(); });
    bind(ch.ok, [s] { s->confirmStartNewGame(); });
    return s;
}

} // namespace

// Only training shows an energy meter, so only its builder is given the fills. The returned
// pointers are not owned: the components belong to objects of the scene, and the pointers must not
// be used after it is gone.
ExtraScreens buildExtraScreens(Scene& scene, const gamedata::EnergyFills& fills) {
    ExtraScreens x;
    x.train = buildTrain(scene, fills);
    x.shop = buildShop(scene);
    x.stats = buildStats(scene);
    x.endOfSeason = buildEndOfSeason(scene);
    x.settings = buildSettings(scene);
    return x;
}
