/*
 * Runs the ads' shared clock: services queue callbacks with a delay, and each tick runs the ones
 * that have come due. Beside the queue sits a single slot for a full-screen ad, filled by present
 * and emptied by closeShowing, drop or overlayGone. Only closeShowing reports the end to the ad's
 * onClose; the other two empty the slot silently. Queued tasks and the showing ad both carry an
 * owner pointer, so a service can withdraw its own without touching another's.
 */
#include "ads/LocalAdStage.h"

#include "ads/AdOverlay.h"

#include <algorithm>

namespace {
LocalAdStage*& running() {
    static LocalAdStage* s = nullptr;
    return s;
}
} // namespace

LocalAdStage::LocalAdStage(Config config) : config_(config) {}

LocalAdStage::~LocalAdStage() {
    // A stage that has already been replaced as the current one must not clear its successor.
    if (running() == this) running() = nullptr;
}

LocalAdStage* LocalAdStage::current() {
    return running();
}

void LocalAdStage::makeCurrent(LocalAdStage* stage) {
    running() = stage;
}

void LocalAdStage::after(const void* owner, float seconds, std::function<void()> fn) {
    // A negative delay counts as zero. seq_ records the order of asking, which settles ties
    // between equal due times.
    tasks_.push_back({now_ + std::max(0.0f, seconds), seq_++, owner, std::move(fn)});
}

void LocalAdStage::forget(const void* owner) {
    tasks_.erase(
        std::remove_if(tasks_.begin(), tasks_.end(), [owner](const Task& t) { return t.owner == owner; }),
        tasks_.end());
}

void LocalAdStage::tick(float dt) {
    now_ += dt;
    if (showing_ && showing_->kind == FullScreen::Kind::Video && !ended_) {
        left_ = std::max(0.0f, left_ - dt);
        if (left_ <= 0) {
            // Set before onEnd, so the end is reported once although the ad stays in the slot
            // until it is closed.
            ended_ = true;
            if (showing_->onEnd) showing_->onEnd();
        }
    }
    // Due tasks leave the queue before the first one runs, because a task may call after(), which
    // would invalidate iterators into tasks_. The small tolerance lets a task run in the tick that
    // reaches its time despite float rounding.
    std::vector<Task> due;
    auto split = std::stable_partition(tasks_.begin(), tasks_.end(),
                                       [this](const Task& t) { return t.at > now_ + 1e-5f; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(tasks_.end()));
    tasks_.erase(split, tasks_.end());
    // Due time decides first, then the order of asking: a task due at 2.0 runs before one due at
    // 2.1 that was queued earlier.
    std::sort(due.begin(), due.end(),
              [](const Task& a, const Task& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
    for (auto& t : due)
        t.fn();
}

bool LocalAdStage::overlayPresent() const {
    return AdOverlay::current() != nullptr;
}

bool LocalAdStage::canPresent() const {
    return !showing_ && overlayPresent();
}

bool LocalAdStage::present(FullScreen show) {
    if (!canPresent()) return false;
    left_ = show.kind == FullScreen::Kind::Video ? std::max(0.0f, show.length) : 0;
    // An interstitial counts as ended from the start, so tick leaves it alone and onClose receives
    // true.
    ended_ = show.kind != FullScreen::Kind::Video;
    showing_ = std::move(show);
    return true;
}

void LocalAdStage::closeShowing() {
    if (!showing_) return;
    // The slot is emptied before onClose runs, so that the callback finds it free and can present
    // another ad.
    FullScreen done = std::move(*showing_);
    showing_.reset();
    if (done.onClose) done.onClose(ended_);
}

void LocalAdStage::clickShowing() {
    if (showing_ && showing_->onClick) showing_->onClick();
}

void LocalAdStage::drop(const void* owner) {
    if (showing_ && showing_->owner == owner) showing_.reset();
}

void LocalAdStage::overlayGone() {
    // The banners stay the service's to show in the next scene; a full-screen ad has no way
    // left to be closed, so it ends without its events, as when the app is closed over it.
    showing_.reset();
}
