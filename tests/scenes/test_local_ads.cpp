// The desktop build's ad services with the real overlay: loads take their time, every event
// comes from a frame, a video grants only at its end, offline nothing loads.
#include "ads/AdOverlay.h"
#include "ads/AdsHandler.h"
#include "ads/LocalAdSdk.h"
#include "ads/LocalPlacementService.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "scenes/AdScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
// Runs the desktop ad SDK and placement service against the real overlay, and checks which events
// come, in which order and after how much simulated time. use() installs both services over one
// shared LocalAdStage and builds the overlay in a fresh scene. A test then initialises a service,
// lets time pass with run() and empties the list of events with take(). Time passes only as run()
// steps the scene, so the tests wait on no real clock. Both services report to the same Heard by
// default, which makes the order between them visible as well.
const std::string kKey(48, 'a');

// Hears everything the two services say, as lines.
struct Heard : AdSdk::BannerListener, AdSdk::RewardedVideoListener, PlacementService::Listener {
    std::vector<std::string> events;
    // Hands over the lines and leaves the list empty, so each call covers only what came since the
    // one before.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    void onBannerLoaded() override { events.push_back("banner loaded"); }
    void onBannerFailedToLoad() override { events.push_back("banner failed"); }
    void onBannerShown() override { events.push_back("banner shown"); }
    void onBannerClicked() override { events.push_back("banner clicked"); }
    void onBannerExpired() override { events.push_back("banner expired"); }
    void onRewardedVideoLoaded() override { events.push_back("video loaded"); }
    void onRewardedVideoFailedToLoad() override { events.push_back("video failed"); }
    void onRewardedVideoShown() override { events.push_back("video shown"); }
    void onRewardedVideoClosed(bool finished) override {
        events.push_back(finished ? "video closed at its end" : "video closed early");
    }
    void onRewardedVideoExpired() override { events.push_back("video expired"); }
    void onRewardedVideoClicked() override { events.push_back("video clicked"); }
    // The amount is cut to a whole number, so a reward of 1.0 reads as "video finished 1" and then
    // its name.
    void onRewardedVideoFinished(double amount, const std::string& name) override {
        events.push_back("video finished " + std::to_string(static_cast<int>(amount)) + " " + name);
    }
    void onPlacementReady(const std::string& id) override { events.push_back("ready " + id); }
    void onAdStarted(const std::string& id) override { events.push_back("started " + id); }
    void onAdFinished(const std::string& id, PlacementService::Result r) override {
        const char* how = r == PlacementService::Result::Finished  ? "finished"
                          : r == PlacementService::Result::Skipped ? "skipped"
                                                                   : "failed";
        events.push_back(std::string(how) + " " + id);
    }
    void onServiceError(const std::string& message) override { events.push_back("error: " + message); }
};

// A listener that lives in the scene, so it can go away while the service still holds it.
class SceneListener : public ComponentOf<SceneListener>, public AdSdk::RewardedVideoListener {
public:
    // Has to be set before the first load event, which writes through it without a check.
    std::vector<std::string>* out = nullptr;
    void onRewardedVideoLoaded() override { out->push_back("loaded"); }
    void onRewardedVideoFailedToLoad() override {}
    void onRewardedVideoShown() override {}
    void onRewardedVideoClosed(bool) override {}
    void onRewardedVideoExpired() override {}
    void onRewardedVideoClicked() override {}
    void onRewardedVideoFinished(double, const std::string&) override {}
};

class LocalAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        // At this size a device pixel is one reference pixel; the banner test sets another size to
        // tell the two apart.
        Platform::setScreenSize(1080, 1920);
        previousStage = LocalAdStage::current();
    }
    void TearDown() override {
        // The scene goes first, while the services and the stage its overlay works with still
        // exist. After this, overlay points to nothing usable.
        scene.reset();
        // In a test that never called use() both are null, and the installed service is left
        // alone. After use(), sdk is set even when nothing was installed before, so a null goes
        // back in and this test's service does not stay behind.
        if (previousSdk || sdk) AdSdk::install(std::move(previousSdk));
        if (previousPlacements || placements) PlacementService::install(std::move(previousPlacements));
        stage.reset();
        LocalAdStage::makeCurrent(previousStage);
    }

    void use(LocalAdStage::Config config = {}) {
        // Both services get this one stage, so a setting such as offline applies to the two of
        // them alike.
        stage = std::make_shared<LocalAdStage>(config);
        auto s = std::make_unique<LocalAdSdk>(stage);
        // The plain pointer is taken before the service is moved into install(), and it owns
        // nothing. What install() returns is the service that was there before, kept for TearDown.
        sdk = s.get();
        previousSdk = AdSdk::install(std::move(s));
        auto p = std::make_unique<LocalPlacementService>(stage);
        placements = p.get();
        previousPlacements = PlacementService::install(std::move(p));
        LocalAdStage::makeCurrent(stage.get());
        scene = std::make_unique<Scene>("ads");
        buildAdOverlay(*scene);
        scene->awakeAll();
        // Asked for only once the overlay has been built and awoken. The overlay belongs to the
        // scene, so this pointer is good only as long as the scene.
        overlay = AdOverlay::current();
        sdk->setBannerListener(&heard);
        sdk->setRewardedVideoListener(&heard);
        placements->setListener(&heard);
    }
    void run(float seconds) {
        // Rounded to whole frames at thirty a second: 1.9 s is 57 frames, 0.2 s is 6 and 1/30 s is
        // one. Cutting instead of rounding could lose a frame to float error.
        const int n = static_cast<int>(std::lround(seconds * 30));
        for (int i = 0; i < n; ++i)
            scene->step(1 / 30.f);
    }
    bool overlayShown() { return overlay && overlay->isShown(); }
    std::string text(const Ref<Label>& l) { return l->text; }

    // Declared before the members that own services and scene, so it would outlive them even
    // without TearDown; the services are given its address.
    Heard heard;
    std::shared_ptr<LocalAdStage> stage;
    LocalAdSdk* sdk = nullptr;
    LocalPlacementService* placements = nullptr;
    std::unique_ptr<AdSdk> previousSdk;
    std::unique_ptr<PlacementService> previousPlacements;
    LocalAdStage* previousStage = nullptr;
    std::unique_ptr<Scene> scene;
    AdOverlay* overlay = nullptr;
};

TEST_F(LocalAdsTest, AdsLoadAfterTheLoadTimeAndEveryEventComesFromAFrame) {
    use();
    sdk->initialise(kKey, AdsHandler::kInitKinds, false);
    EXPECT_FALSE(sdk->isLoaded(AdKind::RewardedVideo));
    // The two runs stand on either side of a load time of two seconds: 57 frames fall short of 60,
    // and the 6 more below go past it.
    run(1.9f);
    EXPECT_FALSE(sdk->isLoaded(AdKind::RewardedVideo));
    EXPECT_TRUE(heard.events.empty());
    run(0.2f);
    EXPECT_TRUE(sdk->isLoaded(AdKind::Interstitial));
    EXPECT_TRUE(sdk->isLoaded(AdKind::RewardedVideo));
    EXPECT_FALSE(sdk->isLoaded(AdKind::BannerBottom)) << "not among the kinds it was started with";
    // The interstitial has loaded too but leaves no line, as Heard has no event for that kind.
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"banner loaded", "video loaded"}));
    EXPECT_TRUE(sdk->canShow(AdKind::RewardedVideo));

    // Showing says so only in the next frame, never inside the call.
    ASSERT_TRUE(sdk->show(AdKind::RewardedVideo));
    EXPECT_TRUE(heard.events.empty());
    run(1 / 30.f);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"video shown"});
    EXPECT_TRUE(overlayShown());
    EXPECT_FALSE(sdk->canShow(AdKind::Interstitial)) << "one full-screen ad at a time";

    // Without an overlay in the scene nothing can be shown.
    overlay->closeAd();
    // Longer than a load, so a video is ready again and the refusals below can come only from the
    // missing overlay.
    run(3);
    EXPECT_TRUE(sdk->canShow(AdKind::RewardedVideo));
    scene.reset();
    EXPECT_FALSE(sdk->canShow(AdKind::RewardedVideo));
    EXPECT_FALSE(sdk->show(AdKind::RewardedVideo));
}

TEST_F(LocalAdsTest, AVideoCountsDownGrantsAtItsEndAndClosingEarlyGrantsNothing) {
    use();
    sdk->initialise(kKey, AdKind::RewardedVideo, true);
    run(2.1f);
    // Drops the loaded event, so that the next take() begins with the showing.
    heard.take();

    // Watched to the end.
    sdk->show(AdKind::RewardedVideo);
    run(1 / 30.f);
    EXPECT_EQ(text(overlay->countdownText), "Reward in 15 s");
    EXPECT_EQ(text(overlay->closeAdText), "Close (no reward)");
    // With the frame before, this makes 448 frames of the 450 in fifteen seconds, so the reward is
    // still to come. The 6 frames of the next run carry it past the end.
    run(14.9f);
    // The next video loads while this one plays.
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"video shown", "video loaded"}));
    run(0.2f);
    // The reward is reported when the countdown ends, not when the user closes the ad; closing has
    // an event of its own below.
    EXPECT_EQ(heard.take(), std::vector<std::string>{"video finished 1 training boost"});
    EXPECT_EQ(text(overlay->countdownText), "Reward earned");
    EXPECT_EQ(text(overlay->closeAdText), "Close");
    EXPECT_TRUE(overlayShown()) << "the user closes it";
    overlay->closeAd();
    run(1 / 30.f);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"video closed at its end"});
    EXPECT_FALSE(overlayShown());

    // Closed early, by the back key: no finished event, then or later.
    run(2);
    heard.take();
    sdk->show(AdKind::RewardedVideo);
    run(5);
    // True means the overlay has used up the back key.
    EXPECT_TRUE(overlay->onBack());
    // Ten seconds were left when the video was closed. Twenty would bring out a finished event if
    // the countdown had gone on.
    run(20);
    // The replacement loads within the five seconds watched, which is why its line comes before
    // the closing.
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"video shown", "video loaded", "video closed early"}));
}

