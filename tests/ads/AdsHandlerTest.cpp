// The ad handler against a recording SDK: what it passes, in which order, and which reward a
// finished video grants.
#include "RecordingAds.h"

#include "ads/AdSettings.h"
#include "ads/AdsHandler.h"
#include "ads/InitializeAdsScript.h"
#include "ads/RewardedAdsButton.h"
#include "ads/RewardedAdsScript.h"
#include "core/LowEnergyScreenBase.h"
#include "core/TrainScreenBase.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {
using Reward = AdsHandler::Reward;

// The two screens the rewards reach, counting what reaches them.
class CountingLowEnergy : public ComponentOf<CountingLowEnergy, LowEnergyScreenBase> {
public:
    int energyGiven = 0;
    void Show(bool) override {}
    void giveEnergy() override { ++energyGiven; }
};
class CountingTrain : public ComponentOf<CountingTrain, TrainScreenBase> {
public:
    std::vector<bool> trainings; // withAds of each confirmTrain
    void confirmTrain(bool withAds) override { trainings.push_back(withAds); }
};

// Each test runs against a fresh recorder and an empty data directory. SetUp only prepares these;
// a test calls start() itself, so it can store preferences or choose the screens first.
class AdsHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the created name over the X's, so the template has to be a writable array
        // and not a string literal.
        char tmpl[] = "/tmp/pl_ads_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The data directory is set before the reload, so that preferences are read from the empty
        // directory and no answer from another test remains.
        Platform::setDataDir(dir);
        Platform::setScreenSize(1080, 1920);
        Prefs::reload();
        Log::setEcho(false);
        Log::clear();
        auto fake = std::make_unique<RecordingAdSdk>();
        // The raw pointer is taken before the move empties fake. install() owns the recorder from
        // then on and hands back the SDK it replaced, which TearDown puts back.
        sdk = fake.get();
        previous = AdSdk::install(std::move(fake));
    }
    void TearDown() override {
        // The scene goes first because the handler clears its listeners in the SDK as it is
        // destroyed, so the recorder must still be there. Putting the previous SDK back then drops
        // the recorder and leaves sdk dangling.
        scene.reset();
        AdSdk::install(std::move(previous));
        std::filesystem::remove_all(dir);
    }

    // A scene with the handler and, when asked, the two screens the rewards go to.
    AdsHandler* start(bool withScreens = true) {
        // Assigning over a live scene would destroy it here, and the old handler's unregistering
        // would land in sdk->calls. Tests that start in a loop therefore reset the scene at the
        // end of each pass.
        scene = std::make_unique<Scene>("ads");
        if (withScreens) {
            low = scene->add("LowEnergyScreen")->addComponent<CountingLowEnergy>();
            train = scene->add("TrainScreen")->addComponent<CountingTrain>();
        }
        handler = scene->add("AdsHandler")->addComponent<AdsHandler>();
        // The handler starts the SDK during this call, so its start-up calls are already in
        // sdk->calls when start() returns, without a step.
        scene->awakeAll();
        return handler;
    }
    // Taking the lines also empties the log, so tests call this with the result unused to drop
    // what was logged so far.
    std::vector<std::string> logged() { return Log::take(); }

    std::string dir;
    RecordingAdSdk* sdk = nullptr;
    std::unique_ptr<AdSdk> previous;
    std::unique_ptr<Scene> scene;
    // The scene owns the components that handler, low and train point to. They are valid until the
    // scene is reset, and low and train stay null after start(false).
    AdsHandler* handler = nullptr;
    CountingLowEnergy* low = nullptr;
    CountingTrain* train = nullptr;
};

