#pragma once
#include <functional>
#include <vector>

#include "engine/base/Application.h"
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

  protected:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    LinkedParts linkParts_;
    bool prepared_ = false;
};
