// The "kit" gallery page: the game kit together (pages/KitGallery), which the kit frame
// benchmark draws too.
#include "host/headless/Gallery.h"
#include "host/headless/pages/KitGallery.h"

namespace {

const GalleryPage page(KitGallery::kName,
                       [](const engine::Size& window) { return KitGallery::createScene(window); });

}  // namespace
