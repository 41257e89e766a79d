// The program's spine around the game object: start-up, the main window, the message loop
// with one frame per idle pass, the window procedure, and the order of shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/platform.h"

class CGame;

// The one game object of the process, for code that has no other way to reach it; set while
// the application runs it. CGame itself never reads it.
extern CGame* theGame;

// Argument 1 of the command line picks the screen size: "1" 640x480, "3" 1024x768, anything
// else 800x600; without it the game object's own request (800x600) stays. args[0] is the
// program.
void ParseCommandLine(const std::vector<std::string>& args, CGame& game);

// Holds back (non-zero) or lets pass again (zero) the two Windows keys, the Super keys, while
// the window is active: through the platform, which takes those two keys alone.
void SetWindowsKeyHook(platform::Input& input, uint8_t install);

class App {
  public:
    explicit App(platform::Platform& host);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Start-up up to the message loop: the game object, the main window, the command line and
    // the application's initialisation. False when the program must end at once (the reason
    // has been reported and ExitStatus() is 1); a failed initialisation instead leaves its
    // quit message for the loop.
    bool Start(const std::vector<std::string>& args);
    // One pass of the message loop: one message handled, else one frame while active, else
    // one loader step while loading, else a wait for the next message. False once the loop
    // has ended.
    bool RunOnePass();
    // Start, the loop until it ends, and Finish. Returns the exit status.
    int Run(const std::vector<std::string>& args);
    // Ends what the loop left: a window that still exists is destroyed (so the shortcuts are
    // saved on every way out of a program that started; a failed start saves nothing), then
    // the game object is deleted.
    void Finish();

    // The window procedure: one message.
    void WindowProc(const platform::Message& message);
    // Destroys the main window; the shutdown runs on the way.
    void DestroyWindow();

    CGame* game() const { return game_.get(); }
    bool Running() const { return running_; }
    bool WindowDestroyed() const { return windowDestroyed_; }
    // 0 for an ordinary end, 1 when a failure ended the program.
    int ExitStatus() const { return exitStatus_; }

  private:
    bool CreateMainWindow();
    void InitApplication(const std::string& commandLine);
    void DispatchGuarded(const platform::Message& message);
    void OnClose();
    void OnActivateApp(bool active);
    void OnTerminateRequest();
    void OnWindowDestroy();
    void StopFrameTimer();
    // Ends the program with exit status 1 once the loop takes the quit message.
    void QuitWithFailure();
    void Report(const std::string& reason) const;

    platform::Platform& host_;
    std::unique_ptr<CGame> game_;
    uint32_t frameTimerId_ = 0;
    bool running_ = false;
    bool windowDestroyed_ = false;
    // The initialisation succeeded: from then on the end goes through the shutdown.
    bool initialised_ = false;
    bool failed_ = false;
    int exitStatus_ = 0;
};
