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
// Hands the loop to the browser. Once the storage has loaded, `start` runs once, then a frame
// of no time builds the first screen (laid out, text measured), then its texts are made, each in
// tasks of its own, and then `frame` runs at the target frame rate, the first one drawing that
// screen.
void run(Engine& engine, SdlRenderer& draw, std::function<void()> start, std::function<void()> frame);
// Runs `step` in a task of its own, after the browser has had its turn: a long start in a few
// short tasks keeps a phone's page answering.
void later(std::function<void()> step);
// The sound device opens at the page's first touch, click or key (the browser lets a page play
// nothing before one), so the start does not wait for it.
void openAudioOnFirstGesture();
// An input field took or lost the focus: the page focuses or blurs its text area.
void showKeyboard(bool on);
// A frame reached the canvas (the first one takes the loading note away).
void framePresented();
} // namespace WebPage
