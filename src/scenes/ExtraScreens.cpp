#include "scenes/ExtraScreens.h"

#include "ads/RewardedAdsButton.h"
#include "scenes/Kit.h"
#include "screens/EndOfSeasonScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/ShopScreen.h"
#include "screens/StatsScreen.h"
#include "screens/TrainScreen.h"

#include <functional>

namespace {

using kit::Style;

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

TrainScreen* buildTrain(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "TrainScreen");
    auto* s = root->addComponent<TrainScreen>();
    kit::Header h = kit::header(root, "TRAINING");
    bind(h.back, [s] { s->pressBack(); });

    Label* hint = kit::label(root, "energyText", "", kit::kSmall);
    hint->color = t.textDim;
    kit::top(hint, kit::kHeaderHeight + 20, 80, kit::kMargin, kit::kMargin);
    s->energyText = hint;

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
    const char* levelNames[] = {"shootPowerText", "passPowerText", "finesseText",
                                "staminaText",    "speedText",     "strengthText"};
    constexpr float rowH = 200, gap = 22;
    float y = kit::kHeaderHeight + 120;
    int i = 0;
    for (SkillRow& r : rows) {
        Image* card = kit::image(root, std::string("skillRow") + std::to_string(i), t.panel, kit::kRadius);
        kit::top(card, y, rowH, kit::kMargin, kit::kMargin);
        Label* title = kit::label(card->gameObject(), "skillName", r.title, kit::kBody, TextAlign::Left);
        title->bold = true;
        kit::at(title, 40, 22, 560, 80);
        Label* level = kit::label(card->gameObject(), levelNames[i], "LEVEL: 0", kit::kBody, TextAlign::Left);
        level->color = t.good;
        kit::at(level, 40, 100, 560, 76);
        r.level = level;
        Button* b = kit::button(card->gameObject(), r.button, "TRAIN");
        kit::at(b, 1080 - 2 * kit::kMargin - 300 - 25, (rowH - kit::kButtonHeight) / 2, 300,
                kit::kButtonHeight);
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
    Label* cost =
        cardText(confirm.card, "confirmCostText", "Costs 50 energy, adds one level.", 180, 80, kit::kSmall);
    cost->color = t.textDim;
    Button* cancel = kit::button(confirm.card, "cancelTrain", "CANCEL", Style::Secondary);
    kit::at(cancel, 48, 310, 390, kit::kButtonHeight);
    bind(cancel, [s] { s->cancelTrain(); });
    Button* train = kit::button(confirm.card, "confirmTrain", "TRAIN");
    kit::at(train, 920 - 48 - 390, 310, 390, kit::kButtonHeight);
    bind(train, [s] { s->confirmTrain(false); });
    // The rewarded-video training (+2 for a watched video), reachable once a skill is chosen.
    // It is there only while a video can be shown; it sits below the card, so the card reads
    // the same with or without it.
    Button* watchAd = kit::button(confirm.root, "watchAdTraining", "WATCH A VIDEO: +2 LEVELS");
    kit::centre(watchAd, 920, kit::kButtonHeight, 0, 520 / 2.0f + 40 + kit::kButtonHeight / 2);
    watchAd->gameObject()->addComponent<RewardedAdsButton>()->reward =
        AdsHandler::Reward::EXTRA_SKILL_TRAINING;
    watchAd->gameObject()->setActive(false);

    // The result of a training.
    kit::Panel result = kit::panel(root, "trainingResultObj", 820, 480);
    s->trainingResultObj = result.root;
    Label* done = cardText(result.card, "resultTitle", "TRAINING DONE", 40, 90, kit::kBody);
    done->color = t.textDim;
    Label* resultText = cardText(result.card, "trainingResultText", "", 140, 140, kit::kBig);
    resultText->bold = true;
    resultText->color = t.good;
    s->trainingResultText = resultText;
    Button* close = kit::button(result.card, "closeTrainingResult", "OK");
    kit::at(close, (820 - 400) / 2.0f, 300, 400, kit::kButtonHeight);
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

    Label* money = kit::label(root, "moneyText", "", kit::kBody, TextAlign::Center, t.accent);
    money->bold = true;
    kit::top(money, kit::kHeaderHeight + 16, 80, kit::kMargin, kit::kMargin);
    s->moneyText = money;

    constexpr float listTop = kit::kHeaderHeight + 110;
    GameObject* holder = kit::scrollList(root, "itemHolder", 14);
    kit::stretch(holder->parent(), kit::kMargin, listTop, kit::kMargin, 40);
    s->itemHolder = holder;

    // Row template: name and description on the left, the price button on the right.
    constexpr float rowH = 180, rowW = 1080 - 2 * kit::kMargin, buyW = 340;
    GameObject* row = kit::row(root, "itemPanelTemplate", rowH, t.panel);
    row->getComponent<Image>()->cornerRadius = kit::kRadius;
    Label* name = kit::label(row, "Item Name", "", kit::kBody, TextAlign::Left);
    name->bold = true;
    kit::at(name, 32, 14, rowW - buyW - 72, 70);
    Label* desc = kit::label(row, "Item Desc", "", kit::kSmall, TextAlign::Left, t.textDim);
    desc->wrap = true;
    kit::at(desc, 32, 80, rowW - buyW - 72, 92);
    Button* buy = kit::button(row, "BuyButton", "buy for $0");
    kit::at(buy, rowW - buyW - 24, (rowH - 140) / 2, buyW, 140);
    buy->gameObject()->findComponent<Label>("Text")->fontSize = kit::kSmall + 4;
    row->setActive(false);
    s->itemPanelTemplate = row;
    return s;
}

// --- season statistics ----------------------------------------------------------------------

StatsScreen* buildStats(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "StatsScreen");
    auto* s = root->addComponent<StatsScreen>();
    kit::Header h = kit::header(root, "STATISTICS");
    bind(h.back, [s] { s->pressBack(); });

