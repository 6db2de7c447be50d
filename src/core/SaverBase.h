#pragma once
#include "engine/GameObject.h"

#include <string>

class Game;
struct GameSave;

// What the controller and the screens need of the saver: write the career, read it back, and
// what the player must be told when either could not be done. The save layer implements it;
// one shared instance, SaverBase::sl().
class SaverBase : public Component {
public:
    static SaverBase* sl() { return SharedInstance<SaverBase>::get(); }
    void awake() override { SharedInstance<SaverBase>::claim(this); }

    // Writes the career. A save that fails is told to the player at once; the next one tries
    // again, and the previous save stays whole meanwhile.
    virtual void SaveGame(const GameSave& career) = 0;
    // Hands a found career to into.loadGame; false when there is none to load.
    virtual bool LoadGame(Game& into) = 0;

    // What the last LoadGame found.
    enum class Found {
        Nothing,    // no save: a new career
        Career,     // loaded
        Damaged,    // not a career (kept aside as a damaged copy): a new career
        Unreadable, // there, but the system would not let us read it: left alone, try again
        Newer,      // written by a newer version: left alone, and nothing is saved over it
    };
    struct LoadReport {
        Found found = Found::Nothing;
        // For the player, where the new career or the retry screen says it; empty when there is
        // nothing to tell.
        std::string message;
    };
    const LoadReport& lastLoad() const { return lastLoad_; }
    // Empty while saves go through; else what the player was told about the last save.
    const std::string& saveProblem() const { return saveProblem_; }

protected:
    LoadReport lastLoad_;
    std::string saveProblem_;
};
