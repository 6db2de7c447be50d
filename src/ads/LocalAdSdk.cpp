/*
 * Serves the game's own texts as ads: a slot in ads_ goes from Empty through Loading to Ready, and
 * back to Empty when it is shown full screen or expires. Loads, expiries and listener events are
 * tasks handed to the shared LocalAdStage, which also holds what is on screen. Each load takes a
 * new generation number, and a load or expiry task with an outdated number does nothing. No load
 * starts unless initialise() accepted the key. The wanted flags remember a banner asked for too
 * early, and loaded() then puts it up.
 */
#include "ads/LocalAdSdk.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/UI.h"

#include <cctype>

namespace {
struct Content {
    const char* title;
    const char* body;
};
// Our own ads: the game speaking for itself.
constexpr Content kInterstitials[] = {
    {"PITCHLIFE", "From a first contract to the top league. Every match day counts."},
    {"TRAIN SMART", "Six skills, one energy bar. Rest a day and come back stronger."},
    {"TWO UP, TWO DOWN", "Every season the table decides. Where will your club finish?"},
};
constexpr Content kVideos[] = {
    {"THE ROAD TO THE TOP", "Four leagues, twelve clubs each, and one footballer who wants it all."},
    {"MATCH DAY", "Aim, curve, shoot. The keeper is already moving."},
};
constexpr const char* kBannerText = "PITCHLIFE: your career, one day at a time";

bool hexKey(const std::string& key) {
    if (key.size() != 48) return false;
    // std::isxdigit is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast.
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
} // namespace

LocalAdSdk::LocalAdSdk(std::shared_ptr<LocalAdStage> stage) : stage_(std::move(stage)) {}

// The stage is shared and can outlive this object, while its tasks and the full-screen ad's
// callbacks capture this. Both task tags and the ad therefore have to go here.
LocalAdSdk::~LocalAdSdk() {
    stage_->forget(this);
    stage_->forget(&permissionsTag_);
    stage_->drop(this);
    stage_->strip.shown = false;
    stage_->view.shown = false;
}

// A kind may combine flags, and one shared bit is enough to pick a slot. 195 is 128 + 64 + 3 and
// gives the interstitial, banner view and video slots; Banner (4) and BannerBottom (8) share one
// slot, so it is listed once even for 12.
std::vector<LocalAdSdk::Slot> LocalAdSdk::slotsOf(int kind) {
    std::vector<Slot> s;
    if (kind & AdKind::Interstitial) s.push_back(InterstitialSlot);
    if (kind & (AdKind::Banner | AdKind::BannerBottom)) s.push_back(BannerSlot);
    if (kind & AdKind::BannerView) s.push_back(BannerViewSlot);
    if (kind & AdKind::RewardedVideo) s.push_back(VideoSlot);
    return s;
}

// The listener is looked up when the task runs, not when it is queued, so an event still waiting
// when the listener is set to null reaches nobody.
template <class F> void LocalAdSdk::toBanner(F fn) {
    stage_->after(this, 0, [this, fn] {
        if (BannerListener* l = banner_.get()) fn(*l);
    });
}

template <class F> void LocalAdSdk::toVideo(F fn) {
    stage_->after(this, 0, [this, fn] {
        if (RewardedVideoListener* l = video_.get()) fn(*l);
    });
}

// The answer is queued under a tag of its own because AdsHandler calls initialise() right after
// this, and the forget(this) there would otherwise drop it.
void LocalAdSdk::requestPermissions(PermissionListener* listener) {
    permissions_.set(listener);
#ifndef __EMSCRIPTEN__
    // A desktop has no runtime permissions to refuse: both come back granted. (A page has no
    // such permissions at all: no answer there, and no lines about them.)
    stage_->after(&permissionsTag_, 0, [this] {
        if (PermissionListener* l = permissions_.get()) {
            l->onWriteExternalStorageResponse(0);
            l->onAccessCoarseLocationResponse(0);
        }
    });
#endif
}

void LocalAdSdk::setTestMode(bool on) {
    testMode_ = on;
}

void LocalAdSdk::initialise(const std::string& appKey, int kinds, bool consent) {
    // A start of the app: what the last one loaded and showed is gone.
    stage_->forget(this);
    stage_->drop(this);
    stage_->strip.shown = stage_->view.shown = false;
    for (Ad& ad : ads_)
        ad = Ad{Ad::State::Empty, false, false, ad.generation + 1};
    stripWanted_ = viewWanted_ = false;
    consent_ = consent;
    // Set anew on each call, so a malformed key also ends an earlier good start: load() then
    // returns at once and later cache and show calls bring nothing.
    initialised_ = hexKey(appKey);
    if (!initialised_) {
        Log::write("advertising SDK: the application key is malformed, no ads will load");
        return;
    }
    for (Slot s : slotsOf(kinds))
        load(s, stage_->config().precacheFirst);
}

void LocalAdSdk::updateConsent(bool consent) {
    // Our ads are picked when they are shown, so a loaded one follows the new answer too.
    consent_ = consent;
}

void LocalAdSdk::setBannerListener(BannerListener* listener) {
    banner_.set(listener);
}

void LocalAdSdk::setRewardedVideoListener(RewardedVideoListener* listener) {
    video_.set(listener);
}

// Does nothing while a load is under way or when a full ad is ready. A ready pre-cached ad stays
// Ready, and so can still be shown, while its replacement loads; only the upgrading flag marks
// that.
void LocalAdSdk::load(Slot slot, bool precache) {
    if (!initialised_) return;
    Ad& ad = ads_[slot];
    if (ad.state == Ad::State::Loading || ad.upgrading) return;
    if (ad.state == Ad::State::Ready && !ad.precache) return;
    if (ad.state == Ad::State::Ready)
        ad.upgrading = true;
    else
        ad.state = Ad::State::Loading;
    // The task keeps the number it started with. If an upgrade starts as 3 and the old ad is shown
    // meanwhile, the show moves the slot to 4 and its new load to 5, so the result for 3 is
    // ignored.
    const int generation = ++ad.generation;
    stage_->after(this, stage_->config().loadSeconds,
                  [this, slot, generation, precache] { loaded(slot, generation, precache); });
}

void LocalAdSdk::loaded(Slot slot, int generation, bool precache) {
    Ad& ad = ads_[slot];
    if (ad.generation != generation) return;
    const bool wasUpgrade = ad.upgrading;
    ad.upgrading = false;
    if (stage_->config().offline) {
        // A failed upgrade leaves the pre-cached ad ready; a failed first load empties the slot.
        // No retry is scheduled here; a later cache() call can start one.
        if (!wasUpgrade) ad.state = Ad::State::Empty;
        if (slot == BannerSlot || slot == BannerViewSlot)
            toBanner([](BannerListener& l) { l.onBannerFailedToLoad(); });
        if (slot == VideoSlot) toVideo([](RewardedVideoListener& l) { l.onRewardedVideoFailedToLoad(); });
        return;
    }
    ad.state = Ad::State::Ready;
    // Only a first load can give a pre-cached ad. A finished upgrade clears the mark, after which
    // load() has nothing more to do for the slot.
    ad.precache = precache && !wasUpgrade;
    if (slot == BannerSlot || slot == BannerViewSlot) toBanner([](BannerListener& l) { l.onBannerLoaded(); });
    if (slot == VideoSlot) toVideo([](RewardedVideoListener& l) { l.onRewardedVideoLoaded(); });
    if (stage_->config().expireSeconds > 0)
        stage_->after(this, stage_->config().expireSeconds,
                      [this, slot, generation] { expire(slot, generation); });
    // The banner was asked for before it was ready, or a replacement has come for an expired one.
    if (slot == BannerSlot && stripWanted_) showStrip();
    if (slot == BannerViewSlot && viewWanted_) showView();
}

void LocalAdSdk::expire(Slot slot, int generation) {
    Ad& ad = ads_[slot];
    // An upgrade or a show since then has changed the generation, so a timer set for the earlier
    // ad cannot expire the present one.
    if (ad.generation != generation || ad.state != Ad::State::Ready) return;
    ad.state = Ad::State::Empty;
    if (slot == BannerSlot || slot == BannerViewSlot)
        toBanner([](BannerListener& l) { l.onBannerExpired(); });
    if (slot == VideoSlot) toVideo([](RewardedVideoListener& l) { l.onRewardedVideoExpired(); });
    // A stale ad is replaced at once, as a fresh one is after a show.
    load(slot, false);
}

bool LocalAdSdk::isLoaded(int kind) {
    for (Slot s : slotsOf(kind))
        if (ads_[s].state == Ad::State::Ready) return true;
    return false;
}

bool LocalAdSdk::isPrecache(int kind) {
    for (Slot s : slotsOf(kind))
        if (ads_[s].state == Ad::State::Ready && ads_[s].precache) return true;
    return false;
}

void LocalAdSdk::cache(int kind) {
    for (Slot s : slotsOf(kind))
        load(s, false);
}

bool LocalAdSdk::canShow(int kind) {
    for (Slot s : slotsOf(kind)) {
        if (ads_[s].state != Ad::State::Ready) continue;
        // Full-screen ads need the stage free to present, while banners only need the overlay to
        // be there, so a Ready slot alone is not enough.
        const bool fullScreen = s == InterstitialSlot || s == VideoSlot;
        if (fullScreen ? stage_->canPresent() : stage_->overlayPresent()) return true;
    }
    return false;
}

bool LocalAdSdk::show(int kind) {
    return show(kind, "default");
}

// One ad at most per call, even for combined flags: video before interstitial before strip.
// BannerView alone gives false, since it needs the height that showBannerView() takes.
bool LocalAdSdk::show(int kind, const std::string&) {
    if (kind & AdKind::RewardedVideo) return presentVideo();
    if (kind & AdKind::Interstitial) return presentInterstitial();
    if (kind & (AdKind::Banner | AdKind::BannerBottom)) {
        // Set before the state is checked: on false the strip is still wanted, and loaded() shows
        // it when the ad arrives.
        stripWanted_ = true;
        if (ads_[BannerSlot].state != Ad::State::Ready) {
            load(BannerSlot, false);
            return false;
        }
        showStrip();
        return true;
    }
    return false;
}

namespace {
// Built when an ad is presented, which is how a changed consent reaches an ad loaded earlier.
std::string tagFor(bool testMode, bool consent) {
    std::string tag = testMode ? "TEST AD" : "AD";
    tag += consent ? "  \xC2\xB7  chosen for you" : "  \xC2\xB7  not personalised";
    return tag;
}
} // namespace

bool LocalAdSdk::presentInterstitial() {
    Ad& ad = ads_[InterstitialSlot];
    if (ad.state != Ad::State::Ready || !stage_->canPresent()) return false;
    // Videos and interstitials advance the same counter. At 4 an interstitial takes 4 % 3 = 1,
    // "TRAIN SMART", and a video after it 5 % 2 = 1, "MATCH DAY".
    const Content& c = kInterstitials[content_++ % std::size(kInterstitials)];
    LocalAdStage::FullScreen f;
    f.kind = LocalAdStage::FullScreen::Kind::Interstitial;
    f.owner = this;
    f.source = "interstitial";
    f.tag = tagFor(testMode_, consent_);
    f.title = c.title;
    f.body = c.body;
    stage_->present(std::move(f));
    // The slot is emptied before load(), which would refuse while a full ad is still marked Ready.
    // The next ad thus loads while this one is on screen.
    ad = Ad{Ad::State::Empty, false, false, ad.generation + 1};
    load(InterstitialSlot, false);
    return true;
}

bool LocalAdSdk::presentVideo() {
    Ad& ad = ads_[VideoSlot];
    if (ad.state != Ad::State::Ready || !stage_->canPresent()) return false;
    const Content& c = kVideos[content_++ % std::size(kVideos)];
    LocalAdStage::FullScreen f;
    f.kind = LocalAdStage::FullScreen::Kind::Video;
    f.owner = this;
    f.source = "rewardedVideo";
    f.tag = tagFor(testMode_, consent_);
    f.title = c.title;
    f.body = c.body;
    f.countdown = "Reward in ";
    f.endText = "Reward earned";
    f.closeEarly = "Close (no reward)";
    f.length = stage_->config().videoSeconds;
    // The end and the close are separate events: the first carries the reward, the second says
    // whether the video ran through. Both go through toVideo(), so they reach whoever is the
    // listener by then.
    f.onEnd = [this] {
        toVideo([](RewardedVideoListener& l) { l.onRewardedVideoFinished(kRewardAmount, kRewardName); });
    };
    f.onClose = [this](bool ranToEnd) {
        toVideo([ranToEnd](RewardedVideoListener& l) { l.onRewardedVideoClosed(ranToEnd); });
    };
    f.onClick = [this] { toVideo([](RewardedVideoListener& l) { l.onRewardedVideoClicked(); }); };
    stage_->present(std::move(f));
    toVideo([](RewardedVideoListener& l) { l.onRewardedVideoShown(); });
    ad = Ad{Ad::State::Empty, false, false, ad.generation + 1};
    load(VideoSlot, false);
    return true;
}

void LocalAdSdk::showStrip() {
    stage_->strip.shown = true;
    stage_->strip.text = kBannerText;
    stage_->strip.onClick = [this] { toBanner([](BannerListener& l) { l.onBannerClicked(); }); };
    toBanner([](BannerListener& l) { l.onBannerShown(); });
}

void LocalAdSdk::showView() {
    // The game gives device pixels; the overlay lays out in reference pixels.
    stage_->view.shown = true;
    // Scales by the ratio of the two heights: 1728 of 1920 device pixels on a canvas 1280 high
    // gives 1152. Working it out at each show uses the screen height of that moment.
    stage_->view.y =
        static_cast<float>(viewY_) * canvasHeight() / static_cast<float>(Platform::screenHeight());
    stage_->view.text = kBannerText;
    stage_->view.onClick = [this] { toBanner([](BannerListener& l) { l.onBannerClicked(); }); };
    toBanner([](BannerListener& l) { l.onBannerShown(); });
}

bool LocalAdSdk::showBannerView(int y, Align, const std::string&) {
    // The overlay centres the view; it is as wide as the screen's content.
    viewWanted_ = true;
    // Kept because the view may only go up later, from loaded(), when this call's arguments are
    // gone.
    viewY_ = y;
    if (ads_[BannerViewSlot].state != Ad::State::Ready) {
        load(BannerViewSlot, false);
        return false;
    }
    showView();
    return true;
}

void LocalAdSdk::hide(int kind) {
    if (kind & (AdKind::Banner | AdKind::BannerBottom)) {
        // Without clearing the wish, a load finishing later or the next onResume() would bring the
        // strip back.
        stripWanted_ = false;
        stage_->strip.shown = false;
    }
    if (kind & AdKind::BannerView) hideBannerView();
}

void LocalAdSdk::hideBannerView() {
    viewWanted_ = false;
    stage_->view.shown = false;
}

void LocalAdSdk::onResume(int kind) {
    // Back in front: a banner that was wanted is put up again if it fell off meanwhile.
    if ((kind & (AdKind::Banner | AdKind::BannerBottom)) && stripWanted_ && !stage_->strip.shown &&
        ads_[BannerSlot].state == Ad::State::Ready)
        showStrip();
}

std::vector<std::string> LocalAdSdk::loadedKinds() const {
    // Indexed by slot number, so the order must follow the Slot enum, and a new slot needs a name
    // here: a missing one would be null, which std::string cannot be built from.
    static const char* names[kSlots] = {"interstitial", "banner", "bannerView", "rewardedVideo"};
    std::vector<std::string> out;
    for (int s = 0; s < kSlots; ++s)
        if (ads_[s].state == Ad::State::Ready)
            out.push_back(std::string(names[s]) + (ads_[s].precache ? " (pre-cached)" : ""));
    return out;
}
