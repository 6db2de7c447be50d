#pragma once
#include "ads/LocalAdStage.h"
#include "ads/PlacementService.h"

#include <memory>
#include <string>
#include <vector>

// The second ad service of the desktop build: two placements, "rewardedVideo" and "video",
// each loaded after the stage's load time once the service is started and again after every
// show, and played full-screen in the overlay.
class LocalPlacementService : public PlacementService {
public:
    explicit LocalPlacementService(std::shared_ptr<LocalAdStage> stage);
    ~LocalPlacementService() override;

    void setListener(Listener* listener) override;
    void initialise(const std::string& gameId, bool testMode) override;
    void show(const std::string& placementId) override;

    // For the runner's state.
    std::vector<std::string> readyPlacements() const;

private:
    struct Placement {
        std::string id;
        bool ready = false;
        bool loading = false;
        int generation = 0;
    };
    Placement* find(const std::string& id);
    void load(Placement& p);
    template <class F> void tell(F fn);

    std::shared_ptr<LocalAdStage> stage_;
    HeldListener<Listener> listener_;
    std::vector<Placement> placements_;
    bool initialised_ = false, testMode_ = false;
};
