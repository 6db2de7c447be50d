/*
 * Simulates an ad service with two placements that load on the stage's clock and play as videos in
 * its full-screen slot. Starting the service loads both; a finished load marks its placement
 * ready, and show uses that ad up and begins loading the next. What the listener hears goes
 * through tell, which queues it on the stage, so no callback runs inside the call that caused it.
 * The stage's tasks hold a bare pointer to this service, which is why they are withdrawn when it
 * restarts or is destroyed.
 */
#include "ads/LocalPlacementService.h"

#include "engine/Log.h"

#include <cctype>

namespace {
// "1234567" passes; "123456" and "12a4567" do not. The cast matters because isdigit is undefined
// for negative char values.
bool sevenDigits(const std::string& id) {
    if (id.size() != 7) return false;
    for (char c : id)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
} // namespace

LocalPlacementService::LocalPlacementService(std::shared_ptr<LocalAdStage> stage)
    : stage_(std::move(stage)) {}

LocalPlacementService::~LocalPlacementService() {
    // Waiting tasks and a showing ad's callbacks capture this, so both must go before the object
    // does.
    stage_->forget(this);
    stage_->drop(this);
}

template <class F> void LocalPlacementService::tell(F fn) {
    // The listener is looked up when the task runs, not when it is queued: one set in between gets
    // the event, and a component destroyed in between is skipped.
    stage_->after(this, 0, [this, fn] {
        if (Listener* l = listener_.get()) fn(*l);
    });
}

void LocalPlacementService::setListener(Listener* listener) {
    listener_.set(listener);
}

void LocalPlacementService::initialise(const std::string& gameId, bool testMode) {
    // Clearing comes first: done after the tell below, it would throw away the new error message
    // as well.
    stage_->forget(this);
    stage_->drop(this);
    testMode_ = testMode;
    placements_ = {{"rewardedVideo"}, {"video"}};
    initialised_ = sevenDigits(gameId);
    if (!initialised_) {
        tell([](Listener& l) { l.onServiceError("the game identifier is malformed"); });
        return;
    }
    for (Placement& p : placements_)
        load(p);
}

LocalPlacementService::Placement* LocalPlacementService::find(const std::string& id) {
    for (Placement& p : placements_)
        if (p.id == id) return &p;
    return nullptr;
}

void LocalPlacementService::load(Placement& p) {
    // One load at a time, and none while an ad is waiting to be shown.
    if (p.loading || p.ready) return;
    p.loading = true;
    const int generation = ++p.generation;
    // The task keeps the id rather than a reference to the placement, since initialise replaces
    // the whole vector.
    const std::string id = p.id;
    stage_->after(this, stage_->config().loadSeconds, [this, id, generation] {
        Placement* q = find(id);
        if (!q || q->generation != generation) return;
        q->loading = false;
        // A failed load leaves both flags false, so load accepts the placement again.
        if (stage_->config().offline) {
            tell([id](Listener& l) { l.onServiceError("no ad for " + id + ": offline"); });
            return;
        }
        q->ready = true;
        tell([id](Listener& l) { l.onPlacementReady(id); });
    });
}

void LocalPlacementService::show(const std::string& placementId) {
    Placement* p = find(placementId);
    if (!p) {
        tell([placementId](Listener& l) { l.onServiceError("no placement named " + placementId); });
        return;
    }
    // A refusal because another ad is showing keeps the ready ad for a later show.
    if (!p->ready || !stage_->canPresent()) {
        tell([placementId](Listener& l) { l.onAdFinished(placementId, Result::Failed); });
        return;
    }
    LocalAdStage::FullScreen f;
    f.kind = LocalAdStage::FullScreen::Kind::Video;
    f.owner = this;
    f.source = "placement " + placementId;
    f.tag = testMode_ ? "TEST AD" : "AD";
    f.title = "PITCHLIFE";
    f.body = "Name a footballer, sign for a club, and play your way up four leagues.";
    f.countdown = "Ends in ";
    f.endText = "Thanks for watching";
    f.closeEarly = "Skip";
    f.length = stage_->config().videoSeconds;
    // Closing after the video has run its length gives Finished, any earlier close Skipped.
    f.onClose = [this, placementId](bool ranToEnd) {
        tell([placementId, ranToEnd](Listener& l) {
            l.onAdFinished(placementId, ranToEnd ? Result::Finished : Result::Skipped);
        });
    };
    stage_->present(std::move(f));
    // Must be cleared before load, which returns at once for a ready placement.
    p->ready = false;
    tell([placementId](Listener& l) { l.onAdStarted(placementId); });
    load(*p);
}

std::vector<std::string> LocalPlacementService::readyPlacements() const {
    std::vector<std::string> out;
    for (const Placement& p : placements_)
        if (p.ready) out.push_back(p.id);
    return out;
}
