/*
 * Keeps the installed AdSdk and PlacementService, one slot for each, and answers with a do-nothing
 * object while a slot is empty, so callers of get() need no null check. The slots are
 * function-local statics, built on first use. install() swaps a slot's content and get() reads the
 * slot at the moment of the call, so a reference kept from an earlier get() still points at the
 * old object after a swap.
 */
#include "ads/AdSdk.h"
#include "ads/PlacementService.h"

namespace {
// Stands in while nothing is installed: never loads, never shows, never calls back.
class NoAdSdk : public AdSdk {
public:
    void requestPermissions(PermissionListener*) override {}
    void setTestMode(bool) override {}
    void initialise(const std::string&, int, bool) override {}
    void updateConsent(bool) override {}
    void setBannerListener(BannerListener*) override {}
    void setRewardedVideoListener(RewardedVideoListener*) override {}
    bool isLoaded(int) override { return false; }
    bool isPrecache(int) override { return false; }
    void cache(int) override {}
    bool canShow(int) override { return false; }
    bool show(int) override { return false; }
    bool show(int, const std::string&) override { return false; }
    bool showBannerView(int, Align, const std::string&) override { return false; }
    void hide(int) override {}
    void hideBannerView() override {}
    void onResume(int) override {}
};

class NoPlacementService : public PlacementService {
public:
    void setListener(Listener*) override {}
    void initialise(const std::string&, bool) override {}
    void show(const std::string&) override {}
};

std::unique_ptr<AdSdk>& sdkSlot() {
    static std::unique_ptr<AdSdk> s;
    return s;
}
std::unique_ptr<PlacementService>& serviceSlot() {
    static std::unique_ptr<PlacementService> s;
    return s;
}
} // namespace

AdSdk& AdSdk::get() {
    static NoAdSdk none;
    return sdkSlot() ? *sdkSlot() : static_cast<AdSdk&>(none);
}

std::unique_ptr<AdSdk> AdSdk::install(std::unique_ptr<AdSdk> sdk) {
    // After the swap the parameter holds the former object, and returning it passes ownership to
    // the caller; ignoring the result destroys that object at once. Installing null brings the
    // empty SDK back.
    std::swap(sdkSlot(), sdk);
    return sdk;
}

PlacementService& PlacementService::get() {
    static NoPlacementService none;
    return serviceSlot() ? *serviceSlot() : static_cast<PlacementService&>(none);
}

std::unique_ptr<PlacementService> PlacementService::install(std::unique_ptr<PlacementService> service) {
    std::swap(serviceSlot(), service);
    return service;
}
