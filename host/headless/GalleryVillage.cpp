// The "village" gallery page: the village's plots, summary panel, details list and a cheque
// (games/village/SVGallery), which the village picture test and benchmark build too.
#include "games/village/SVGallery.h"
#include "host/headless/Gallery.h"

namespace {

const GalleryPage page(SVGallery::kName,
                       [](const engine::Size& window) { return SVGallery::createScene(window); });

}  // namespace
