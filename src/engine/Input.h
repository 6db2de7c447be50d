#pragma once
#include "engine/Math.h"

#include <string>
#include <vector>

// What the device reported during one frame, in reference pixels.
struct InputEvent {
    // Back: Escape on the desktop, the phone's back button. FocusGained / FocusLost: the app
    // came to the front or went behind another.
    enum Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Text,
        Backspace,
        Enter,
        Back,
        FocusGained,
        FocusLost
    } kind;
    Vec2 pos;
    std::string text;
};

// The primary pointer as the game sees it this frame.
class Input {
public:
    static bool pointerDown() { return s().down; } // went down this frame
    static bool pointerUp() { return s().up; }     // went up this frame
    static bool pointerHeld() { return s().held; }
    static Vec2 pointerPosition() { return s().pos; } // reference pixels
    // The press this frame (or the press being held) started on the UI, not on the world.
    static bool pointerOverUI() { return s().overUI; }
    // An input field has the focus: the backend should show the keyboard / take text.
    static bool wantsText() { return s().wantsText; }

    struct State {
        bool down = false, up = false, held = false, overUI = false, wantsText = false;
        Vec2 pos;
    };
    static State& s() {
        static State st;
        return st;
    }
};