TEST_F(LocalAdsTest, AnInterstitialIsACardWithoutCountdownAndTheNextOneLoadsAfterIt) {
    use();
    sdk->initialise(kKey, AdsHandler::kInitKinds, true);
    run(2.1f);
    ASSERT_TRUE(sdk->show(AdKind::Interstitial));
    run(1 / 30.f);
    EXPECT_TRUE(overlayShown());
    EXPECT_FALSE(overlay->countdownText->gameObject()->activeSelf());
    EXPECT_FALSE(overlay->videoBar->activeSelf());
    EXPECT_EQ(text(overlay->adTagText), "AD  \xC2\xB7  chosen for you");
    // An ad on show no longer counts as loaded; a new one has to load before the kind is ready
    // again.
    EXPECT_FALSE(sdk->isLoaded(AdKind::Interstitial));
    overlay->closeAd();
    run(2.1f);
    EXPECT_TRUE(sdk->isLoaded(AdKind::Interstitial));
}

TEST_F(LocalAdsTest, OfflineEveryLoadFails) {
    LocalAdStage::Config c;
    c.offline = true;
    use(c);
    sdk->initialise(kKey, AdsHandler::kInitKinds, false);
    placements->initialise("1234567", true);
    run(2.1f);
    EXPECT_FALSE(sdk->isLoaded(AdKind::Interstitial | AdKind::BannerView | AdKind::RewardedVideo));
    // Asks again by hand after the first round has failed. It fails after a load time of its own
    // and gives the last line of the list below; the four before it come from the two initialise()
    // calls.
    sdk->cache(AdKind::RewardedVideo);
    run(2.1f);
    EXPECT_FALSE(sdk->canShow(AdKind::RewardedVideo));
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"banner failed", "video failed",
                                                      "error: no ad for rewardedVideo: offline",
                                                      "error: no ad for video: offline", "video failed"}));
}

TEST_F(LocalAdsTest, APreCachedAdStaysUntilAFullOneReplacesIt) {
    LocalAdStage::Config c;
    c.precacheFirst = true;
    use(c);
    sdk->initialise(kKey, AdKind::Interstitial, false);
    run(2.1f);
    EXPECT_TRUE(sdk->isLoaded(AdKind::Interstitial));
    EXPECT_TRUE(sdk->isPrecache(AdKind::Interstitial));
    // Asks for a full ad while the pre-cached one stays available. After 30 frames the load is
    // half done and nothing has changed; the 33 frames of the second run take it past 60, and the
    // flag falls.
    sdk->cache(AdKind::Interstitial);
    run(1);
    EXPECT_TRUE(sdk->isLoaded(AdKind::Interstitial));
    EXPECT_TRUE(sdk->isPrecache(AdKind::Interstitial));
    run(1.1f);
    EXPECT_TRUE(sdk->isLoaded(AdKind::Interstitial));
    EXPECT_FALSE(sdk->isPrecache(AdKind::Interstitial));
}

TEST_F(LocalAdsTest, AStaleAdExpiresAndIsReplaced) {
    LocalAdStage::Config c;
    c.expireSeconds = 10;
    use(c);
    sdk->initialise(kKey, AdKind::RewardedVideo, false);
    run(2.1f);
    // The ad loaded at about 2 s and lasts ten, so it is stale at 12 s and the clock now stands at
    // 12.1 s. Its replacement needs two seconds more, which the next run covers up to 14.1 s.
    run(10);
    EXPECT_FALSE(sdk->isLoaded(AdKind::RewardedVideo));
    run(2);
    EXPECT_TRUE(sdk->isLoaded(AdKind::RewardedVideo));
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"video loaded", "video expired", "video loaded"}));
}

