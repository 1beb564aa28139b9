// The "kit" gallery page: the game kit together (games/kit/KitGallery), which the kit frame
// benchmark draws too.
#include "games/kit/KitGallery.h"
#include "host/headless/Gallery.h"

namespace {

const GalleryPage page(KitGallery::kName,
                       [](const engine::Size& window) { return KitGallery::createScene(window); });

}  // namespace
