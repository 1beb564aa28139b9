#pragma once
#include <functional>
#include <string>

// How request records report progress to the data manager without depending on it: the manager
// installs its load bar and busy-text operations here when it is created; without a manager the calls
// do nothing. Safe from any thread.
class RequestProgress {
  public:
    // One task of the load bar is done (DataManager::completeLoadBarTask).
    static void completeLoadBarTask();
    // The text the busy indicator shows (DataManager::setThinkerText).
    static void setThinkerText(const std::string& text);

    struct Sink {
        std::function<void()> completeLoadBarTask;
        std::function<void(const std::string&)> setThinkerText;
    };
    static void install(Sink sink);
};
