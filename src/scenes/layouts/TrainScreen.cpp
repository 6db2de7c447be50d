/*
 * Builds the training screen: an energy card, a card for each of the six skills, and two panels
 * over them, one to confirm a training and one for its result. The skill cards come from a local
 * table that ties a skill to its texts, to the screen's label field and to the method its button
 * calls. The screen column is filled in steps, first with the fixed parts and then with a card per
 * pass of the loop. The cost is turned into text once and used in three places, so they agree.
 */
#include "scenes/layouts/Layouts.h"

#include "ads/RewardedAdsButton.h"
#include "core/Game.h"
#include "screens/TrainScreen.h"

namespace layouts {
TrainScreen* buildTrain(Scene& scene, const gamedata::EnergyFills& fills) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "TrainScreen");
    auto* s = root->addComponent<TrainScreen>();
    kit::Header h = kit::header(root, "TRAINING");
    bind(h.back, [s] { s->pressBack(); });

    // Energy as on the main screen, with what a training costs.
    Image* energy = kit::card(root, "EnergyPanel");
    GameObject* e = energy->gameObject();
    Label* energyCaption = kit::caption(e, "EnergyCaption", "Energy");
    Label* number = kit::label(e, "energyText", "", kit::kBody, TextAlign::Right);
    number->bold = true;
    s->energyText = number;
    Image* meter = buildEnergyMeter(*s, e, fills);
    // The cast matters for the text: std::to_string prints a floating value with six decimals,
    // while an int comes out as a plain whole number.
    const std::string cost = std::to_string(static_cast<int>(Game::kTrainingEnergy));
    Label* costText = kit::label(e, "costText", "A training costs " + cost + " energy", kit::kSmall,
                                 TextAlign::Left, t.textDim);
    // The card is filled exactly: 12 + 70 + 10 + 52 + 6 + 56 + 14 = 220, the height it gets in the
    // screen column below. A taller line here needs a larger number there.
    kit::column(e, 0, {40, 12, 40, 14})
        .add(kit::row().add(energyCaption, 300).spring().add(number, 344), 70)
        .space(10)
        .add(meter->gameObject()->parent(), 52)
        .space(6)
        .add(costText, 56);

    // Below the header and the energy, the skills share the room: a tall phone spreads them.
    kit::Line screen = kit::column(root, 20, {kit::kMargin, 0, kit::kMargin, 40});
    Label* rankingNote =
        kit::label(root, "rankingNote", TrainScreen::kRankingNote, kit::kSmall, TextAlign::Center, t.accent);
    screen.space(kit::kHeaderHeight).add(energy, 220).add(rankingNote, 56);

    // One entry per card. The level member is a reference to a field of the screen, so assigning
    // to it in the loop fills that field.
    struct SkillRow {
        Player::SkillName skill;
        const char* title;
        const char* button;
        Ref<Label>& level;
        void (TrainScreen::*train)();
    };
    SkillRow rows[] = {
        {Player::SkillName::ShootingPower, "SHOOTING POWER", "trainShoot", s->shootPowerText,
         &TrainScreen::trainShoot},
        {Player::SkillName::PassingPower, "PASSING POWER", "trainPass", s->passPowerText,
         &TrainScreen::trainPass},
        {Player::SkillName::Finesse, "FINESSE", "trainFinesse", s->finesseText, &TrainScreen::trainFinesse},
        {Player::SkillName::Stamina, "STAMINA", "trainStamina", s->staminaText, &TrainScreen::trainStamina},
        {Player::SkillName::Speed, "SPEED", "trainSpeed", s->speedText, &TrainScreen::trainSpeed},
        {Player::SkillName::Strength, "STRENGTH", "trainStrength", s->strengthText,
         &TrainScreen::trainStrength},
    };
    // The object names of the level labels, matched to rows by index. Both arrays have six entries
    // in the same order; a skill added to or moved in one must be added or moved in the other.
    const char* levelNames[] = {"shootPowerText", "passPowerText", "finesseText",
                                "staminaText",    "speedText",     "strengthText"};
    int i = 0;
    for (SkillRow& r : rows) {
        Image* card = kit::card(root, std::string("skillRow") + std::to_string(i), kit::kRadius);
        Label* title = kit::label(card->gameObject(), "skillName", r.title, kit::kBody, TextAlign::Left);
        title->bold = true;
        Label* level = kit::label(card->gameObject(), levelNames[i], "LEVEL: 0", kit::kBody, TextAlign::Left);
        level->color = t.good;
        r.level = level;
        Button* b = kit::button(card->gameObject(), r.button, "Train", Style::Secondary);
        // What the skill changes here, across the card under its name and button.
        Label* effect = kit::label(card->gameObject(), "effectText", TrainScreen::skillEffect(r.skill),
                                   kit::kSmall, TextAlign::Left, t.textDim);
        // The springs above and below keep the content in the middle when a tall phone makes the
        // card higher. Title and level take 64 + 60 = 124 beside the button.
        kit::column(card->gameObject(), 0, {40, 0, 25, 0})
            .spring()
            .add(kit::row(20)
                     .fill(kit::column().add(title, 64).add(level, 60))
                     .add(b, 300, kit::kButtonHeight - 20),
                 kit::kButtonHeight - 20)
            .add(effect, 52)
            .spring();
        // The cards are fills, so they divide the height left by the header, the energy and the
        // note.
        screen.fill(card);
        // The member pointer is copied out because the listener runs after this function has
        // returned, when rows and r no longer exist. Capturing r by reference would leave it
        // dangling.
        auto fn = r.train;
        bind(b, [s, fn] { (s->*fn)(); });
        ++i;
    }

    // Confirmation: the chosen skill, train or cancel, and the video training between them.
    kit::Panel confirm = kit::panel(root, "confirmTrainObj", 920, 720);
    s->confirmTrainObj = confirm.root;
    Label* title = cardText(confirm.card, "confirmTitleText", "TRAIN?", 50, 120, kit::kTitle);
    title->bold = true;
    s->confirmTitleText = title;
    Label* costNote = cardText(confirm.card, "confirmCostText", "Costs " + cost + " energy, adds one level.",
                               170, 80, kit::kBody);
    costNote->color = t.textDim;
    kit::Choices ch = kit::choices(confirm, "cancelTrain", "Cancel", "confirmTrain", "Train");
    bind(ch.cancel, [s] { s->cancelTrain(); });
    bind(ch.ok, [s] { s->confirmTrain(false); });
    // The rewarded-video training, inside the dialog and secondary to its Train: a video adds
    // levels, not energy, so its caption says the training's cost still applies. It is there
    // only while a video can be shown.
    Button* watchAd = kit::button(confirm.card, "watchAdTraining",
                                  "Video: +" + std::to_string(TrainScreen::kVideoTrainingGain) +
                                      " levels for " + cost + " energy",
                                  Style::Secondary);
    kit::top(watchAd, 280, kit::kButtonHeight, kit::kMargin, kit::kMargin);
    // The component sits on the same object as the Button, and its reward tells which prize this
    // video stands for.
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
    // The spring takes the free height and so pushes the button, 400 wide, down to the bottom
    // margin. The texts above have fixed places and are not part of this column.
    kit::column(result.card, 0, {0, 0, 0, kit::kMargin}).spring().add(close, kit::kButtonHeight, 400);
    bind(close, [s] { s->closeTrainingResult(); });
    return s;
}

} // namespace layouts
