// The "selectors" gallery page: the sliding avatar row with badges, the paged avatar row, the page
// selector of week days, the icon grid with a choice marked and the games wheel settling on its
// first game (the default 60 frames outlast its 0.75 s opening turn).
#include <memory>
#include <string>
#include <vector>

#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "host/headless/Gallery.h"
#include "ui/widgets/pickers/SpinnerSelectorWheel.h"
#include "ui/widgets/selectors/GenericPagingSelector.h"
#include "ui/widgets/selectors/GenericSelector.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"
#include "ui/widgets/selectors/PageSelector.h"

using namespace engine;

namespace {

// Fills one entry of the avatar row. The number picks the picture, so 2 gives Avatar2.png, and the
// image kind marks that name as a sprite frame and not a file of its own. The sheet with the
// avatars therefore has to be in the cache.
GenericSelectorData avatar(const std::string& caption, const std::string& kind, int frame) {
    GenericSelectorData d;
    d.imageName = "Avatar" + std::to_string(frame) + ".png";
    d.caption = caption;
    d.kind = kind;
    d.imageKind = GenericSelectorData::kSpriteFrame;
    return d;
}

std::shared_ptr<Scene> buildSelectorsPage(const Size& win) {
    auto scene = Scene::create("Gallery: selectors");
    const float W = win.width, H = win.height;
    const float small = 0.015f * H;
    // The width from UITools, kept apart from W because the two can differ; below it sets the size
    // of the paged avatars, while positions use the window.
    const float B = UITools::getScaleScreen().width;
    auto& frames = SpriteFrameCache::getInstance();
    // Loaded before the selectors are created, since they refer to avatars and choices by frame
    // name.
    frames.addSpriteFramesWithFile("Avatar.plist");
    frames.addSpriteFramesWithFile("CW_SpendChoiceSS.plist");
    scene->addChild(ColorLayer::create(Color4B(0, 144, 170, 255), W, H), -1);
    Gallery::caption(*scene, "Selectors", 0.5f * W, 0.975f * H, 0.03f * H);

    // The home screen's row: the parent, two children with badges, "New Player".
    auto row = GenericSelector::create({avatar("Mom", "Parent", 0), avatar("Ann", "Player", 1),
                                        avatar("Ben", "Player", 2), avatar("New Player", "New Player", 3)});
    if (row) {
        row->setPosition(0, 0.85f * H);
        // Badges are assigned by player name, so the text must match a caption given above. Ann
        // gets both kinds of badge and Ben only the alert, which shows the two together and one
        // alone.
        row->setAlertByPlayerName("Ann", true);
        row->setMissedByPlayerName("Ann", true);
        row->setAlertByPlayerName("Ben", true);
        scene->addChild(row);
    }
    Gallery::caption(*scene, "GenericSelector (badges on Ann and Ben)", 0.5f * W, 0.745f * H, small);

    std::vector<GenericPageSelectorData> pages;
    // Uses Avatar4.png to Avatar7.png, captioned Pic 1 to Pic 4. The picture number is i + 4,
    // after the four that the row above takes, so no avatar appears twice on the page.
    for (int i = 0; i < 4; ++i)
        pages.push_back(
            {"Avatar" + std::to_string(4 + i) + ".png", nullptr, "Pic " + std::to_string(i + 1), 1, {}});
    if (auto paging = GenericPagingSelector::create({0.13f * B, 0.13f * B}, pages)) {
        paging->setPosition(0, 0.65f * H);
        scene->addChild(paging);
    }
    Gallery::caption(*scene, "GenericPagingSelector", 0.5f * W, 0.58f * H, small);

    // The names are shown as given and start with Tuesday; the selector receives plain texts, not
    // dates.
    if (auto days = PageSelector::create(
            {"Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Monday"}, nullptr)) {
        days->setPosition(0, 0.54f * H);
        scene->addChild(days);
    }
    Gallery::caption(*scene, "PageSelector", 0.5f * W, 0.5f * H, small);

    // The grid is a design box wide; shown at half size with one choice marked.
    const std::vector<LIData> choices{
        {"Toys", "SpendChoice_Toys.png", 0},       {"Games", "SpendChoice_Games.png", 0},
        {"Treats", "SpendChoice_Treats.png", 0},   {"Food", "SpendChoice_Food.png", 0},
        {"Clothes", "SpendChoice_Clothes.png", 0}, {"Sports", "SpendChoice_Sports.png", 0},
        {"Hobbies", "SpendChoice_Hobbies.png", 0}};
    if (auto grid = LabeledIconSelector::createWithSpriteFrames(choices, 3)) {
        grid->setScale(0.5f);
        // Placed near the left edge and kept to half size, which leaves the right side of the
        // lower strip for the wheel.
        grid->setPosition(0.02f * W, 0.08f * H);
        // The choice is named by its text, so it must be spelt as in the list above.
        grid->setSelectedItem("Treats");
        scene->addChild(grid);
    }
    Gallery::caption(*scene, "LabeledIconSelector", 0.27f * W, 0.05f * H, small);

    if (auto wheel =
            SpinnerSelectorWheel::create(0.2f * W, {"Candy Factory", "Dig", "Memory", "Village", "Dash"})) {
        // The wheel turns by itself after it is added, so a capture before 0.75 s shows it on the
        // way and not at rest on Candy Factory.
        wheel->setPosition(0.76f * W, 0.27f * H);
        scene->addChild(wheel);
    }
    Gallery::caption(*scene, "SpinnerSelectorWheel", 0.76f * W, 0.05f * H, small);
    return scene;
}

// The sheets are loaded inside the builder, so registering the page at start-up does not touch the
// frame cache.
const GalleryPage page("selectors", buildSelectorsPage);

}  // namespace