TEST_F(LocalAdsTest, AListenerThatIsGoneIsNotCalled) {
    use();
    std::vector<std::string> seen;
    GameObject* o = scene->add("listener");
    auto* l = o->addComponent<SceneListener>();
    // Set before the service is told of the listener, so no event can meet a null list.
    l->out = &seen;
    scene->awakeAll();
    // Takes the place of heard for video events, so a loaded event could only turn up in seen.
    sdk->setRewardedVideoListener(l);
    sdk->initialise(kKey, AdKind::RewardedVideo, false);
    // Half of the load time: the listener is destroyed while the load is still under way.
    run(1);
    o->destroy();
    run(2); // the loaded event comes now, for a listener that has been destroyed
    EXPECT_TRUE(seen.empty());
    // Shows that the load did succeed, so the silence comes from the missing listener and not from
    // a failed load.
    EXPECT_TRUE(sdk->isLoaded(AdKind::RewardedVideo));
}

TEST_F(LocalAdsTest, BannersAtTheBottomAndAtTheHeightGivenInDevicePixels) {
    use();
    // Two thirds of the reference size, so one device pixel is 1.5 reference pixels: the height of
    // 1152 given below becomes 1728.
    Platform::setScreenSize(720, 1280);
    sdk->initialise(kKey, AdsHandler::kInitKinds, false);
    // False says that nothing is shown yet, but the request is kept: the strip loads and then
    // appears without a second call.
    EXPECT_FALSE(sdk->show(AdKind::BannerBottom, "banner_button_click")) << "not loaded yet: asked for";
    run(2.1f);
    EXPECT_TRUE(overlay->bannerStrip->activeSelf());
    EXPECT_TRUE(sdk->showBannerView(1152, AdSdk::Align::Centre, "banner_view"));
    run(1 / 30.f);
    EXPECT_TRUE(overlay->bannerView->activeSelf());
    EXPECT_FLOAT_EQ(overlay->bannerView->rect.offsetMin.y, 1728)
        << "1152 of 1280 pixels, in reference pixels";
    overlay->clickBanner();
    run(1 / 30.f);
    // The view and the video load at the start, the strip when asked for.
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"banner loaded", "video loaded", "banner loaded",
                                                      "banner shown", "banner shown", "banner clicked"}));
    // The strip and the view are hidden by separate calls; the general banner kind also covers the
    // strip, which was shown as BannerBottom.
    sdk->hide(AdKind::Banner);
    sdk->hideBannerView();
    run(1 / 30.f);
    EXPECT_FALSE(overlay->bannerStrip->activeSelf());
    EXPECT_FALSE(overlay->bannerView->activeSelf());
}

TEST_F(LocalAdsTest, ThePlacementServiceReportsReadyStartedAndHowTheAdEnded) {
    use();
    placements->initialise("1234567", true);
    run(2.1f);
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"ready rewardedVideo", "ready video"}));
    placements->show("rewardedVideo");
    run(1 / 30.f);
    EXPECT_EQ(text(overlay->adTagText), "TEST AD");
    // Closed after a single frame, long before the countdown ends, so the result is skipped.
    overlay->closeAd();
    placements->show("rewardedVideo"); // not ready again yet
    // An unknown name is reported as a service error, while a known placement that is not ready
    // gives a failed result.
    placements->show("nothing");
    run(1 / 30.f);
    EXPECT_EQ(heard.take(),
              (std::vector<std::string>{"started rewardedVideo", "skipped rewardedVideo",
                                        "failed rewardedVideo", "error: no placement named nothing"}));
    run(2.1f);
    placements->show("rewardedVideo");
    // Just over the fifteen seconds of a video, so closing it now counts as finished.
    run(15.1f);
    overlay->closeAd();
    run(1 / 30.f);
    // The next one is ready while this one still plays.
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"ready rewardedVideo", "started rewardedVideo",
                                                      "ready rewardedVideo", "finished rewardedVideo"}));

    // Two digits shorter than the identifier accepted above. It is refused with a single error,
    // and three seconds bring no ready event.
    placements->initialise("12345", true);
    run(3);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"error: the game identifier is malformed"});
}

TEST_F(LocalAdsTest, AMalformedKeyLoadsNothingAndIsNotRepeatedInTheLog) {
    use();
    const std::string bad = "not-a-key-at-all";
    sdk->initialise(bad, AdsHandler::kInitKinds, false);
    run(3);
    EXPECT_FALSE(sdk->isLoaded(AdsHandler::kInitKinds));
    EXPECT_FALSE(sdk->initialised());
    // SetUp has cleared the log, so these lines come from this test. Each is searched for the
    // whole key, wherever it might stand in the line.
    for (const auto& line : Log::take())
        EXPECT_EQ(line.find(bad), std::string::npos) << line;
}
} // namespace
