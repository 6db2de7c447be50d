#pragma once
#include "engine/GameObject.h"

// What the controller and the screens need of the saver: write the career, read it back.
// The save layer implements it; one shared instance, SaverBase::sl().
class SaverBase : public Component {
public:
    static SaverBase* sl() { return SharedInstance<SaverBase>::get(); }
    void awake() override { SharedInstance<SaverBase>::claim(this); }

    virtual void SaveGame() = 0;
    // Hands a found career to Game::loadGame; false when there is none to load.
    virtual bool LoadGame() = 0;
};
