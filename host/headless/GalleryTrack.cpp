// The "track" gallery page: a still of the runner's track (pages/DashTrackGallery), which the
// track frame benchmark builds on too.
#include "host/headless/Gallery.h"
#include "host/headless/pages/DashTrackGallery.h"

namespace {

const GalleryPage page(DashTrackGallery::kName,
                       [](const engine::Size& window) { return DashTrackGallery::createScene(window); });

}  // namespace
