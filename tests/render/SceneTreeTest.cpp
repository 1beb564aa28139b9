// The tests' text view of a scene: what it lists of a tree (shown nodes, their kinds, names, window
// boxes in whole points and texts), what it leaves out (hidden subtrees, particles, skipped names), and
// the diff a failed comparison prints.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"
#include "support/SceneTree.h"

namespace {

class SceneTreeTest : public ::testing::Test {
  protected:
    testkit::FrameDriver driver;
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
};

TEST_F(SceneTreeTest, TheDumpListsWhatIsShownWithWholeBoxes) {
    auto panel = engine::Node::create();
    panel->setName("panel");
    panel->setContentSize({100.4f, 50.6f});
    panel->setPosition(10.49f, 20.5f);
    scene->addChild(panel);
    auto layer = engine::ColorLayer::create(engine::Color4B(1, 2, 3, 255), 20, 10);
    layer->setPosition(-10.f, -20.4f);  // a box left of and under its parent's origin
    panel->addChild(layer);
    auto hidden = engine::Node::create();
    hidden->setName("closedMenu");
    hidden->setVisible(false);
    hidden->addChild(engine::Node::create());
    panel->addChild(hidden);
    auto clock = engine::Label::createWithTTF("12:01", "Archer-Semibold.otf", 12);
    ASSERT_TRUE(clock);
    clock->setName("clock");
    panel->addChild(clock);
    panel->addChild(engine::ParticleSystem::create(10));

    const std::string dump = testkit::dumpTree(*panel, {.skipNames = {"clock"}});
    const std::string clockBox = [&] {
        const engine::Rect b = testkit::windowBox(*clock);
        return "[" + std::to_string(std::lround(b.getMinX())) + "," +
               std::to_string(std::lround(b.getMinY())) + " " + std::to_string(std::lround(b.size.width)) +
               "x" + std::to_string(std::lround(b.size.height)) + "]";
    }();
    EXPECT_EQ(dump,
              "engine::Node \"panel\" [10,21 100x51]\n"
              "  engine::ColorLayer \"\" [0,0 20x10]\n"
              "  engine::Label \"clock\" " +
                  clockBox + " ...\n");

    // With hidden nodes asked for, the closed menu and its child are listed and marked.
    const std::string all = testkit::dumpTree(*panel, {.hidden = true});
    EXPECT_NE(all.find("  engine::Node \"closedMenu\" [10,21 0x0] hidden\n    engine::Node \"\""),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("\"12:01\""), std::string::npos) << all;
}

TEST_F(SceneTreeTest, TheFindersReadTheTreeByNameAndKind) {
    auto outer = engine::Node::create();
    outer->setName("outer");
    scene->addChild(outer);
    auto inner = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 255), 5, 5);
    inner->setName("outer");  // the same name on a deeper node of another kind
    outer->addChild(inner);
    auto second = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 255), 5, 5);
    outer->addChild(second);

    EXPECT_EQ(testkit::findNamed(*scene, "outer"), outer.get());
    EXPECT_EQ(testkit::findNamed<engine::ColorLayer>(*scene, "outer"), inner.get());
    EXPECT_EQ(testkit::findNamed(*scene, "none"), nullptr);
    EXPECT_EQ(testkit::findAll<engine::ColorLayer>(scene.get()),
              (std::vector<engine::ColorLayer*>{inner.get(), second.get()}));
    // Of two shown layers, the outer one; once it is hidden, the other.
    inner->addChild(engine::ColorLayer::create(engine::Color4B(0, 0, 0, 255), 1, 1));
    EXPECT_EQ(testkit::shownOutermost<engine::ColorLayer>(scene.get()), inner.get());
    inner->setVisible(false);
    EXPECT_EQ(testkit::shownOutermost<engine::ColorLayer>(scene.get()), second.get());
}

TEST_F(SceneTreeTest, TheDiffShowsTheChangedLinesInTheirPlace) {
    const struct {
        const char* what;
        std::string expected, actual, diff;
    } cases[] = {
        {"equal", "a\nb\n", "a\nb\n", ""},
        {"changed", "a\nb\nc\n", "a\nB\nc\n", "  a\n- b\n+ B\n  c\n"},
        {"added at the end", "a\n", "a\nz\n", "  a\n+ z\n"},
        {"removed at the start", "x\na\n", "a\n", "- x\n  a\n"},
        {"far from the change, left out", "1\n2\n3\n4\n5\n6\n7\n8\n", "1\n2\n3\n4\n5\n6\n7\n9\n",
         "  ...\n  5\n  6\n  7\n- 8\n+ 9\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(testkit::lineDiff(c.expected, c.actual), c.diff) << c.what;
}

}  // namespace
