#pragma once
#include <functional>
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
    // Only http and https addresses are passed on, and the pages the game ships with its
    // assets, named by their file name alone ("privacy.html").
    static bool openURL(const std::string& url);
    static bool isOwnPage(const std::string& url);
    // The web build opens addresses itself (its own pages in the same tab, with a way back).
    static void setURLOpener(std::function<bool(const std::string& url)> fn);
    static const std::string& lastOpenedURL();
    // Headless runs switch the browser off: the address is recorded, nothing is started.
    static void setBrowserEnabled(bool on);

    // The size of the screen in device pixels; the reference size until the window reports it.
    static void setScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    // Called after a file in the data directory was replaced as a whole (the save, the prefs).
    // The web build copies the directory to the browser's storage from here; on a device the
    // flush to disk already made it last.
    static void onFileReplaced(std::function<void(const std::string& path)> fn);
    static void fileReplaced(const std::string& path);

    static void setTargetFrameRate(int fps);
    static int targetFrameRate();
    static void setPortrait(bool portrait);
    static bool portrait();

    // A portrait window of `wantW` x `wantH` (9:16), shrunk, keeping its shape, to fit a
    // display's usable area of usableW x usableH less the frame the window system draws
    // around it. Never below a quarter of the wanted size.
    struct Size {
        int w = 0, h = 0;
    };
    static Size fitWindow(int wantW, int wantH, int usableW, int usableH, int frameW = 0, int frameH = 0);
};
