#pragma once
#include <functional>
#include <vector>

#include "engine/base/Application.h"
#include "shell/ScreenPictures.h"
#include "shell/ScreenRow.h"

// The app's start-up: installs the screen table the host gives it (shell/ includes no screen; the rows
// carry every builder, the splash's "Welcome!", the sign-in's "Unlock" and the lost-connection screen's
// too), makes the data manager with the shell's busy layer and bank-wait pop-up, installs the shell's
// switches, lets the host link what it holds above the shell (the achievement queue) and runs the
// splash as the first scene, frames every 1/60 s. Going to the background stops the frames; coming
// back starts them; sound is left alone both ways.
class AppDelegate : public engine::Application {
  public:
    // What the host links above the shell, put in once the data manager stands (may be empty).
    using LinkedParts = std::function<void()>;
    // Installs `screens` as the screen table, once for the process (none: the table is left as it is).
    explicit AppDelegate(std::vector<ScreenRow> screens = {}, LinkedParts linkParts = {});

    // Everything of the start-up but the first screen: the headless host runs another one instead.
    bool prepare();
    // Hands the data manager the shell's busy layer and the bank-wait pop-up (start-up and the test
    // fixtures; idempotent).
    static void installBusyIndicators();
    // What the start-up decodes on the workers and keeps (the busy indicators', the loading bar's,
    // the splash's), and what the frame of a section's screen shows of the family (the avatar button,
    // its ring and alerts), decoded with each screen's own list.
    static ScreenPictures startupPictures();
    static ScreenPictures sectionPictures();
    // Keeps the start-up's pictures but the splash's and the navigation sheet for good once they are
    // decoded: the busy indicators may show on any frame, so a switch that drops what nobody shows
    // must not leave them to be decoded again on the engine thread. The navigation sheet, which the
    // frame of every screen but the games' draws from, is listed with each framed screen's row
    // instead, so it is decoded on the workers before such a switch and goes while a game shows.
    static void keepStartupPictures();

  protected:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    LinkedParts linkParts_;
    bool prepared_ = false;
};