TEST_F(AdsHandlerTest, StartsTheSdkInOrderWithTheStoredConsent) {
    struct Case {
        std::optional<int> stored; // result_gdpr_sdk
        bool consent;
    };
    // Only an agreement (1) is consent; absent, 0 and anything else are not.
    for (Case c :
         {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        // Deleting the file and reloading takes the stored answer back to absent; otherwise the
        // value of one case would still be there in the next.
        std::filesystem::remove(Prefs::path());
        Prefs::reload();
        if (c.stored) Prefs::setInt("result_gdpr_sdk", *c.stored);
        sdk->calls.clear();
        start();
        const std::string stored = c.stored ? std::to_string(*c.stored) : "none";
        EXPECT_EQ(sdk->commands(), (std::vector<std::string>{
                                       "requestPermissions(listener)", "setTestMode(off)",
                                       "initialise(" + AdSettings::appKey() + ",195," +
                                           (c.consent ? "consent" : "no consent") + ")",
                                       "setBannerListener(listener)", "setRewardedVideoListener(listener)"}))
            << "result_gdpr_sdk " << stored;
        // The recorded text only says listener or null, so the pointers are compared to show that
        // this handler fills all three roles.
        EXPECT_EQ(sdk->permissions, handler);
        EXPECT_EQ(sdk->banner, handler);
        EXPECT_EQ(sdk->video, handler);
        scene.reset();
    }
}

TEST_F(AdsHandlerTest, ConsentIsReadOnceWhenTheHandlerIsCreated) {
    start();
    Prefs::setInt("result_gdpr_sdk", 1); // answered while the game runs
    handler->showRewardedVideo(Reward::ENERGY);
    handler->showInterstitial();
    scene->step(1 / 30.f);
    int initialisations = 0;
    for (const auto& c : sdk->calls)
        if (c.rfind("initialise(", 0) == 0) {
            ++initialisations;
            // Searching for "consent" alone would match both forms, since "no consent" contains
            // it; the negative form tells them apart.
            EXPECT_NE(c.find("no consent"), std::string::npos) << c;
        }
    EXPECT_EQ(initialisations, 1);
}

TEST_F(AdsHandlerTest, AnAnswerGivenAgainReachesTheSdkAtOnceWithoutStartingItAgain) {
    struct Case {
        std::optional<int> stored; // result_gdpr_sdk after the new answer
        const char* passed;
    };
    // One handler serves all the cases, so each pass shows that updateConsent() reads the
    // preference again: 1 gives consent, then 0, 2 and an absent value give no consent.
    start();
    for (Case c : {Case{1, "updateConsent(consent)"}, Case{0, "updateConsent(no consent)"},
                   Case{2, "updateConsent(no consent)"}, Case{std::nullopt, "updateConsent(no consent)"}}) {
        std::filesystem::remove(Prefs::path());
        Prefs::reload();
        if (c.stored) Prefs::setInt("result_gdpr_sdk", *c.stored);
        sdk->calls.clear();
        handler->updateConsent();
        // What is loaded stays: no second initialisation, no listeners set again.
        EXPECT_EQ(sdk->commands(), std::vector<std::string>{c.passed})
            << "result_gdpr_sdk " << (c.stored ? std::to_string(*c.stored) : "none");
    }
    // A copy that removed itself passes nothing.
    auto* copy = scene->add("AdsHandler")->addComponent<AdsHandler>();
    scene->awakeAll();
    sdk->calls.clear();
    // The copy is only marked for destruction until the next step, so the pointer is still valid
    // here.
    copy->updateConsent();
    EXPECT_TRUE(sdk->calls.empty());
}

TEST_F(AdsHandlerTest, ASecondHandlerRemovesItselfAndLeavesTheSdkAlone) {
    start();
    sdk->calls.clear();
    GameObject* second = scene->add("AdsHandler");
    auto* copy = second->addComponent<AdsHandler>();
    scene->awakeAll();
    // Removal is deferred: awakeAll marks the object and the following step destroys it.
    EXPECT_TRUE(second->pendingDestroy());
    EXPECT_TRUE(sdk->calls.empty());
    EXPECT_EQ(AdsHandler::instance(), handler);
    EXPECT_NE(AdsHandler::instance(), copy);
    EXPECT_EQ(sdk->video, handler);
    scene->step(1 / 30.f); // the copy dies and must not unregister the first
    EXPECT_EQ(sdk->video, handler);
}

TEST_F(AdsHandlerTest, AFinishedVideoGrantsTheLastRequestedRewardOnce) {
    struct Request {
        Reward reward;
        bool canShow;
    };
    struct Case {
        const char* name;
        std::vector<Request> requests;
        int energy;    // giveEnergy calls after one finished video
        int trainings; // confirmTrain(true) calls
        int shows;     // show(128) calls
    };
    // Traced for energy, then training: both requests are shown, the second replaces the first,
    // and one finish gives one training and no energy. With no request the stored reward is the
    // first value, which the counts show to be EXTRA_SKILL_TRAINING. The value 7 is still shown,
    // but grants nothing.
    const Case cases[] = {
        {"nothing asked: the first value", {}, 0, 1, 0},
        {"energy", {{Reward::ENERGY, true}}, 1, 0, 1},
        {"energy, then training", {{Reward::ENERGY, true}, {Reward::EXTRA_SKILL_TRAINING, true}}, 0, 1, 2},
        // A request that could not be shown still sets the reward.
        {"training shown, then energy not shown",
         {{Reward::EXTRA_SKILL_TRAINING, true}, {Reward::ENERGY, false}},
         1,
         0,
         1},
        {"a value the game does not know", {{static_cast<Reward>(7), true}}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        start();
        sdk->calls.clear();
        for (const Request& r : c.requests) {
            sdk->showable[AdKind::RewardedVideo] = r.canShow;
            handler->showRewardedVideo(r.reward);
        }
        int shows = 0;
        for (const auto& call : sdk->calls)
            shows += call == "show(128)";
        EXPECT_EQ(shows, c.shows) << c.name;
        // The amount 3 does not multiply the reward, and the close that follows with true must not
        // grant a second time.
        sdk->video->onRewardedVideoFinished(3, "coins");
        sdk->video->onRewardedVideoClosed(true);
        EXPECT_EQ(low->energyGiven, c.energy) << c.name;
        // The expected vector holds c.trainings entries, all true, so this checks both the number
        // of trainings and that withAds was set for each; 0 gives an empty vector.
        EXPECT_EQ(train->trainings, std::vector<bool>(c.trainings, true)) << c.name;
        scene.reset();
    }
}

TEST_F(AdsHandlerTest, OnlyTheFinishedEventGrantsAndWhatTheSdkCallsTheRewardDoesNotMatter) {
    start();
    sdk->showable[AdKind::RewardedVideo] = true;
    handler->showRewardedVideo(Reward::ENERGY);
    sdk->video->onRewardedVideoShown();
    sdk->video->onRewardedVideoClicked();
    sdk->video->onRewardedVideoClosed(false); // closed early
    sdk->video->onRewardedVideoClosed(true);
    sdk->video->onRewardedVideoExpired();
    sdk->video->onRewardedVideoLoaded();
    EXPECT_EQ(low->energyGiven, 0);
    EXPECT_TRUE(train->trainings.empty());

    // Both finishes pay out after a single request: the requested reward is kept, not used up. The
    // amounts 0 and 1000 each give one training, and the text ENERGY does not turn it into energy.
    handler->showRewardedVideo(Reward::EXTRA_SKILL_TRAINING);
    sdk->video->onRewardedVideoFinished(0, "");
    sdk->video->onRewardedVideoFinished(1000, "ENERGY");
    EXPECT_EQ(low->energyGiven, 0);
    EXPECT_EQ(train->trainings, (std::vector<bool>{true, true}));
    const auto lines = logged();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "rewarded video finished: 1000 ENERGY, granting EXTRA_SKILL_TRAINING"),
              lines.end());
}

