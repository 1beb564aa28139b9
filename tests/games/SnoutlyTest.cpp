// The mascot figure: its outfit rules, outfit changes in place, sizing, facing and its timelines on
// the frame driver.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/Action.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/kit/Snoutly.h"
#include "games/kit/SnoutlyOutfit.h"
#include "support/LogCapture.h"
#include "tests/games/KitFixture.h"

using kittest::KitTest;

namespace {

// Runs the mascot figure through its outfit rules and its timed animations. figure() puts the
// outfit in place before it creates the figure, because the figure reads it at creation. A slot's
// value and its picture are separate things: a value can be kept while nothing is drawn. Timeline
// tests advance simulated time in pieces and sample the state in between, so each wait adds to the
// ones before it. Blink, talk and flash are found on the body by their action tags.
constexpr int kNone = -1;  // no picture in the slot

class SnoutlyTest : public KitTest {
  protected:
    // The figure joins the scene as a direct child, which the eating test relies on when it looks
    // for crumbs among the scene's children.
    std::shared_ptr<Snoutly> figure(const std::string& hat, const std::string& coat,
                                    const std::string& accessory) {
        wear(hat, coat, accessory);
        auto pig = Snoutly::create();
        EXPECT_TRUE(pig);
        if (pig) {
            pig->setPosition(270, 480);
            scene->addChild(pig);
        }
        return pig;
    }
    // An empty slot gives kNone, so a row of the table must not expect a real layer of -1: the two
    // would look the same.
    static int layerOf(const Snoutly& pig, OutfitSlot slot) {
        auto* picture = pig.getPicture(slot);
        return picture ? picture->getLocalZOrder() : kNone;
    }
    // Gives the position in the child list, or the list's size when the node is not there, so an
    // absent picture can't pass as drawn before the body.
    static size_t childIndex(const engine::Node& parent, const engine::Node* child) {
        const auto& children = parent.getChildren();
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].get() == child)
                return i;
        return children.size();
    }
};

}  // namespace

