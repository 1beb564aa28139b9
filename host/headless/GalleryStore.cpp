// The "store-panel" gallery page: the clothing store with a hat, a coat and an accessory tried on and
// its purchase panel opening, which the headless host cannot reach by touch.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/closet/ClosetStoreScene.h"
#include "games/kit/ClosetStoreItem.h"
#include "games/kit/ClosetStoreScroller.h"
#include "host/headless/Gallery.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

namespace {

std::shared_ptr<engine::Scene> buildStorePanelPage(const engine::Size& window) {
    engine::Director::getInstance()->setWinSize(window);
    auto scene = ClosetStoreScene::scene();
    if (!scene || scene->getChildren().empty())
        return scene;
    auto* store = dynamic_cast<ClosetStoreScene*>(scene->getChildren().front().get());
    if (!store)
        return scene;
    if (auto* points = store->getPointsLabel())
        points->setSnoutlyPoints(500);
    for (const char* rack : {"hats", "coats", "accs"}) {
        auto* scroller = store->getRack(rack);
        if (scroller && !scroller->getItemsOnRack().empty())
            scroller->getItemsOnRack().front()->itemActivated({});
    }
    store->menuBuyCallback(nullptr);
    return scene;
}

const GalleryPage page("store-panel", buildStorePanelPage);

}  // namespace
