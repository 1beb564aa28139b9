#pragma once
#include <string>

#include "engine/platform/Browser.h"

// The browser of a scripted walk: nobody sits at this machine's desktop to read a page, so an address
// the app opens is written as one line ("Browser: URL") on standard output for the script's driver to
// check, and no browser is started.
class ScriptBrowser : public engine::Browser {
  protected:
    bool launch(const std::string& url) override;
};