TEST_F(AdsHandlerTest, ARewardWhoseScreenIsMissingIsLogged) {
    start(false);
    sdk->showable[AdKind::RewardedVideo] = true;
    for (Reward r : {Reward::ENERGY, Reward::EXTRA_SKILL_TRAINING}) {
        handler->showRewardedVideo(r);
        // Drops the lines of start-up and of the request, so the two counted below come from the
        // finish alone.
        logged();
        sdk->video->onRewardedVideoFinished(1, "coins");
        const auto lines = logged();
        ASSERT_EQ(lines.size(), 2u) << AdsHandler::rewardName(r);
        EXPECT_EQ(lines[1].rfind(std::string("reward ") + AdsHandler::rewardName(r) + " lost", 0), 0u)
            << lines[1];
    }
    EXPECT_EQ(handler->lastGranted(), std::nullopt);
}

// A loaded pre-cached ad does not count as full: of the four combinations only loaded without
// pre-cache gives show(3), the other three give cache(3) and show nothing.
TEST_F(AdsHandlerTest, AnInterstitialShowsOnlyWhenAFullOneIsReadyElseTheNextIsAskedFor) {
    struct Case {
        bool loaded, precache;
        std::vector<std::string> commands;
    };
    for (const Case& c : {Case{false, false, {"cache(3)"}}, Case{false, true, {"cache(3)"}},
                          Case{true, true, {"cache(3)"}}, Case{true, false, {"show(3)"}}}) {
        start();
        sdk->calls.clear();
        sdk->loaded[AdKind::Interstitial] = c.loaded;
        sdk->precache[AdKind::Interstitial] = c.precache;
        handler->showInterstitial();
        EXPECT_EQ(sdk->commands(), c.commands) << "loaded " << c.loaded << ", pre-cached " << c.precache;
        scene.reset();
    }
}

