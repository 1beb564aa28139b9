// The "buttons" gallery page: every button kind of the family, a locked texture button, a shelf, the
// contact and message buttons and, shrunk into the bottom of the window, the rate prompt.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "host/headless/Gallery.h"
#include "ui/widgets/bank/ColorBubbleButton.h"
#include "ui/widgets/buttons/AchievementScroller.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/buttons/RepeaterButton.h"
#include "ui/widgets/buttons/SingleTouchButton.h"
#include "ui/widgets/buttons/TextureButton.h"
#include "ui/widgets/host/ContactButton.h"
#include "ui/widgets/host/DroidRateReminder.h"
#include "ui/widgets/host/ZovozIdoveButton.h"

using namespace engine;

namespace {

// Lays the page out from top to bottom in fractions of the window, with y growing upwards, so it
// keeps its arrangement at any window size. Widths and x use W, heights and y use H; a square has
// to take both sides from the same one.
std::shared_ptr<Scene> buildButtonsPage(const Size& win) {
    auto scene = Scene::create("Gallery: buttons");
    const float W = win.width, H = win.height;
    // Height of the captions under the widgets: 15 in a window 1000 high, against 30 for the page
    // title.
    const float small = 0.015f * H;
    auto& frames = SpriteFrameCache::getInstance();
    // Both sheets go into the shared frame cache before any button is made, because the buttons
    // further down name their pictures by sprite frame.
    frames.addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");
    frames.addSpriteFramesWithFile("GoalsSpriteSheet.plist");
    // Order -1 puts the background behind the widgets, which are added at the default order, while
    // captions go in at 5 and stay in front.
    scene->addChild(ColorLayer::create(Color4B(0, 144, 170, 255), W, H), -1);
    Gallery::caption(*scene, "Buttons", 0.5f * W, 0.965f * H, 0.03f * H);

    // Text buttons: plain, darkened, with a decal.
    const char* texts[] = {"Approve", "Deny", "Done"};
    const Color3B colors[] = {{0, 120, 70}, {224, 32, 39}, {246, 146, 30}};
    for (int i = 0; i < 3; ++i) {
        auto b = GenericButton::create(texts[i], colors[i], nullptr);
        b->setButtonSize({0.28f * W, 0.055f * H});
        // The steps of 0.33 W are wider than the buttons' 0.28 W, which leaves a gap of 0.05 W
        // between neighbours. The positions come to 0.17, 0.5 and 0.83 of the width.
        b->setPosition((0.17f + 0.33f * i) * W, 0.9f * H);
        if (i == 1)
            b->setDarken(true);
        if (i == 2)
            b->setDecal("GreenCheckMark.png");
        scene->addChild(b);
    }
    Gallery::caption(*scene, "GenericButton (plain, darkened, decal)", 0.5f * W, 0.86f * H, small);

    // Picture buttons.
    const float rowY = 0.78f * H, side = 0.16f * W;
    auto labeled = LabeledButton::createWithSpriteFrame("Home", "HomeButtonUnselected.png",
                                                        "HomeButtonSelected.png", nullptr);
    labeled->setButtonSize({side, 1.2f * side});
    labeled->setPosition(0.11f * W, rowY);
    scene->addChild(labeled);
    auto plate =
        ColorLabeledButton::create("Save", "GreenCheckMark.png", "AlertIcon.png", {139, 197, 65}, nullptr);
    plate->setButtonSize({side, 1.2f * side});
    plate->setPosition(0.3f * W, rowY);
    scene->addChild(plate);
    auto area = DoubleAreaButton::create("WhiteXMark.png", "WhiteXMarkSelected.png", nullptr);
    area->setButtonSize({0.06f * W, 0.06f * W});
    // The touch area is three times the picture in each direction, 0.18 W against 0.06 W, so
    // presses well outside the small cross can be tried. Both sizes are taken from W to stay
    // square.
    area->setTouchAreaSize({0.18f * W, 0.18f * W});
    area->setPosition(0.5f * W, rowY);
    scene->addChild(area);
    auto single = SingleTouchButton::createWithSpriteFrame("GamesButtonUnselected.png",
                                                           "GamesButtonSelected.png", nullptr);
    single->setButtonSize({side, side});
    single->setPosition(0.69f * W, rowY);
    scene->addChild(single);
    auto repeater =
        RepeaterButton::createWithSpriteFrame("BankButtonUnselected.png", "BankButtonSelected.png", nullptr);
    repeater->setButtonSize({side, side});
    repeater->setPosition(0.88f * W, rowY);
    scene->addChild(repeater);
    const char* names[] = {"Labeled", "ColorLabeled", "DoubleArea", "SingleTouch", "Repeater"};
    // The same x fractions as the five buttons above, in the same order; a button that is moved
    // needs its entry here changed too.
    const float xs[] = {0.11f, 0.3f, 0.5f, 0.69f, 0.88f};
    for (int i = 0; i < 5; ++i)
        Gallery::caption(*scene, names[i], xs[i] * W, (i % 2 ? 0.695f : 0.71f) * H, small);

    // Texture buttons, open and locked; the contact and message buttons.
    const float row2 = 0.63f * H;
    auto open = TextureButton::create("SelectorBubbleFull.png", nullptr);
    // Scales by the wanted height over the picture's own, so the result is 0.08 H high whatever
    // the artwork's size. In a window 1000 high, a picture 200 high gets 80 / 200 = 0.4. The
    // picture must have loaded with a height above zero for the division.
    open->setScale(0.08f * H / open->getContentSize().height);
    open->setPosition(0.12f * W, row2);
    scene->addChild(open);
    auto locked = TextureButton::create("SelectorBubbleFull.png", nullptr);
    locked->setScale(0.08f * H / locked->getContentSize().height);
    // The same picture as the button before it, so that the two side by side differ only in the
    // lock.
    locked->lockButton(true);
    locked->setPosition(0.32f * W, row2);
    scene->addChild(locked);
    auto message = ZovozIdoveButton::create({0.1f * W, 0.06f * H}, nullptr);
    // The glow is 1.25 times the button in both directions (0.125 to 0.1 and 0.075 to 0.06), so it
    // shows as an even rim in proportion.
    message->addGlowEffect(Color3B::white(), {0.125f * W, 0.075f * H});
    message->setPosition(0.6f * W, row2);
    scene->addChild(message);
    auto contact =
        ContactButton::create({0.14f * W, 0.02f * H}, "Archer-Semibold.otf", Color3B::white(), "Help");
    contact->setPosition(0.85f * W, row2);
    scene->addChild(contact);
    Gallery::caption(*scene, "Texture", 0.12f * W, 0.58f * H, small);
    Gallery::caption(*scene, "Texture, locked", 0.32f * W, 0.58f * H, small);
    Gallery::caption(*scene, "ZovozIdove", 0.6f * W, 0.58f * H, small);
    Gallery::caption(*scene, "Contact", 0.85f * W, 0.58f * H, small);

    // Legend rows.
    const PigPieItem items[] = {{"Food", {"Lunch"}, 60.f, {47, 111, 208}},
                                {"Toys", {"Lego"}, 40.f, {236, 111, 176}}};
    const char* bubbles[] = {"Blue", "Pink"};
    // The amounts agree with the shares in the items above: 60 and 40 out of a hundred are $6.00
    // and $4.00 of $10.00. They are separate texts, so change them together.
    const char* amounts[] = {"$6.00", "$4.00"};
    for (int i = 0; i < 2; ++i) {
        auto row = ColorBubbleButton::create(bubbles[i], items[i], amounts[i], nullptr);
        row->setButtonSize({0.5f * W, 0.028f * H});
        // Rows go downwards from 0.545 H to 0.51 H. The step of 0.035 H exceeds the row height of
        // 0.028 H and leaves 0.007 H between them.
        row->setPosition(0.12f * W, (0.545f - 0.035f * i) * H);
        scene->addChild(row);
    }
    Gallery::caption(*scene, "ColorBubbleButton", 0.82f * W, 0.53f * H, small);
    Gallery::caption(*scene, "AchievementScroller", 0.5f * W, 0.235f * H, small);

    // A shelf with a locked trophy among open ones.
    std::vector<std::shared_ptr<TextureButton>> trophies;
    for (const char* file :
         {"GreenCheckMark.png", "SelectorBubbleFull.png", "AlertIcon.png", "AvatarBorderRing.png"})
        trophies.push_back(TextureButton::create(file, nullptr));
    // Index 2 is AlertIcon.png. It is locked before the list is handed over, so the shelf is built
    // with the trophy already in that state.
    trophies[2]->lockButton(true);
    auto shelf = AchievementScroller::create("TrophyCaseTopShelf.png", "Trophies", trophies);
    shelf->setPosition(0.5f * W, 0.36f * H);
    scene->addChild(shelf);

    // The rate prompt covers the window; shown here shrunk into the bottom strip.
    auto frame = Node::create();
    const float scale = 0.24f;
    frame->setScale(scale);
    // Scaling shrinks the frame's contents towards its origin, so a prompt as wide as the window
    // becomes 0.24 W wide. Starting at 0.5 W * 0.76 = 0.38 W it ends at 0.62 W, which centres it.
    // The formula holds for other scales too.
    frame->setPosition(0.5f * W * (1 - scale), 0.005f * H);
    // Without a prompt the frame stays empty and the rest of the page is still shown.
    if (auto prompt = DroidRateReminder::create())
        frame->addChild(prompt);
    // Order 10 draws the prompt above the captions, which are at 5.
    scene->addChild(frame, 10);
    Gallery::caption(*scene, "DroidRateReminder", 0.2f * W, 0.12f * H, small);
    return scene;
}

// Constructing this object before main is what registers the page. It has internal linkage, so
// other page files can call theirs by the same name.
const GalleryPage page("buttons", buildButtonsPage);

}  // namespace
