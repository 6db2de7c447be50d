#pragma once
#include "engine/GameObject.h"

#include <string>

// Starts the second ad service when its scene starts; it listens to nothing.
class InitializeAdsScript : public ComponentOf<InitializeAdsScript> {
public:
    void start() override;

private:
    std::string gameId;
    bool testMode = true;
};
