#include "ui/widgets/art/WidgetArt.h"

#include "core/NodeTools.h"
#include "engine/scene/Sprite.h"

using namespace engine;

std::shared_ptr<Sprite> WidgetArt::panelSheet(const Size& size) {
    // Missing, the sheet is an empty sprite of the size.
    auto sheet = NodeTools::pictureOrEmpty(kPanelSheet);
    sheet->setAnchorPoint(Vec2::zero());
    NodeTools::stretchTo(*sheet, size.width, size.height);
    return sheet;
}
