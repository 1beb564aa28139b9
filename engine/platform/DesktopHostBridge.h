#pragma once
#include <string>

#include "engine/platform/HostBridge.h"

namespace engine {

// The desktop's host services: the store page opens in the browser (engine::Browser, web addresses
// only); a picture is copied into the pictures folder ($XDG_PICTURES_DIR, else ~/Pictures/Coinwick/)
// under its file name, which must be a plain file name (no folders, no "..": it may come from a
// player's name); an e-mail opens in the person's mail program as a mailto: address, through
// xdg-email or else xdg-open (started without a shell); without either it is only logged.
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
    // Waits for the mail opener to exit and reports its exit status (tests); off by default.
    void setWaitForMailer(bool wait) { waitForMailer_ = wait; }

  private:
    std::string folder_;
    bool waitForMailer_ = false;
};

}  // namespace engine
