/*
 * Lets a test stand on both sides of the ad code: the code under test calls the overrides, which
 * append to calls, and the test then sends events back through the stored listener pointers. Those
 * pointers are borrowed and go null when their owner unregisters, so they are usable only while
 * that owner lives. Queries are recorded beside the commands, and commands() separates the two.
 * Nothing here shows an ad or sends an event by itself.
 */
#pragma once
// Recording stand-ins for the advertising SDK and the second ad service: every call is kept
// as one line ("initialise(KEY,195,consent)"), in order, and the answers to the queries are
// set by the test. The listeners they were given are kept so a test can send events.
#include "ads/AdSdk.h"
#include "ads/PlacementService.h"

#include <map>
#include <string>
#include <vector>

class RecordingAdSdk : public AdSdk {
public:
    std::vector<std::string> calls;
    // Answers, per kind.
    std::map<int, bool> loaded, precache, showable;
    PermissionListener* permissions = nullptr;
    BannerListener* banner = nullptr;
    RewardedVideoListener* video = nullptr;

    // The calls that change something, without the queries (is loaded, can show, ...).
    std::vector<std::string> commands() const {
        // A call is left out when its text begins with a query's name, so isLoaded(3) goes while
        // cache(3) and show(128) stay. A new query has to be added to this test, or it will turn
        // up among the commands.
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind("isLoaded", 0) != 0 && c.rfind("isPrecache", 0) != 0 && c.rfind("canShow", 0) != 0)
                out.push_back(c);
        return out;
    }

    void requestPermissions(PermissionListener* l) override {
        // Kept before the call is recorded as plain "listener" or "null"; an address in the text
        // would differ from run to run.
        permissions = l;
        calls.push_back(std::string("requestPermissions(") + (l ? "listener" : "null") + ")");
    }
    void setTestMode(bool on) override {
        calls.push_back(std::string("setTestMode(") + (on ? "on" : "off") + ")");
    }
    void initialise(const std::string& appKey, int kinds, bool consent) override {
        calls.push_back("initialise(" + appKey + "," + std::to_string(kinds) + "," +
                        (consent ? "consent" : "no consent") + ")");
    }
    void updateConsent(bool consent) override {
        calls.push_back(std::string("updateConsent(") + (consent ? "consent" : "no consent") + ")");
    }
    void setBannerListener(BannerListener* l) override {
        banner = l;
        calls.push_back(std::string("setBannerListener(") + (l ? "listener" : "null") + ")");
    }
    void setRewardedVideoListener(RewardedVideoListener* l) override {
        video = l;
        calls.push_back(std::string("setRewardedVideoListener(") + (l ? "listener" : "null") + ")");
    }
    bool isLoaded(int kind) override {
        calls.push_back("isLoaded(" + std::to_string(kind) + ")");
        // operator[] adds false for a kind that was not set, so an unset kind counts as not
        // loaded. The other two queries work the same way.
        return loaded[kind];
    }
    bool isPrecache(int kind) override {
        calls.push_back("isPrecache(" + std::to_string(kind) + ")");
        return precache[kind];
    }
    void cache(int kind) override { calls.push_back("cache(" + std::to_string(kind) + ")"); }
    bool canShow(int kind) override {
        calls.push_back("canShow(" + std::to_string(kind) + ")");
        return showable[kind];
    }
    bool show(int kind) override {
        // Success is reported whatever showable holds; a test refuses an ad through canShow alone.
        calls.push_back("show(" + std::to_string(kind) + ")");
        return true;
    }
    bool show(int kind, const std::string& placement) override {
        calls.push_back("show(" + std::to_string(kind) + "," + placement + ")");
        return true;
    }
    bool showBannerView(int y, Align align, const std::string& placement) override {
        // Any value other than Centre and Left is written as right.
        const char* a = align == Align::Centre ? "centre" : align == Align::Left ? "left" : "right";
        calls.push_back("showBannerView(" + std::to_string(y) + "," + a + "," + placement + ")");
        return true;
    }
    void hide(int kind) override { calls.push_back("hide(" + std::to_string(kind) + ")"); }
    void hideBannerView() override { calls.push_back("hideBannerView()"); }
    void onResume(int kind) override { calls.push_back("onResume(" + std::to_string(kind) + ")"); }
};

class RecordingPlacementService : public PlacementService {
public:
    std::vector<std::string> calls;
    Listener* listener = nullptr;

    void setListener(Listener* l) override {
        listener = l;
        calls.push_back(std::string("setListener(") + (l ? "listener" : "null") + ")");
    }
    void initialise(const std::string& gameId, bool testMode) override {
        calls.push_back("initialise(" + gameId + "," + (testMode ? "test" : "live") + ")");
    }
    void show(const std::string& placementId) override { calls.push_back("show(" + placementId + ")"); }
};
