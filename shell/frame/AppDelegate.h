#pragma once
#include <functional>

#include "engine/base/Application.h"
#include "shell/ScreenPictures.h"

// The app's start-up: makes the data manager with the shell's busy layer and bank-wait pop-up,
// installs the shell's switches and the achievement queue, registers the splash ("Welcome!"), the
// sign-in screen ("Unlock") and a placeholder for every screen of the table, lets the host put in
// the screens it links (shell/ includes no screen) and runs the splash as the first scene, frames
// every 1/60 s. Going to the background stops the frames; coming back starts them; sound is left
// alone both ways.
class AppDelegate : public engine::Application {
  public:
    // Puts the screens the host links into the table's rows (may be empty).
    using ScreenRegistration = std::function<void()>;
    explicit AppDelegate(ScreenRegistration registerScreens = {});

    // Everything of the start-up but the first screen: the headless host runs another one instead.
    bool prepare();
    // Registers a placeholder for every title of the screen table and "Welcome!", and the
    // lost-connection screen; real screens registered later replace theirs.
    static void registerPlaceholders();
    // Hands the data manager the shell's busy layer and the bank-wait pop-up (start-up and the test
    // fixtures; idempotent).
    static void installBusyIndicators();
    // What the start-up decodes on the workers and keeps (the busy indicators', the loading bar's,
    // the splash's), and what the frame of a section's screen shows of the family (the avatar button,
    // its ring and alerts), decoded with each screen's own list.
    static ScreenPictures startupPictures();
    static ScreenPictures sectionPictures();
    // Keeps the start-up's pictures but the splash's for good once they are decoded: the busy
    // indicators may show on any frame and the frame of every screen draws from the navigation sheet,
    // so a switch that drops what nobody shows must not leave them to be decoded again on the engine
    // thread.
    static void keepStartupPictures();

  protected:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    ScreenRegistration registerScreens_;
    bool prepared_ = false;
};
