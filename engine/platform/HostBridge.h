#pragma once
#include <memory>
#include <string>

namespace engine {

// The services the host around the app offers and the app cannot perform itself: composing an
// e-mail with its recipient, subject and body filled in, storing a picture the app has just written
// in the user's photo collection, and opening the app's page in the store. Nothing is reported back:
// callers carry on whatever the host did.
//
// There is no bridge until a host installs one (the desktop host installs a DesktopHostBridge);
// tests install a RecordingHostBridge. Engine thread only.
class HostBridge {
  public:
    virtual ~HostBridge() = default;

    // True when the host took the request.
    virtual bool postEmail(const std::string& recipient, const std::string& subject,
                           const std::string& body) = 0;
    virtual bool savePictureToPhotos(const std::string& fullPath, const std::string& fileName) = 0;
    virtual bool openStorePage(const std::string& address) = 0;

    // The installed bridge; null when none is.
    static std::shared_ptr<HostBridge> shared();
    // Replaces the bridge and returns the previous one; nullptr removes it.
    static std::shared_ptr<HostBridge> install(std::shared_ptr<HostBridge> bridge);
};

}  // namespace engine
