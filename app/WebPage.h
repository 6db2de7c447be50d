#pragma once
// The web build's side of the window program: the browser's own loop, the save's folder kept
// in IndexedDB, the phone's keyboard through the page's text area (app/web/index.html) and a
// small hook that the page (and its test) reads the running game by.
#include <functional>

class Engine;
class SdlRenderer;

namespace WebPage {
// Before SDL starts: keys come only from the canvas, and the data directory is mounted on the
// browser's storage, whose loading starts here.
void prepare();
// Hands the loop to the browser. Once the storage has loaded, `start` runs once, then `frame`
// at the target frame rate. Never returns.
void run(Engine& engine, SdlRenderer& draw, std::function<void()> start, std::function<void()> frame);
// An input field took or lost the focus: the page focuses or blurs its text area.
void showKeyboard(bool on);
// A frame reached the canvas (the first one takes the loading note away).
void framePresented();
} // namespace WebPage
