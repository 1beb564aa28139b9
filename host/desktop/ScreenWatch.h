#pragma once
#include <string>

// Tells, one log line per screen, when the window's screen has come in and settled, so someone driving
// the window from outside (a person's script under a virtual display) can wait on it: "Screen: TITLE"
// once a new running scene is no longer in a transition and the data manager has had nothing queued or
// running for a few frames in a row. Fed once a frame with what the host sees.
class ScreenWatch {
  public:
    // Frames in a row a new screen must stay settled before it is told.
    static constexpr int kSettledFrames = 6;

    // `scene` names the running scene (only compared), `switching` is true while a transition or a
    // switch is under way, `busy` while the data manager has work; returns the line to log, else "".
    std::string frame(const void* scene, bool switching, bool busy, const std::string& title);

  private:
    const void* told_ = nullptr;
    const void* seen_ = nullptr;
    int settled_ = 0;
};
