#pragma once
#include <string>

// What the game asks of the device: where its files live, the browser, frame rate and
// orientation. The window program and the runner set the data directory before any scene.
class Platform {
public:
    // The persistent data directory, without a trailing slash. Taken from the override
    // (--data-dir), then PITCHLIFE_DATA_DIR, then SDL_GetPrefPath.
    static const std::string& dataDir();
    static void setDataDir(const std::string& dir);

    // Asks the system browser to open the address; answers whether the request was made.
    // Only http and https addresses are passed on.
    static bool openURL(const std::string& url);
    static const std::string& lastOpenedURL();

    static void setTargetFrameRate(int fps);
    static int targetFrameRate();
    static void setPortrait(bool portrait);
    static bool portrait();
};
