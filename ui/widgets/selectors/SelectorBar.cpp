/*
 * Puts a bar picture in a row and returns its box with a tap zone over each end; a 600 by 80 bar
 * gets zones at x 0 to 60 and 540 to 600.
 */
#include "ui/widgets/selectors/SelectorBar.h"

#include "core/NodeTools.h"
#include "engine/scene/Sprite.h"

using namespace engine;

SelectorBar SelectorBar::add(Node& row, const std::string& file, const Size& size, int z) {
    auto bar = NodeTools::pictureOrEmpty(file);
    // A picture without area cannot be scaled, so it takes the wanted size directly.
    if (bar->getContentSize().width > 0 && bar->getContentSize().height > 0)
        NodeTools::stretchTo(*bar, size.width, size.height);
    else
        bar->setContentSize(size);
    bar->setPosition(0.5f * size.width, 0);
    row.addChild(bar, z);
    const Rect box = bar->getBoundingBox();
    const float bw = box.size.width, bh = box.size.height;
    SelectorBar made;
    made.size = box.size;
    made.rightZone = Rect(0.9f * bw, -0.5f * bh, 0.1f * bw, bh);
    made.leftZone = Rect(0, -0.5f * bh, 0.1f * bw, bh);
    return made;
}
