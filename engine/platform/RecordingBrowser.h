#pragma once
#include <string>
#include <vector>

#include "engine/platform/Browser.h"

namespace engine {

// A browser for tests: opens nothing and keeps the addresses it was asked to open (only those that
// passed the address check).
class RecordingBrowser : public Browser {
  public:
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

  protected:
    bool launch(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

  private:
    std::vector<std::string> opened_;
};

}  // namespace engine