// Each row gives three slot values, the layer expected for each picture and the value the figure
// should hold afterwards. Hats sit at 6. Coats sit at 4, but the full suits PandaSuit and
// TricerapigBody at 2. Accessories are at 5, at 3 for PirateHook and at 1 for tails. Item "17"
// takes its layer from its own data, 8. The unheld "18" loses its value as well, while path-like
// values are kept but not drawn.
TEST_F(SnoutlyTest, OutfitRulesAsOneTable) {
    holdItems({heldItem("17", "8")});
    struct Case {
        std::string hat, coat, accessory;
        int hatZ, coatZ, accessoryZ;
        std::string heldHat, heldCoat, heldAccessory;
    };
    const Case cases[] = {
        {"None", "", "None", kNone, kNone, kNone, "None", "", "None"},
        {"PartyHat", "PandaSuit", "PirateHook", 6, 2, 3, "PartyHat", "PandaSuit", "PirateHook"},
        {"", "Tuxedo", "UnicornTail", kNone, 4, 1, "", "Tuxedo", "UnicornTail"},
        {"", "TricerapigBody", "CottonTail", kNone, 2, 1, "", "TricerapigBody", "CottonTail"},
        {"TopHat", "", "Spectacles", 6, kNone, 5, "TopHat", "", "Spectacles"},
        {"", "17", "", kNone, 8, kNone, "", "17", ""},
        {"", "18", "", kNone, kNone, kNone, "", "", ""},  // an item the data manager does not hold
        {"../x", "/tmp/PandaSuit", "..\\y", kNone, kNone, kNone, "../x", "/tmp/PandaSuit", "..\\y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hat + " | " + c.coat + " | " + c.accessory);
        auto pig = figure(c.hat, c.coat, c.accessory);
        ASSERT_TRUE(pig);
        EXPECT_EQ(layerOf(*pig, OutfitSlot::Hat), c.hatZ);
        EXPECT_EQ(layerOf(*pig, OutfitSlot::Coat), c.coatZ);
        EXPECT_EQ(layerOf(*pig, OutfitSlot::Accessory), c.accessoryZ);
        EXPECT_EQ(pig->getHat(), c.heldHat);
        EXPECT_EQ(pig->getCoat(), c.heldCoat);
        EXPECT_EQ(pig->getAccessory(), c.heldAccessory);
        ASSERT_TRUE(pig->getBody());
        // The body is the zero point of the layers: positive numbers draw over it and negative
        // ones under it.
        EXPECT_EQ(pig->getBody()->getLocalZOrder(), 0);
        // Every picture is a part; the body comes last.
        EXPECT_EQ(pig->getParts().back().get(), pig->getBody());
        // Takes the figure out again, so the next row does not share the scene with it.
        pig->removeFromParent();
    }
}

TEST_F(SnoutlyTest, AServiceItemIsDrawnFromItsActivePictureAndTiesGoUnderTheBody) {
    // The layer number arrives as text. "  -2x" is read as -2: leading spaces are skipped and
    // reading stops at the first character that is not a digit.
    holdItems({heldItem("17", "8", 64, 32), heldItem("21", "0"), heldItem("22", "  -2x")});
    auto pig = figure("22", "17", "21");
    ASSERT_TRUE(pig);
    auto* coat = pig->getPicture(OutfitSlot::Coat);
    ASSERT_TRUE(coat);
    ASSERT_TRUE(coat->getTexture());
    EXPECT_EQ(coat->getContentSize(), engine::Size(64, 32));
    EXPECT_EQ(coat->getTexture()->getImage().getPixel(10, 10), engine::Color4B(10, 200, 10, 255));
    EXPECT_EQ(layerOf(*pig, OutfitSlot::Hat), -2);
    // z-order 0 like the body, added first: drawn under it.
    EXPECT_EQ(layerOf(*pig, OutfitSlot::Accessory), 0);
    // Layers are equal here, so the order of the children decides what is drawn first.
    EXPECT_LT(childIndex(*pig, pig->getPicture(OutfitSlot::Accessory)), childIndex(*pig, pig->getBody()));

    // A held item whose active picture is missing keeps its value and shows nothing.
    auto bare = datakit::makeClosetItem("30", "Hat");
    // This item has a layer number but no picture, which separates "held" from "can be shown".
    bare->z_order = "7";
    holdItems({bare});
    auto second = figure("30", "", "");
    EXPECT_EQ(second->getHat(), "30");
    EXPECT_FALSE(second->getPicture(OutfitSlot::Hat));
}

TEST_F(SnoutlyTest, PathLikeValuesAreWornAsNothingAndNoFileIsLookedFor) {
    testkit::LogCapture log;
    auto pig = figure("../x", "/etc/hostname", "");
    ASSERT_TRUE(pig);
    EXPECT_FALSE(pig->getPicture(OutfitSlot::Hat));
    EXPECT_FALSE(pig->getPicture(OutfitSlot::Coat));
    pig->updateOutfit("../../secret", "/tmp/x", "sub/dir");
    // The body is the one part left, so none of the three values produced a picture.
    EXPECT_EQ(pig->getParts().size(), 1u);
    // A failed lookup logs the file name, as the NoSuchHat check below shows. That the log has
    // none of these names therefore means that no lookup took place.
    for (const char* name : {"../x", "/etc/hostname", "../../secret", "/tmp/x", "sub/dir"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(log.contains(name));
    }
    // A plain name whose picture is missing is looked for, keeps its value and shows nothing.
    pig->updateOutfit("NoSuchHat", "", "");
    EXPECT_EQ(pig->getHat(), "NoSuchHat");
    EXPECT_FALSE(pig->getPicture(OutfitSlot::Hat));
    EXPECT_TRUE(log.contains("NoSuchHat.png"));
}

// Calls the rules directly, without a figure or a data manager, which is possible because the item
// lookup is passed in as a function.
TEST(SnoutlyOutfitRules, ValuesLayersAndLayerNumbers) {
    // A lookup that finds nothing, so any value treated as an item id must come back emptied.
    auto none = [](const std::string&) { return std::shared_ptr<ClosetItemData>(); };
    struct Case {
        OutfitSlot slot;
        std::string value;
        OutfitPiece::Kind kind;
        std::string picture;
        int layer;
        std::string held;
    };
    using K = OutfitPiece::Kind;
    // The form of a value decides its path. "+12" counts as an id, is not found and loses its
    // value; "12a" counts as a picture name and becomes "12a.png". A value with a slash keeps its
    // text but yields no picture. The low suit layer depends on slot and exact name: PandaSuit is
    // 2 as a coat but 6 as a hat, and PandaSuits as a coat is 4. Pieces of kind Nothing report
    // layer 0.
    const Case cases[] = {
        {OutfitSlot::Hat, "", K::Nothing, "", 0, ""},
        {OutfitSlot::Hat, "None", K::Nothing, "", 0, "None"},
        {OutfitSlot::Hat, "none", K::BuiltIn, "none.png", 6, "none"},  // names are compared exactly
        {OutfitSlot::Hat, "PandaSuit", K::BuiltIn, "PandaSuit.png", 6, "PandaSuit"},
        {OutfitSlot::Coat, "PandaSuit", K::BuiltIn, "PandaSuit.png", 2, "PandaSuit"},
        {OutfitSlot::Coat, "PandaSuits", K::BuiltIn, "PandaSuits.png", 4, "PandaSuits"},
        {OutfitSlot::Accessory, "Skis", K::BuiltIn, "Skis.png", 3, "Skis"},
        {OutfitSlot::Accessory, "UnicornTail", K::BuiltIn, "UnicornTail.png", 1, "UnicornTail"},
        {OutfitSlot::Accessory, "UnicornBody", K::BuiltIn, "UnicornBody.png", 5, "UnicornBody"},
        {OutfitSlot::Coat, "12a", K::BuiltIn, "12a.png", 4, "12a"},
        {OutfitSlot::Coat, "+12", K::Nothing, "", 0, ""},  // an id nobody holds
        {OutfitSlot::Coat, "a/b", K::Nothing, "", 0, "a/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const OutfitPiece piece = SnoutlyOutfit::resolve(c.slot, c.value, none);
        EXPECT_EQ(piece.kind, c.kind);
        EXPECT_EQ(piece.picture, c.picture);
        EXPECT_EQ(piece.layer, c.layer);
        EXPECT_EQ(piece.value, c.held);
    }
}

TEST_F(SnoutlyTest, UpdateOutfitReplacesPicturesInPlace) {
    auto pig = figure("PartyHat", "PandaSuit", "PirateHook");
    ASSERT_TRUE(pig);
    // Only the width counts: 128 gives scale 0.5, and the height of 999 is ignored, leaving a size
    // of 128 by 128.
    pig->setPigSize({128, 999});
    EXPECT_FLOAT_EQ(pig->getBody()->getScale(), 0.5f);
    EXPECT_EQ(pig->getContentSize(), engine::Size(128, 128));
    pig->setFaceRight();
    // These raw pointers stay usable through the updates below only because a slot that stays
    // filled keeps its sprite and at most changes its texture.
    auto* hat = pig->getPicture(OutfitSlot::Hat);
    auto* coat = pig->getPicture(OutfitSlot::Coat);
    const auto hatTexture = hat->getTexture();

    // The same outfit again must leave sprite and texture alone; the hat is then found carrying
    // the keep mark as its tag.
    pig->updateOutfit("PartyHat", "PandaSuit", "PirateHook");
    EXPECT_EQ(pig->getPicture(OutfitSlot::Hat), hat);
    EXPECT_EQ(hat->getTexture(), hatTexture);
    EXPECT_EQ(hat->getTag(), Snoutly::kKeepMark);

    pig->updateOutfit("TopHat", "Tuxedo", "");
    EXPECT_EQ(pig->getPicture(OutfitSlot::Hat), hat);
    EXPECT_EQ(pig->getPicture(OutfitSlot::Coat), coat);
    EXPECT_NE(hat->getTexture(), hatTexture);
    EXPECT_EQ(coat->getLocalZOrder(), 4);  // no longer a suit
    EXPECT_FALSE(pig->getPicture(OutfitSlot::Accessory));
    EXPECT_EQ(pig->getAccessory(), "");
    // Hat, coat and body remain, since the emptied accessory also leaves the parts list.
    EXPECT_EQ(pig->getParts().size(), 3u);
    for (auto* p : {hat, coat}) {
        EXPECT_TRUE(p->isFlippedX());
        EXPECT_FLOAT_EQ(p->getScale(), 0.5f);
    }

    // The tail is a new sprite, made after sizing and turning, so it must take on the scale of 0.5
    // and the flip from the figure.
    pig->updateOutfit("TopHat", "Tuxedo", "UnicornTail");
    auto* tail = pig->getPicture(OutfitSlot::Accessory);
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(tail->getScale(), 0.5f);
    EXPECT_TRUE(tail->isFlippedX());
    EXPECT_EQ(pig->getParts().size(), 4u);
    pig->setFaceLeft();
    for (const auto& p : pig->getParts()) EXPECT_FALSE(p->isFlippedX());
    EXPECT_EQ(pig->getFacing(), "LEFT");

    // An id that is not held empties its slot and the value.
    pig->updateOutfit("TopHat", "55", "UnicornTail");
    EXPECT_FALSE(pig->getPicture(OutfitSlot::Coat));
    EXPECT_EQ(pig->getCoat(), "");
}

TEST_F(SnoutlyTest, AFigureWithoutItsBodyFrameStillSizesTurnsAndAnimates) {
    auto& cache = engine::SpriteFrameCache::getInstance();
    // The frame cache is shared by the whole process. Frames loaded by an earlier test would
    // otherwise still supply the body picture, whatever the search paths say.
    cache.removeSpriteFramesFromFile(Snoutly::kSheet);
    env.files()->setSearchPaths({env.assets()});  // the generated art is out of reach
    auto pig = figure("", "", "");
    ASSERT_TRUE(pig);
    pig->setPigSize({100, 100});
    pig->setFaceRight();
    pig->playEatCandy();
    pig->playFlash(10, 10, 10);
    pig->startTalk();
    driver.seconds(2);
    EXPECT_EQ(pig->getFacing(), "RIGHT");
    // The size comes from the requested width even when there is no body picture to measure.
    EXPECT_EQ(pig->getContentSize().width, 100.f);
    // Clears the sheet's frames once more, so that nothing cached under these search paths is left
    // for later tests.
    cache.removeSpriteFramesFromFile(Snoutly::kSheet);
}

// ---- Timelines ----

TEST_F(SnoutlyTest, TwoFlashesWithinASecondGiveOne) {
    auto pig = figure("PartyHat", "", "");
    // Amounts lose their fraction before they are added to white: -100.7 counts as -100 and gives
    // 155, -200.2 as -200 and gives 55.
    pig->playFlash(-100.7f, -200.2f, 0);
    driver.seconds(0.25);
    // This arrives halfway to the first flash's peak and must be ignored; had it taken effect,
    // blue would drop below 255 in the next check.
    pig->playFlash(0, 0, -255);
    driver.seconds(0.25);
    EXPECT_EQ(pig->getBody()->getColor(), engine::Color3B(155, 55, 255));
    EXPECT_EQ(pig->getPicture(OutfitSlot::Hat)->getColor(), engine::Color3B(155, 55, 255));
    driver.seconds(0.5);
    EXPECT_EQ(pig->getBody()->getColor(), engine::Color3B::white());
    EXPECT_FALSE(pig->getBody()->getActionByTag(Snoutly::kFlashTag));
    // The first flash has ended and its tag is gone, so the same request now works and takes blue
    // to 0.
    pig->playFlash(0, 0, -255);
    driver.seconds(0.5);
    EXPECT_EQ(pig->getBody()->getColor(), engine::Color3B(255, 255, 0));
    // Amounts far out of range flash as far as a colour goes, and a flash always ends white.
    driver.seconds(0.5);
    // Each channel is limited separately: the huge negative amount gives 0, the one that is not a
    // number leaves 255, and the huge positive one stays at 255.
    pig->playFlash(-1e9f, std::nanf(""), 1e9f);
    driver.seconds(0.5);
    EXPECT_EQ(pig->getBody()->getColor(), engine::Color3B(0, 255, 255));
    driver.seconds(0.5);
    EXPECT_EQ(pig->getBody()->getColor(), engine::Color3B::white());
}

TEST_F(SnoutlyTest, EatingStopsOnlyTheBlinkAndRestartsIt) {
    auto pig = figure("", "", "");
    auto* body = pig->getBody();
    EXPECT_TRUE(body->getActionByTag(Snoutly::kBlinkTag));
    pig->playEatCandy();
    EXPECT_EQ(audio->effectFiles(), std::vector<std::string>{"omnomnom.mp3"});
    EXPECT_FALSE(body->getActionByTag(Snoutly::kBlinkTag));
    // Two brown crumbs beside the mouth, to the left for a figure never turned.
    std::vector<engine::Node*> crumbs;
    // Crumbs are siblings of the figure, not its children, and are recognised here by their layer
    // of 10.
    for (const auto& child : scene->getChildren())
        if (child.get() != pig.get() && child->getLocalZOrder() == 10)
            crumbs.push_back(child.get());
    ASSERT_EQ(crumbs.size(), 2u);
    EXPECT_EQ(crumbs[0]->getColor(), engine::Color3B(78, 46, 40));
    EXPECT_LT(crumbs[0]->getPositionX(), pig->getPositionX());
    driver.seconds(0.6);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // the crumbs removed themselves
    // 1.05 seconds in total: the meal is over and blinking is back.
    driver.seconds(0.45);
    EXPECT_TRUE(body->getActionByTag(Snoutly::kBlinkTag));

    // Talking goes on through a meal.
    pig->startTalk();
    // Starting to talk removes the blink, so the meal that follows has only the talk action to
    // leave alone.
    EXPECT_FALSE(body->getActionByTag(Snoutly::kBlinkTag));
    pig->playEatCandy();
    driver.seconds(1.1);
    EXPECT_TRUE(body->getActionByTag(Snoutly::kTalkTag));
}

TEST_F(SnoutlyTest, TalkingRunsUntilStopTalk) {
    auto pig = figure("", "", "");
    auto* body = pig->getBody();
    pig->startTalk();
    driver.seconds(5);
    EXPECT_TRUE(body->getActionByTag(Snoutly::kTalkTag));
    EXPECT_FALSE(body->getActionByTag(Snoutly::kBlinkTag));
    pig->stopTalk();
    EXPECT_FALSE(body->getActionByTag(Snoutly::kTalkTag));
    EXPECT_TRUE(body->getActionByTag(Snoutly::kBlinkTag));
    // Exactly one action shows that the blink came back once and that no talk action lingers
    // beside it.
    EXPECT_EQ(body->getNumberOfRunningActions(), 1u);
}

TEST_F(SnoutlyTest, FlipAndShakeOfAFigureNeverSizedStayInPlace) {
    struct Case {
        bool turnRight;
        float rotation;
    };
    // The direction of the spin follows the facing: a figure never turned ends at 720 degrees, one
    // facing right at -720.
    for (const Case& c : {Case{false, 720.f}, Case{true, -720.f}}) {
        SCOPED_TRACE(c.turnRight);
        auto pig = figure("", "", "");
        if (c.turnRight)
            pig->setFaceRight();
        const engine::Vec2 start = pig->getPosition();
        pig->playFlip();
        pig->playShake();
        // The position is checked after every frame, because a jump or shake that returned to its
        // start would pass a check made only at the end. With no size set, the distances of both
        // movements come out as zero.
        for (int i = 0; i < 100; ++i) {
            driver.frame();
            ASSERT_EQ(pig->getPosition(), start);
        }
        EXPECT_NEAR(pig->getRotation(), c.rotation, 0.01);
        pig->removeFromParent();
    }
}

TEST_F(SnoutlyTest, FlipShakeHopAndRollMoveASizedFigure) {
    auto pig = figure("", "", "");
    // Height of jump and width of shake come from this size: 100 up for the flip, and a quarter,
    // 25, to each side for the shake.
    pig->setPigSize({100, 0});
    const engine::Vec2 start = pig->getPosition();
    pig->playFlip();
    driver.seconds(0.5);
    EXPECT_NEAR(pig->getPositionY(), start.y + 100, 0.01);
    // The spin starts slowly. At the top of the jump it has reached 720 * 0.125 / 0.99, about 91
    // degrees, not half of the turn.
    EXPECT_NEAR(pig->getRotation(), 720 * (0.125 / 0.99), 1.0);
    driver.seconds(1.0);
    EXPECT_NEAR(pig->getPositionY(), start.y, 0.01);

    pig->playShake();
    driver.seconds(0.2);
    EXPECT_NEAR(pig->getPositionX(), start.x + 25, 0.01);
    driver.seconds(0.2);
    EXPECT_NEAR(pig->getPositionX(), start.x - 25, 0.01);
    driver.seconds(0.4);
    // Exact equality is meant here: after 0.8 seconds the shake must leave no drift behind.
    EXPECT_EQ(pig->getPosition(), start);

    // The hop takes its height from the argument, not from the figure's size, and peaks at half
    // its duration.
    pig->playHop(1.0f, 40);
    driver.seconds(0.5);
    EXPECT_NEAR(pig->getPositionY(), start.y + 40, 0.01);
    driver.seconds(0.5);
    EXPECT_NEAR(pig->getPositionY(), start.y, 0.01);

    // The flip left the figure at 720 degrees. Starting again from 0 lets the last check measure
    // the roll's own rotation.
    pig->setRotation(0);
    pig->playRollAway(1.0f, 200);
    driver.seconds(0.5);
    EXPECT_NEAR(pig->getPositionX(), start.x + 50, 0.01);  // an ease-in of rate 2: a quarter at half time
    driver.seconds(0.5);
    EXPECT_NEAR(pig->getPositionX(), start.x + 200, 0.01);
    EXPECT_NEAR(pig->getRotation(), 720, 0.01);
}

TEST_F(SnoutlyTest, EatWithFlipWithDelayTiming) {
    auto pig = figure("", "", "");
    pig->setPigSize({100, 0});
    const float startY = pig->getPositionY();
    pig->playEatWithFlipWithDelay(0.5f);
    // Just short of the delay of 0.5 seconds: no sound yet, and the blink still runs.
    driver.seconds(0.45);
    EXPECT_TRUE(audio->effectFiles().empty());
    EXPECT_TRUE(pig->getBody()->getActionByTag(Snoutly::kBlinkTag));
    driver.seconds(0.1);
    EXPECT_EQ(audio->effectFiles(), std::vector<std::string>{"omnomnom.mp3"});
    EXPECT_FALSE(pig->getBody()->getActionByTag(Snoutly::kBlinkTag));
    driver.seconds(0.9);  // 1.45 s: the flip has not begun
    EXPECT_FLOAT_EQ(pig->getPositionY(), startY);
    driver.seconds(0.55);  // 2.0 s: half a second into the flip, at the top
    // The tolerance is wider than for the plain flip, since several delays precede this moment and
    // it need not fall exactly on a frame.
    EXPECT_NEAR(pig->getPositionY(), startY + 100, 0.5);
    driver.seconds(1.5);
    EXPECT_NEAR(pig->getRotation(), 720, 0.01);
    EXPECT_FLOAT_EQ(pig->getPositionY(), startY);
}

TEST_F(SnoutlyTest, FadesAboutFacesAndFireProofing) {
    auto pig = figure("PartyHat", "None", "");
    pig->playFadeOutDelay(0.5f, 0.5f);
    // The first argument is the delay and the second the duration, so the fade is only about to
    // begin here and is complete half a second later.
    driver.seconds(0.5);
    EXPECT_EQ(pig->getBody()->getOpacity(), 255);
    driver.seconds(0.5);
    EXPECT_EQ(pig->getBody()->getOpacity(), 0);
    EXPECT_EQ(pig->getPicture(OutfitSlot::Hat)->getOpacity(), 0);
    pig->playFadeInDelay(0, 0.25f);
    driver.seconds(0.25);
    EXPECT_EQ(pig->getPicture(OutfitSlot::Hat)->getOpacity(), 255);

    pig->playAboutFaceDelay(0.3f, true);
    driver.seconds(0.2);
    // A figure that was never turned has an empty facing, neither "LEFT" nor "RIGHT".
    EXPECT_EQ(pig->getFacing(), "");
    driver.seconds(0.2);
    EXPECT_EQ(pig->getFacing(), "RIGHT");
    pig->playAboutFaceDelay(0.1f, false);
    driver.seconds(0.2);
    EXPECT_EQ(pig->getFacing(), "LEFT");

    EXPECT_FALSE(pig->isFireProof());
    pig->setFireProof(true);
    driver.seconds(0.3);
    EXPECT_TRUE(pig->isFireProof());
    pig->getBody()->setColor(engine::Color3B(0, 0, 0));
    pig->setFireProof(false);
    driver.seconds(0.3);
    EXPECT_FALSE(pig->isFireProof());
    EXPECT_EQ(pig->getBody()->getColor(), engine::Color3B(0, 0, 0));  // switching off only clears the flag
}

TEST_F(SnoutlyTest, ThePollStepStopsWhenReadyAndClearsAnError) {
    auto pig = figure("", "", "");
    // The name must match the one checkMgrState() unschedules. The tests below call the step by
    // hand and do not run the driver, so each call falls between chosen manager states.
    auto poll = [&] { pig->schedule([&](float dt) { pig->checkMgrState(dt); }, 0.2f, "checkMgrState"); };
    poll();
    pig->checkMgrState(0.2f);
    EXPECT_FALSE(pig->isScheduled("checkMgrState"));  // nothing queued: ready at once

    datakit::ScriptedAction failing("saveSomething", {datakit::failure("Could not save", "G9")});
    dm->queueDataAction(failing.item(1));
    poll();
    dm->checkState();  // runs the action: a problem
    // A problem is not yet the final error state, so this step must neither stop the polling nor
    // clear anything.
    pig->checkMgrState(0.2f);
    EXPECT_TRUE(pig->isScheduled("checkMgrState"));  // still waiting
    dm->checkState();                                // the problem becomes the error state
    ASSERT_EQ(dm->getManagerState(), DataManager::kError);
    // Now the step sees the error: it ends the polling and resets the manager, which also drops
    // the failed action from the queue.
    pig->checkMgrState(0.2f);
    EXPECT_FALSE(pig->isScheduled("checkMgrState"));
    // Cleared: the failed action is gone and the manager is ready again.
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
    EXPECT_TRUE(dm->getActionQueue().empty());
}
