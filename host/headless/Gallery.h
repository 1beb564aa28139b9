#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"

namespace engine {
class Scene;
}

// Pages of widgets to look at before screens use them: `coinwick_headless --gallery NAME` runs the
// page's scene. Each page file registers itself with a static GalleryPage, so a new page needs no
// edit anywhere else.
class Gallery {
  public:
    using PageBuilder = std::function<std::shared_ptr<engine::Scene>(const engine::Size& window)>;

    static void addPage(const std::string& name, PageBuilder builder);
    // Null for a name no page has.
    static std::shared_ptr<engine::Scene> makePage(const std::string& name, const engine::Size& window);
    static std::vector<std::string> pageNames();
    // makePage for the host: an unknown name is reported on stderr with the names there are.
    static std::shared_ptr<engine::Scene> openPage(const std::string& name, const engine::Size& window);
    // A white caption of the pages' font centred at (x, y).
    static void caption(engine::Scene& scene, const std::string& text, float x, float y, float size);
};

// Registers a page at start-up: static const GalleryPage page("buttons", buildButtonsPage);
struct GalleryPage {
    GalleryPage(const std::string& name, Gallery::PageBuilder builder) {
        Gallery::addPage(name, std::move(builder));
    }
};
