#include "ui/widgets/art/WidgetArt.h"

#include "engine/scene/Sprite.h"

using namespace engine;

std::shared_ptr<Sprite> WidgetArt::pictureOrEmpty(const std::string& file) {
    auto sprite = Sprite::create(file);
    return sprite ? sprite : Sprite::create();
}

void WidgetArt::scaleToHeight(Node& node, float height) {
    const float own = node.getContentSize().height;
    if (own > 0)
        node.setScale(height / own);
}

void WidgetArt::scaleToWidth(Node& node, float width) {
    const float own = node.getContentSize().width;
    if (own > 0)
        node.setScale(width / own);
}

void WidgetArt::scaleToSize(Node& node, const Size& size) {
    const Size own = node.getContentSize();
    if (own.width > 0)
        node.setScaleX(size.width / own.width);
    if (own.height > 0)
        node.setScaleY(size.height / own.height);
}

std::shared_ptr<Sprite> WidgetArt::panelSheet(const Size& size) {
    auto sheet = Sprite::create(kPanelSheet);
    if (!sheet) {
        sheet = Sprite::create();
        sheet->setContentSize(size);
    }
    sheet->setAnchorPoint(Vec2::zero());
    scaleToSize(*sheet, size);
    return sheet;
}
