// The layout audit's checks of a text against the pictures it is drawn on: the card under most of its
// ink (whether or not the text is the card's child), and the small pictures beside a list row's text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "support/LayoutAudit.h"
#include "support/WidgetTest.h"

namespace {

using namespace engine;
using testkit::LayoutAudit;

const Size kWindow{1080, 1920};

std::shared_ptr<Sprite> picture(float w, float h, Vec2 at) {
    Image image;
    EXPECT_TRUE(image.initWithColor(int(w), int(h), Color4B(200, 150, 90, 255)));
    auto sprite = Sprite::createWithTexture(Texture::create(std::move(image)));
    EXPECT_TRUE(sprite);
    sprite->setPosition(at);
    return sprite;
}

std::shared_ptr<Label> text(const std::string& s, Vec2 at) {
    auto label = Label::createWithTTF(s, "Roboto-Bold.ttf", 40.f);
    EXPECT_TRUE(label);
    label->setPosition(at);
    return label;
}

std::vector<std::string> pastCard(Node& root) {
    std::vector<std::string> out;
    const LayoutAudit audit(root, kWindow);
    for (const auto& f : audit.faults())
        if (f.kind == LayoutAudit::Kind::PastCard)
            out.push_back(f.describe());
    return out;
}

class LayoutAuditTest : public testkit::WidgetTest {};

// A plank (400 x 100 about 540, 1000) on a post behind it, with the name a sibling drawn over both.
TEST_F(LayoutAuditTest, ATextIsWholeAndClearOfTheEdgesOfThePictureDrawnUnderMostOfIt) {
    const struct {
        const char* what;
        Vec2 at;        // the name's middle
        bool overCard;  // drawn after the plank (on it) rather than before (under it)
        bool fault;
    } cases[] = {
        {"on the plank's middle", {540, 1000}, true, false},
        {"sunk to the plank's bottom edge, onto the post", {540, 962}, true, true},
        {"past the plank's right end", {700, 1000}, true, true},
        {"the plank drawn over it instead", {540, 962}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = Node::create();
        root->addChild(picture(300, 900, {540, 960}), 0);  // the post: the name is wholly on it
        root->addChild(picture(400, 100, {540, 1000}), c.overCard ? 1 : 3);
        root->addChild(text("New Village", c.at), 2);
        scene->addChild(root);
        const auto faults = pastCard(*root);
        EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << (faults.empty() ? "" : faults[0]);
        if (c.fault && !faults.empty()) {
            EXPECT_NE(faults[0].find("(340,950 400x100)"), std::string::npos) << "the plank is the card";
        }
        root->removeFromParent();
    }
    // A backdrop as big as the window is no card.
    auto root = Node::create();
    root->addChild(picture(1080, 1920, {540, 960}), 0);
    root->addChild(text("New Village", {540, 2}), 1);
    scene->addChild(root);
    for (const auto& f : pastCard(*root)) EXPECT_EQ(f.find("on "), std::string::npos) << f;
}

// A list row: its band, its text, and an icon after the text.
TEST_F(LayoutAuditTest, AListRowsTextRunsIntoNoneOfItsIcons) {
    const struct {
        float iconX;  // the icon's middle, in the row
        bool fault;
    } cases[] = {{400, false}, {250, true}, {60, true}};  // beside, into the text's end, under its start
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iconX);
        auto list = ScrollView::create();
        ASSERT_TRUE(list);
        list->setAnchorPoint({0, 0});
        list->setContentSize({500, 300});
        list->setInnerContainerSize({500, 300});
        list->setPosition(100, 800);
        auto row = Node::create();
        row->setPosition(0, 150);
        auto band = ColorLayer::create(Color4B(0, 0, 0, 125), 500, 60);
        band->setPosition(0, -30);
        row->addChild(band, 0);
        auto days = text("M.Tu.W.Th.F", {0, 0});
        days->setAnchorPoint({0, 0.5f});
        days->setPosition(20, 0);
        row->addChild(days, 2);
        row->addChild(picture(40, 40, {c.iconX, 0}), 2);
        list->addChild(row);
        scene->addChild(list);
        const float textEnd = LayoutAudit::inkBox(*days).getMaxX() - 100;
        ASSERT_GT(textEnd, 220.f);
        ASSERT_LT(textEnd, 380.f);
        const auto faults = pastCard(*list);
        EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << (faults.empty() ? "" : faults[0]);
        list->removeFromParent();
    }
}

}  // namespace

namespace {

// A control of the size given, at a window point, in a menu of its own: a plain menu item.
std::shared_ptr<engine::Menu> control(Size size, Vec2 at, const std::string& name = "") {
    auto item = engine::MenuItem::create([](Node*) {});
    item->setContentSize(size);
    item->setPosition(0, 0);
    if (!name.empty())
        item->setName(name);
    auto menu = engine::Menu::create({item});
    menu->setPosition(at);
    return menu;
}

std::vector<std::string> faultsOf(Node& root, LayoutAudit::Kind kind) {
    std::vector<std::string> out;
    const LayoutAudit audit(root, kWindow);
    for (const auto& f : audit.faults())
        if (f.kind == kind)
            out.push_back(f.describe());
    return out;
}

// A tree to build and whether the audit must find one fault of the kind in it.
struct AuditCase {
    const char* what;
    LayoutAudit::Kind kind;
    std::function<void(Node& root)> build;
    bool fault;
};

// Builds each case under a root of its own on the screen and expects exactly the fault it names.
template <size_t N>
void expectEachCase(Node& screen, const AuditCase (&cases)[N]) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = Node::create();
        c.build(*root);
        screen.addChild(root);
        const auto found = faultsOf(*root, c.kind);
        EXPECT_EQ(found.size(), c.fault ? 1u : 0u) << (found.empty() ? "" : found[0]);
        root->removeFromParent();
    }
}

