#pragma once
#include <memory>
#include <string>

namespace engine {

// Opens an address in the device's web browser. Only http and https addresses are opened; anything
// else (other schemes, white space or control characters, no host) is refused and logged.
//
// The process-wide browser is an XdgBrowser; tests install a RecordingBrowser.
class Browser {
  public:
    virtual ~Browser() = default;

    // True when the address was handed to the browser.
    bool openUrl(const std::string& url);

    // Whether an address may be opened: "http://" or "https://" (any case) with a host, and no
    // white space or control characters anywhere.
    static bool isOpenableUrl(const std::string& url);

    static std::shared_ptr<Browser> shared();
    static std::shared_ptr<Browser> install(std::shared_ptr<Browser> browser);

  protected:
    // Called only with addresses that passed isOpenableUrl.
    virtual bool launch(const std::string& url) = 0;
};

}  // namespace engine