TEST_F(AdsHandlerTest, BannerOperationsAndTheReturnToTheFront) {
    start();
    struct Case {
        int screenHeight;
        std::string call;
    };
    // The banner's y is nine tenths of the screen height, rounded: 1920 gives 1728, 1280 gives
    // 1152, and 1001 gives 900.9, which becomes 901 where truncation would give 900.
    for (const Case& c : {Case{1920, "showBannerView(1728,centre,banner_view)"},
                          Case{1280, "showBannerView(1152,centre,banner_view)"},
                          Case{1001, "showBannerView(901,centre,banner_view)"}}) {
        Platform::setScreenSize(720, c.screenHeight);
        sdk->calls.clear();
        handler->showBannerView();
        EXPECT_EQ(sdk->commands(), std::vector<std::string>{c.call}) << c.screenHeight;
    }
    sdk->calls.clear();
    handler->showBanner();
    handler->hideBanner();
    handler->hideBannerView();
    handler->onApplicationFocus(false); // losing the focus does nothing
    handler->onApplicationFocus(true);
    EXPECT_EQ(sdk->commands(), (std::vector<std::string>{"show(8,banner_button_click)", "hide(4)",
                                                         "hideBannerView()", "onResume(8)"}));
}

TEST_F(AdsHandlerTest, EventsAndPermissionAnswersAreLogged) {
    start();
    logged();
    struct Case {
        std::function<void()> event;
        std::string line;
    };
    // A permission answer of 0 means granted, and the other values tried, 1 and -1, both count as
    // refused.
    const Case cases[] = {
        {[&] { sdk->banner->onBannerLoaded(); }, "banner loaded"},
        {[&] { sdk->banner->onBannerFailedToLoad(); }, "banner failed"},
        {[&] { sdk->banner->onBannerShown(); }, "banner opened"},
        {[&] { sdk->banner->onBannerClicked(); }, "banner clicked"},
        {[&] { sdk->banner->onBannerExpired(); }, "banner expired"},
        {[&] { sdk->permissions->onWriteExternalStorageResponse(0); },
         "WRITE_EXTERNAL_STORAGE permission granted"},
        {[&] { sdk->permissions->onWriteExternalStorageResponse(1); },
         "WRITE_EXTERNAL_STORAGE permission grant refused"},
        {[&] { sdk->permissions->onWriteExternalStorageResponse(-1); },
         "WRITE_EXTERNAL_STORAGE permission grant refused"},
        {[&] { sdk->permissions->onAccessCoarseLocationResponse(0); },
         "ACCESS_COARSE_LOCATION permission granted"},
        {[&] { sdk->permissions->onAccessCoarseLocationResponse(1); },
         "ACCESS_COARSE_LOCATION permission grant refused"},
    };
    for (const Case& c : cases) {
        c.event();
        EXPECT_EQ(logged(), std::vector<std::string>{c.line});
    }
}

TEST_F(AdsHandlerTest, NeitherTheKeyNorTheGameIdEverReachesTheLog) {
    Prefs::setInt("result_gdpr_sdk", 1);
    start();
    sdk->showable[AdKind::RewardedVideo] = true;
    sdk->loaded[AdKind::Interstitial] = true;
    handler->showRewardedVideo(Reward::ENERGY);
    handler->showInterstitial();
    handler->showBanner();
    handler->showBannerView();
    sdk->video->onRewardedVideoFinished(1, "coins");
    sdk->banner->onBannerLoaded();
    for (const auto& line : logged()) {
        EXPECT_EQ(line.find(AdSettings::appKey()), std::string::npos) << line;
        EXPECT_EQ(line.find(AdSettings::gameId()), std::string::npos) << line;
    }
}

TEST_F(AdsHandlerTest, TheHandlerLeavesTheSdksListenersWhenItGoes) {
    start();
    // The SDK outlives the scene, so a listener left in it would point to a destroyed handler and
    // the next event would use it.
    scene.reset();
    EXPECT_EQ(sdk->banner, nullptr);
    EXPECT_EQ(sdk->video, nullptr);
}

