#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class SVSite;
class SVVillage;
class SVDetails;

// A page of the village pieces for headless screenshots, the picture test and the frame benchmark:
// ten built plots at their play-screen places, the summary panel, the details list and a cheque
// for a "Junior Bank" over them.
class SVGallery {
  public:
    static constexpr const char* kName = "village";
    static constexpr const char* kVillageName = "Pig Town";

    // The kinds of the ten plots, plot 0 first.
    static const std::vector<std::string>& kinds();

    struct Village {
        std::vector<SVSite*> sites;  // plot order; owned by the node they were added to
        SVVillage* panel = nullptr;
    };
    // Builds the catalogue, then adds the plots (the road plot hidden, as the road strip draws it)
    // and the summary panel to `parent` for a window of the given size.
    static Village addVillage(engine::Node& parent, const engine::Size& window);
    static std::shared_ptr<SVDetails> addDetails(engine::Node& parent, const engine::Size& window,
                                                 const std::vector<SVSite*>& sites);

    // The whole page (the director's window size is set to it); without the cheque when asked.
    static std::shared_ptr<engine::Scene> createScene(const engine::Size& window, bool withCheque = true);
};
