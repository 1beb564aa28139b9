/*
 * Logs each launch and lets the given function go uncalled.
 */
#include "host/headless/GalleryWorkerLauncher.h"

#include "engine/base/Log.h"

void GalleryWorkerLauncher::launch(std::function<void()>) {
    engine::log("Gallery: a queued data action is not sent");
}