TEST_F(AdsHandlerTest, RewardButtonsAskForTheirRewardAndAreOfferedOnlyWhileAVideoCanBeShown) {
    start();
    GameObject* o = scene->add("watchAdTraining");
    o->addComponent<Image>()->raycastTarget = true;
    auto* button = o->addComponent<Button>();
    o->addComponent<RewardedAdsButton>()->reward = Reward::EXTRA_SKILL_TRAINING;
    // The object starts switched off, yet a step below turns it on, so the check for a video has
    // to run while the button is inactive.
    o->setActive(false);
    scene->awakeAll();

    sdk->showable[AdKind::RewardedVideo] = false;
    scene->step(1 / 30.f);
    EXPECT_FALSE(o->activeSelf());
    sdk->showable[AdKind::RewardedVideo] = true;
    scene->step(1 / 30.f);
    EXPECT_TRUE(o->activeSelf());

    // Requests the other reward first, so the check after the click shows that the button itself
    // set EXTRA_SKILL_TRAINING.
    handler->showRewardedVideo(Reward::ENERGY);
    sdk->calls.clear();
    button->click();
    EXPECT_EQ(sdk->commands(), std::vector<std::string>{"show(128)"});
    EXPECT_EQ(handler->requestedReward(), Reward::EXTRA_SKILL_TRAINING);

    sdk->showable[AdKind::RewardedVideo] = false;
    scene->step(1 / 30.f);
    EXPECT_FALSE(o->activeSelf());
}

// The same arrangement for the second ad service. The scene exists from SetUp on, and each test
// adds the script it needs.
class PlacementScriptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        auto fake = std::make_unique<RecordingPlacementService>();
        service = fake.get();
        previous = PlacementService::install(std::move(fake));
        scene = std::make_unique<Scene>("placements");
    }
    void TearDown() override {
        scene.reset();
        PlacementService::install(std::move(previous));
    }
    RecordingPlacementService* service = nullptr;
    std::unique_ptr<PlacementService> previous;
    std::unique_ptr<Scene> scene;
};

TEST_F(PlacementScriptsTest, TheInitialiserOnlyStartsTheServiceInTestMode) {
    scene->add("InitializeAdsScript")->addComponent<InitializeAdsScript>();
    scene->awakeAll();
    scene->step(1 / 30.f);
    EXPECT_EQ(service->calls, std::vector<std::string>{"initialise(" + AdSettings::gameId() + ",test)"});
    EXPECT_EQ(service->listener, nullptr);
}

TEST_F(PlacementScriptsTest, TheRewardedScriptShowsItsPlacementWhenReadyAndGrantsNothing) {
    scene->add("RewardedAdsScript")->addComponent<RewardedAdsScript>();
    scene->awakeAll();
    scene->step(1 / 30.f);
    // The listener is set before initialise, so an event sent during initialisation already finds
    // it.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"setListener(listener)",
                                                        "initialise(" + AdSettings::gameId() + ",test)"}));
    ASSERT_NE(service->listener, nullptr);
    service->calls.clear();
    // Readiness of another placement is ignored: of the two ready events only the one for
    // rewardedVideo leads to a show, and neither the start nor the error adds a call.
    service->listener->onPlacementReady("video");
    service->listener->onPlacementReady("rewardedVideo");
    service->listener->onAdStarted("rewardedVideo");
    service->listener->onServiceError("no fill");
    EXPECT_EQ(service->calls, std::vector<std::string>{"show(rewardedVideo)"});

    using R = PlacementService::Result;
    // The first pass expects an empty log although nothing was taken since SetUp, so it also shows
    // that the ready, started and service error events log nothing. Of the three results only
    // Failed writes a line.
    for (auto [result, lines] :
         {std::pair{R::Finished, std::vector<std::string>{}},
          std::pair{R::Skipped, std::vector<std::string>{}},
          std::pair{R::Failed, std::vector<std::string>{"The ad did not finish due to an error."}}}) {
        service->listener->onAdFinished("rewardedVideo", result);
        EXPECT_EQ(Log::take(), lines);
    }
    scene.reset();
    EXPECT_EQ(service->listener, nullptr);
}
} // namespace