    // Columns: club and league on the left, goals, assists and points on the right.
    constexpr float rowW = 1080 - 2 * kit::kMargin, numW = 130, clubW = rowW - 3 * numW - 40;
    auto columns = [&](GameObject* parent, float y, float h, const char* club, const char* league,
                       const char* goals, const char* assists, const char* points, Color colour,
                       float clubSize) {
        Label* c = kit::label(parent, club, "", clubSize, TextAlign::Left, colour);
        Label* l = kit::label(parent, league, "", kit::kSmall, TextAlign::Left, colour);
        if (league == std::string("LeagueText")) {
            c->bold = true;
            kit::at(c, 28, y + 8, clubW, h * 0.5f);
            kit::at(l, 28, y + h * 0.5f, clubW, h * 0.45f - 8);
        } else {
            kit::at(c, 28, y, clubW, h);
            l->gameObject()->setActive(false);
        }
        const char* nums[] = {goals, assists, points};
        for (int i = 0; i < 3; ++i) {
            Label* n = kit::label(parent, nums[i], "", clubSize, TextAlign::Center, colour);
            kit::at(n, 28 + clubW + i * numW, y, numW, h);
        }
        return std::pair{c, l};
    };

    GameObject* head =
        kit::top(root->addChild("columnHeads"), kit::kHeaderHeight + 20, 90, kit::kMargin, kit::kMargin);
    auto [club, unused] = columns(head, 0, 90, "clubHead", "leagueHead", "goalsHead", "assistsHead",
                                  "pointsHead", t.textDim, kit::kSmall);
    (void)unused;
    club->text = "CLUB";
    head->findComponent<Label>("goalsHead")->text = "G";
    head->findComponent<Label>("assistsHead")->text = "A";
    head->findComponent<Label>("pointsHead")->text = "PTS";

