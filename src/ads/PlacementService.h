#pragma once
#include <memory>
#include <string>

// What the game asks of the second ad service, which serves ads by placement, and what it
// hears back. A phone build puts the real service behind it; the desktop build has the local
// one (LocalPlacementService). Main thread only, like AdSdk.
class PlacementService {
public:
    enum class Result { Failed, Skipped, Finished };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onPlacementReady(const std::string& placementId) = 0;
        virtual void onAdStarted(const std::string& placementId) = 0;
        virtual void onAdFinished(const std::string& placementId, Result result) = 0;
        virtual void onServiceError(const std::string& message) = 0;
    };

    virtual ~PlacementService() = default;

    virtual void setListener(Listener* listener) = 0;
    virtual void initialise(const std::string& gameId, bool testMode) = 0;
    virtual void show(const std::string& placementId) = 0;

    // The service the game talks to. Until one is installed, one that never has an ad.
    static PlacementService& get();
    static std::unique_ptr<PlacementService> install(std::unique_ptr<PlacementService> service);
};
