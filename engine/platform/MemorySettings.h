#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/Settings.h"

namespace engine {

// A settings store held in memory only: the base of the SQLite store and of the recording fake, and the
// fallback when no database can be opened at all. Values are kept as text: a bool as "true"/"false", an
// int in decimal, so a value written as one kind reads sensibly as another.
class MemorySettings : public Settings {
  public:
    bool getBool(const std::string& key, bool defaultValue = false) override;
    int getInt(const std::string& key, int defaultValue = 0) override;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool contains(const std::string& key) override;
    void remove(const std::string& key) override;
    bool flush() override { return true; }

    // Every stored value as text, by key.
    std::map<std::string, std::string> values() const;

  protected:
    // Called before every read, without mutex_ held (a store whose load is still due retries it here).
    virtual void beforeRead() {}
    // Called with mutex_ held after each change; an empty value means the key was removed.
    virtual void changed(const std::string& key, const std::optional<std::string>& value);
    void put(const std::string& key, std::optional<std::string> value);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
