#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "host/desktop/DesktopInput.h"
#include "host/headless/ScriptReader.h"

// Plays a read script against the running app on the engine clock: one fixed step a frame, with the
// monotonic clock reading engine time while it runs. Touches and keys go in as the window's mouse and
// keyboard events through the desktop host's input. The service answers in wall time, so a frame
// taken while the data manager has work also gives its worker a moment, and the time-out of an
// `until-*` runs down only while no request is in flight (a wall-clock cap ends a wait that never
// settles).
class ScriptRunner {
  public:
    // `shot(name)` writes the frame just drawn as `name` and says whether it was written. The app lays
    // out in `design`, shown in a window of `window` pixels (WindowFit), where the script's points are.
    ScriptRunner(const engine::Size& design, const engine::Size& window, float frameSeconds,
                 std::function<bool(const std::string&)> shot);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs every command in turn; false at the first one unmet, with `failure()` saying why.
    bool run(const std::vector<ScriptCommand>& commands);
    // One line naming the script's line, what failed and what was on screen.
    const std::string& failure() const { return failure_; }

    // The longest a single `until-*` may take in wall time beyond its own time-out.
    static constexpr double kWallCapSeconds = 120.0;

  private:
    bool step(const ScriptCommand& cmd);
    void frame();
    void frames(double seconds);
    // Frames until `met()`, at most `timeout` seconds of engine time counted while no request is in flight.
    template <class Pred>
    bool until(Pred met, double timeout);
    void mouse(unsigned type, double x, double y);
    void key(int sym);
    // A person's tap: pressed a moment, then a moment before the next move.
    void tap(double x, double y);
    void awaitAnswers();
    // Press, rest `rest` seconds, move in even steps over `seconds`, release.
    void touchPath(double x1, double y1, double x2, double y2, double seconds, double rest);
    bool fail(const ScriptCommand& cmd, const std::string& what);

    engine::Size design_;
    engine::Size window_;
    float dt_;
    double now_;
    DesktopInput input_;
    std::function<bool(const std::string&)> shot_;
    std::string failure_;
};
