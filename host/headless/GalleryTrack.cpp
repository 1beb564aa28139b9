// The "track" gallery page: a still of the runner's track (games/dash/DashTrackGallery), which the
// track frame benchmark builds on too.
#include "games/dash/DashTrackGallery.h"
#include "host/headless/Gallery.h"

namespace {

const GalleryPage page(DashTrackGallery::kName,
                       [](const engine::Size& window) { return DashTrackGallery::createScene(window); });

}  // namespace
