// The "bank stop" gallery page: the runner's bank stop with its deposit panel coming in
// (pages/DashStopGallery), which the bank stop's frame benchmark builds on too.
#include "host/headless/Gallery.h"
#include "host/headless/pages/DashStopGallery.h"

namespace {

const GalleryPage page(DashStopGallery::kBankName,
                       [](const engine::Size& window) { return DashStopGallery::createBankScene(window); });

}  // namespace
