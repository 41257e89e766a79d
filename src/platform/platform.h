// The platform: everything the game reaches outside itself, behind one object that the game
// is handed at construction. Two backends: SDL (a real window, input and audio) and headless
// (an in-memory frame, injected input, a fake clock and silent recording audio), whose test
// controls are in platform/headless_host.h.
#pragma once

#include <memory>
#include <string>

namespace platform {

// The facilities the platform hands out; a caller includes the header of each one it uses, so
// that a change to one facility rebuilds only its users.
class AudioDevice;
class Clock;
class Display;
class EventQueue;
class FileSystem;
class Font;
class Input;
class KeyValueStore;
class Net;
class Random;

enum class PixelLayout { k565, k555, kBgr565 };

struct PlatformOptions {
    bool headless = false;
    bool windowed = false;                   // a window instead of full screen (development)
    bool audio = true;                       // false: no audio device (the game runs silent)
    PixelLayout layout = PixelLayout::k565;  // headless only: the layout the display reports
    std::string dataRoot = ".";              // the data tree; the working directory by default
    std::string storePath;                   // the key-value store file; "" = in memory
    std::string fontPath;                    // "" = FindDisplayFontPath()
    bool reportReady = false;                // print the readiness lines on standard output
    bool reportFrames = false;               // print the count of frames shown once a second
    bool socketNet = false;  // headless only: real sockets, not the in-memory network
};

// Reads the platform options from the environment:
//   KESTROVIA_HEADLESS=1    the headless backend
//   KESTROVIA_WINDOWED=1    a window instead of full screen
//   KESTROVIA_NO_AUDIO=1    no audio device
//   KESTROVIA_DATA=<dir>    the data tree (default: the working directory)
//   KESTROVIA_CONFIG_DIR=<dir>  where the key-value store lives
//   KESTROVIA_FONT=<file>   the display font
//   KESTROVIA_READY=1       print a readiness line on standard output (see ReportReady)
//   KESTROVIA_FRAME_COUNT=1 print "kestrovia: frames <count> at <ms>" on standard error once
//                           a second (and at the end) while frames are shown (SDL only)
PlatformOptions OptionsFromEnvironment();

class Platform {
  public:
    virtual ~Platform() = default;

    virtual Clock& clock() = 0;
    virtual EventQueue& events() = 0;
    virtual Display& display() = 0;
    virtual Input& input() = 0;
    virtual AudioDevice& audio() = 0;
    virtual Net& net() = 0;
    virtual FileSystem& files() = 0;
    virtual KeyValueStore& store() = 0;
    // The game's random numbers (fixed seed until the program seeds it).
    virtual Random& random() = 0;
    // The display face at a 16-pixel cell; null when no font could be loaded.
    virtual const Font* displayFont() = 0;

    // A blocking message box (standard error when there is no screen).
    virtual void ShowMessageBox(const std::string& caption, const std::string& text) = 0;
    // Diagnostics for developers: standard error.
    virtual void DebugOutput(const std::string& text) = 0;
    // Tells a script that drives the program that it reached a state it can wait for, such as
    // "main-menu": when the options ask for it, one line "kestrovia: ready <state> pid <pid>"
    // on standard output, flushed at once.
    virtual void ReportReady(const std::string& state) = 0;
};

// Null when SDL cannot start video (the reason goes to standard error).
std::unique_ptr<Platform> CreateSdlPlatform(const PlatformOptions& options);
std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options);

}  // namespace platform
