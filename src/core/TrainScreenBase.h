#pragma once
#include "engine/Screen.h"

// The training screen as the ad handler reaches it: one shared instance, TrainScreenBase::ui().
class TrainScreenBase : public Screen {
public:
    static TrainScreenBase* ui() { return SharedInstance<TrainScreenBase>::get(); }
    void awake() override {
        Screen::awake();
        SharedInstance<TrainScreenBase>::claim(this);
    }

    // Trains the skill last chosen; withAds doubles the gain.
    virtual void confirmTrain(bool withAds) = 0;
};
