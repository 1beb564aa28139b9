#pragma once
#include <map>
#include <mutex>
#include <string>

#include "engine/platform/SecureStore.h"

namespace engine {

// The credential store on this machine: one file, "credentials", mode 0600, in its own folder, mode 0700
// (both tightened when found looser). Every change rewrites the file atomically: a temporary file in the
// same folder is written and synced, then renamed over the old one, so an interrupted write leaves the
// previous contents whole. Values are never logged; a damaged file is reported without its contents.
class FileSecureStore : public SecureStore {
  public:
    explicit FileSecureStore(std::string folder);

    std::string get(const std::string& name) override;
    bool set(const std::string& name, const std::string& value) override;
    bool remove(const std::string& name) override;

    const std::string& folder() const { return folder_; }
    std::string filePath() const { return folder_ + "credentials"; }

  protected:
    // The last step of a write: puts the synced temporary file in place of the store file.
    virtual bool replaceFile(const std::string& tempPath, const std::string& finalPath);

  private:
    bool ensureFolderLocked();
    void loadLocked();
    bool writeLocked(const std::map<std::string, std::string>& entries);

    std::mutex mutex_;
    std::string folder_;  // with a trailing '/'
    bool loaded_ = false;
    std::map<std::string, std::string> entries_;
};

}  // namespace engine
