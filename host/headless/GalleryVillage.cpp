// The "village" gallery page: the village's plots, summary panel, details list and a cheque
// (pages/SVGallery), which the village picture test and benchmark build too.
#include "host/headless/Gallery.h"
#include "host/headless/pages/SVGallery.h"

namespace {

const GalleryPage page(SVGallery::kName,
                       [](const engine::Size& window) { return SVGallery::createScene(window); });

}  // namespace
