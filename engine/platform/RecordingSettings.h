#pragma once
#include <string>
#include <vector>

#include "engine/platform/MemorySettings.h"

namespace engine {

// A settings store for tests: keeps values in memory and records every write and flush in order, as
// lines "set <key>=<value>", "remove <key>" and "flush".
class RecordingSettings : public MemorySettings {
  public:
    bool flush() override;

    std::vector<std::string> events() const;
    int flushCount() const;
    void clearEvents();

  protected:
    void changed(const std::string& key, const std::optional<std::string>& value) override;

  private:
    std::vector<std::string> events_;  // guarded by mutex_
    int flushes_ = 0;
};

}  // namespace engine