// What a person meets beside the glyphs and the cards: a word drawn outside the area that takes the
// press, a text cut short with room beside it, and two controls of one kind stacked.
TEST_F(LayoutAuditTest, PressAreasCutTextsAndStackedControls) {
    const AuditCase cases[] = {
        {"a word on its control", LayoutAudit::Kind::PressMissesWord,
         [](Node& root) {
             auto menu = control({300, 100}, {540, 960});
             menu->getChildren()[0]->addChild(text("More", {150, 50}));
             root.addChild(menu);
         },
         false},
        {"a word half above its control", LayoutAudit::Kind::PressMissesWord,
         [](Node& root) {
             auto menu = control({300, 60}, {540, 960});
             menu->getChildren()[0]->addChild(text("More", {150, 60}));
             root.addChild(menu);
         },
         true},
        {"a text cut with the card's width free beside it", LayoutAudit::Kind::CutWithRoom,
         [](Node& root) {
             root.addChild(picture(900, 100, {540, 1000}), 0);
             auto cut = text("Weekly...", {0, 1000});
             cut->setAnchorPoint({0, 0.5f});
             cut->setPosition(120, 1000);
             root.addChild(cut, 1);
         },
         true},
        {"a text cut against the amount beside it", LayoutAudit::Kind::CutWithRoom,
         [](Node& root) {
             root.addChild(picture(900, 100, {540, 1000}), 0);
             auto cut = text("Weekly...", {0, 1000});
             cut->setAnchorPoint({0, 0.5f});
             cut->setPosition(120, 1000);
             root.addChild(cut, 1);
             auto amount = text("$12.00", {0, 1000});
             amount->setAnchorPoint({0, 0.5f});
             amount->setPosition(cut->getBoundingBox().getMaxX() + 10, 1000);
             root.addChild(amount, 1);
         },
         false},
        {"two back arrows stacked", LayoutAudit::Kind::StackedControls,
         [](Node& root) {
             root.addChild(control({120, 120}, {200, 300}, "back"));
             root.addChild(control({120, 120}, {230, 320}, "back"));
         },
         true},
        {"two back arrows side by side", LayoutAudit::Kind::StackedControls,
         [](Node& root) {
             root.addChild(control({120, 120}, {200, 300}, "back"));
             root.addChild(control({120, 120}, {400, 300}, "back"));
         },
         false},
        {"a back arrow over a buy button", LayoutAudit::Kind::StackedControls,
         [](Node& root) {
             root.addChild(control({120, 120}, {200, 300}, "back"));
             root.addChild(control({120, 120}, {230, 320}, "buy"));
         },
         false},
    };
    expectEachCase(*scene, cases);
}

// A text a few points from the window's edge is cut by a phone's corners and bezel; a text given a
// height spills out of it when it wraps to more lines than the box holds.
TEST_F(LayoutAuditTest, TextsAtTheWindowsEdgeAndTextsSpillingOutOfTheirBox) {
    auto boxed = [](const std::string& s, Size box, Vec2 at) {
        auto label = Label::createWithTTF(s, "Roboto-Bold.ttf", 40.f, box, TextHAlignment::LEFT,
                                          TextVAlignment::CENTER);
        EXPECT_TRUE(label);
        label->setPosition(at);
        return label;
    };
    const AuditCase cases[] = {
        {"a text hung from the window's top edge", LayoutAudit::Kind::AtWindowEdge,
         [](Node& root) {
             // Its line's top a few points over the edge: the letters' tops just under it.
             auto lap = text("Lap 1", {540, 1924});
             lap->setAnchorPoint({0.5f, 1.f});
             root.addChild(lap);
         },
         true},
        {"a text hung a margin under the top", LayoutAudit::Kind::AtWindowEdge,
         [](Node& root) {
             auto lap = text("Lap 1", {540, 1900});
             lap->setAnchorPoint({0.5f, 1.f});
             root.addChild(lap);
         },
         false},
        {"a text two lines tall in a box one line tall", LayoutAudit::Kind::SpillsBox,
         [&](Node& root) {
             root.addChild(boxed("Tap Road to Build", {220, 60}, {540, 900}));
         },
         true},
        {"a text on one line in its box", LayoutAudit::Kind::SpillsBox,
         [&](Node& root) {
             root.addChild(boxed("Tap Road to Build", {600, 60}, {540, 900}));
         },
         false},
        {"a text wrapped in a box tall enough for its lines", LayoutAudit::Kind::SpillsBox,
         [&](Node& root) {
             root.addChild(boxed("Tap Road to Build", {220, 160}, {540, 900}));
         },
         false},
    };
    expectEachCase(*scene, cases);
}

}  // namespace
