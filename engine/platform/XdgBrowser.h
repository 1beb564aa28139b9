#pragma once
#include <string>

#include "engine/platform/Browser.h"

namespace engine {

// Opens addresses with the desktop's opener ("xdg-open"), started directly with the address as its
// one argument: no shell ever sees the address. The opener is not waited for unless asked (tests
// wait, so that its work is done when openUrl returns).
class XdgBrowser : public Browser {
  public:
    explicit XdgBrowser(std::string program = "xdg-open", bool waitForExit = false);

  protected:
    bool launch(const std::string& url) override;

  private:
    std::string program_;
    bool wait_;
};

}  // namespace engine
