#pragma once
#include <memory>
#include <string>

namespace engine {

// The key-value settings store: bool, int and text values by key, each read with a default for when the
// key is absent. Writes are visible to later reads at once; flush() makes them durable, so a crash never
// loses a flushed value. Every implementation is safe to call from several threads at once.
//
//   auto settings = engine::Settings::shared();
//   settings->setString("_cw_login_", text);
//   settings->flush();
//
// The process-wide store is a SqliteSettings in Files::shared()->writablePath(); tests install a store on
// a temporary folder (testkit::TestEnvironment does that) or a RecordingSettings.
class Settings {
  public:
    virtual ~Settings() = default;

    virtual bool getBool(const std::string& key, bool defaultValue = false) = 0;
    virtual int getInt(const std::string& key, int defaultValue = 0) = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue = {}) = 0;

    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    // Whether a value is stored under the key.
    virtual bool contains(const std::string& key) = 0;
    virtual void remove(const std::string& key) = 0;

    // Makes every write so far durable; false when the store could not be written.
    virtual bool flush() = 0;
    // Flushes, then removes from the disk every old copy of values overwritten or removed before (journal
    // pages, freed space), so a secret moved elsewhere leaves nothing behind. False when it could not.
    virtual bool purgeOldCopies() { return flush(); }

    // The process-wide store, opened on first use.
    static std::shared_ptr<Settings> shared();
    // Replaces the process-wide store and returns the previous one; nullptr restores the default.
    static std::shared_ptr<Settings> install(std::shared_ptr<Settings> store);
};

}  // namespace engine
