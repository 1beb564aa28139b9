#pragma once
#include <string>

#include "engine/platform/HostBridge.h"

namespace engine {

// The desktop's host services: the store page opens in the browser (engine::Browser, web addresses
// only); a picture is copied into the pictures folder ($XDG_PICTURES_DIR, else ~/Pictures/Coinwick/)
// under its file name, which must be a plain file name (no folders, no "..": it may come from a
// player's name); e-mail composition is not available on this host and is only logged.
class DesktopHostBridge : public HostBridge {
  public:
    // An empty folder means the default pictures folder, looked up at each save.
    explicit DesktopHostBridge(std::string picturesFolder = {});

    bool postEmail(const std::string& recipient, const std::string& subject,
                   const std::string& body) override;
    bool savePictureToPhotos(const std::string& fullPath, const std::string& fileName) override;
    bool openStorePage(const std::string& address) override;

    // The folder pictures go to, with a trailing '/'; empty when no home folder is known.
    std::string picturesFolder() const;

  private:
    std::string folder_;
};

}  // namespace engine