    constexpr float listTop = kit::kHeaderHeight + 120;
    GameObject* holder = kit::scrollList(root, "statsEntryHolder", 12);
    kit::stretch(holder->parent(), kit::kMargin, listTop, kit::kMargin, 40);
    s->statsEntryHolder = holder;

    constexpr float rowH = 150;
    GameObject* row = kit::row(root, "seasonEntryTemplate", rowH, t.rowA);
    // Older seasons in a muted green, so the current one stands out in white.
    columns(row, 0, rowH, "TeamText", "LeagueText", "GoalsText", "AssistsText", "PointsText",
            Color::hex(0x9DBF98), kit::kBody);
    row->setActive(false);
    s->seasonEntryTemplate = row;
    return s;
}

// --- season review --------------------------------------------------------------------------

EndOfSeasonScreen* buildEndOfSeason(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "EndOfSeasonScreen");
    auto* s = root->addComponent<EndOfSeasonScreen>();
    kit::header(root, "SEASON OVER", "");

    Image* card = kit::image(root, "reviewCard", t.panel, 32);
    kit::top(card, kit::kHeaderHeight + 60, 1120, kit::kMargin, kit::kMargin);
    GameObject* c = card->gameObject();

    Label* league = cardText(c, "leagueNameText", "", 50, 120, kit::kTitle);
    league->bold = true;
    s->leagueNameText = league;

    Label* champ = cardText(c, "champText", "CHAMPIONS!", 190, 140, kit::kBig);
    champ->bold = true;
    champ->color = t.accent;
    s->champText = champ->gameObject();

    Label* position = cardText(c, "teamPositionText", "", 350, 320, kit::kTitle - 6);
    position->wrap = true;
    s->teamPositionText = position;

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

    Button* advance = kit::button(root, "advance", "NEXT SEASON");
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

    Image* card = kit::image(root, "careerCard", t.panel, 32);
    kit::top(card, kit::kHeaderHeight + 80, 520, kit::kMargin, kit::kMargin);
    Label* heading = cardText(card->gameObject(), "careerTitle", "CAREER", 40, 90, kit::kTitle);
    heading->bold = true;
    Label* note =
        cardText(card->gameObject(), "careerNote",
                 "Leave this footballer behind and start again with a new one.", 140, 160, kit::kBody);
    note->wrap = true;
    note->color = t.textDim;
    Button* start = kit::button(card->gameObject(), "checkStartNewGame", "START NEW CAREER", Style::Danger);
    kit::top(start, 330, kit::kButtonHeight, 48, 48);
    bind(start, [s] { s->checkStartNewGame(); });

    kit::Panel confirm = kit::panel(root, "confirmStartNewGameObj", 940, 640);
    s->confirmStartNewGameObj = confirm.root;
    Label* title = cardText(confirm.card, "confirmTitle", "START OVER?", 50, 110, kit::kTitle);
    title->bold = true;
    Label* warn = cardText(confirm.card, "confirmNote",
                           "Your current career ends once you sign for a club with your new footballer.", 180,
                           230, kit::kBody);
    warn->wrap = true;
    warn->color = t.textDim;
    Button* cancel = kit::button(confirm.card, "cancelStartNewGame", "CANCEL", Style::Secondary);
    kit::at(cancel, 48, 440, 400, kit::kButtonHeight);
    bind(cancel, [s] { s->cancelStartNewGame(); });
    Button* ok = kit::button(confirm.card, "confirmStartNewGame", "START OVER", Style::Danger);
    kit::at(ok, 940 - 48 - 400, 440, 400, kit::kButtonHeight);
    bind(ok, [s] { s->confirmStartNewGame(); });
    return s;
}

} // namespace

ExtraScreens buildExtraScreens(Scene& scene) {
    ExtraScreens x;
    x.train = buildTrain(scene);
    x.shop = buildShop(scene);
    x.stats = buildStats(scene);
    x.endOfSeason = buildEndOfSeason(scene);
    x.settings = buildSettings(scene);
    return x;
}
