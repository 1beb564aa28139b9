/*
 * Forwards tip calls to one registration shared by the whole process; an empty callback means null
 * or no action.
 */
#include "shell/TipHost.h"

#include "engine/scene/Node.h"

namespace {
TipHost::Registration& registration() {
    static TipHost::Registration r;
    return r;
}
}  // namespace

// Replaces both callbacks together, so a later call drops the earlier pair.
void TipHost::install(Registration r) {
    registration() = std::move(r);
}

std::shared_ptr<engine::Node> TipHost::getNode() {
    return registration().node ? registration().node() : nullptr;
}

void TipHost::clearShownTips(const std::string& sceneName) {
    if (registration().clearShownTips)
        registration().clearShownTips(sceneName);
}
