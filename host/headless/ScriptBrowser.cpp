/*
 * Prints the address and flushes, so a piped reader gets it promptly.
 */
#include "host/headless/ScriptBrowser.h"

#include <cstdio>

bool ScriptBrowser::launch(const std::string& url) {
    std::printf("Browser: %s\n", url.c_str());
    std::fflush(stdout);
    return true;
}
