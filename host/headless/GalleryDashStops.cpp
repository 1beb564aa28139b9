// The "bank stop" gallery page: the runner's bank stop with its deposit panel coming in
// (games/dash/DashStopGallery), which the bank stop's frame benchmark builds on too.
#include "games/dash/DashStopGallery.h"
#include "host/headless/Gallery.h"

namespace {

const GalleryPage page(DashStopGallery::kBankName,
                       [](const engine::Size& window) { return DashStopGallery::createBankScene(window); });

}  // namespace
