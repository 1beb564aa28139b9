// The "entry" gallery page: the money box in slider mode, a meter row, the notes box with a long
// note, the marquee, a trophy, a label frame and a signed pad; and the "split" page: the income
// split slider over $10.58 with part of it assigned.
#include <memory>
#include <string>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "host/headless/Gallery.h"
#include "ui/widgets/goals/TrophyDisplay.h"
#include "ui/widgets/meters/TopMeterContainer.h"
#include "ui/widgets/sliders/TriSlider.h"
#include "ui/widgets/sliders/TriSliderPart.h"
#include "ui/widgets/text/CharCountTextBox.h"
#include "ui/widgets/text/LabelFrame.h"
#include "ui/widgets/text/MarqueeTextBox.h"
#include "ui/widgets/text/MoneyEditBox.h"
#include "ui/widgets/touch/SVPen.h"

using namespace engine;

namespace {

// Each widget sits in its own null check: one that cannot be created leaves a gap above its
// caption and the remaining widgets are still added. Positions are fixed fractions of the window,
// so nothing moves up to fill the gap.
std::shared_ptr<Scene> buildEntryPage(const Size& win) {
    auto scene = Scene::create("Gallery: entry");
    const float W = win.width, H = win.height, small = 0.015f * H;
    scene->addChild(ColorLayer::create(Color4B(0, 144, 170, 255), W, H), -1);

    if (auto money = MoneyEditBox::create({0.45f * W, 0.05f * H}, "EditBoxBG.png")) {
        // The slider is given its bounds first; the amount set next, 42.5, lies between 0 and 100.
        money->enableSlider(0, 100);
        money->setAmount(42.5);
        money->setPosition(0.5f * W, 0.89f * H);
        scene->addChild(money);
    }
    Gallery::caption(*scene, "MoneyEditBox (slider mode)", 0.5f * W, 0.79f * H, small);

    if (auto row = TopMeterContainer::create({{"Chores", "Chores", "12", "SaveBG.png"},
                                              {"Paid", "Paid", "$8.50", "SpendBG.png"},
                                              {"Points", "Points", "340", "GiveBG.png"}},
                                             {0.8f * W, 0.1f * H})) {
        row->setPosition(0.5f * W, 0.71f * H);
        scene->addChild(row);
    }
    Gallery::caption(*scene, "TopMeterContainer", 0.5f * W, 0.65f * H, small);

    if (auto notes = CharCountTextBox::create({0.8f * W, 0.06f * H}, {0.8f * W, 0.2f * H}, "")) {
        notes->setText("Take the recycling out before dinner ok!");
        notes->setPosition(0.5f * W, 0.6f * H);
        scene->addChild(notes);
    }
    Gallery::caption(*scene, "CharCountTextBox", 0.5f * W, 0.555f * H, small);

    if (auto marquee = MarqueeTextBox::create({0.8f * W, 0.06f * H}, "GREAT JOB ON YOUR CHORES")) {
        marquee->setPosition(0.5f * W, 0.5f * H);
        // Time is advanced by hand while the marquee still has its scroll speed, and the speed is
        // set to zero afterwards. That order matters: with the speed at zero first, the four
        // seconds would not move the text. Once stopped, the text stands in the same place in
        // whichever frame is captured.
        marquee->update(4.f);  // part of the way in
        marquee->setScrollSpeed(0);
        scene->addChild(marquee);
    }
    Gallery::caption(*scene, "MarqueeTextBox", 0.5f * W, 0.455f * H, small);

    if (auto trophy = TrophyDisplay::create("Saving", "", nullptr)) {
        trophy->setTrophyDisplaySize({0.7f * W, 0.12f * H});
        trophy->setPosition(0.55f * W, 0.3f * H);
        scene->addChild(trophy);
    }
    Gallery::caption(*scene, "TrophyDisplay", 0.5f * W, 0.28f * H, small);

    if (auto frame = LabelFrame::create("Label", "Frame", {0.4f * W, 0.025f * H}, 0.03f * H)) {
        frame->enableShadows(true);
        frame->setPosition(0.25f * W, 0.2f * H);
        scene->addChild(frame);
    }
    if (auto pad = SVPen::create({0.4f * W, 0.06f * H})) {
        pad->setPosition(0.72f * W, 0.2f * H);
        // The 41 starting points run from -0.18 W to -0.18 W + 40 * 0.009 W = 0.18 W, in the pad's
        // own coordinates, around zero.
        for (int i = 0; i <= 40; ++i) {
            // A wave, stamped as a finger would draw it.
            const float x = -0.18f * W + 0.009f * W * float(i);
            // Gives a triangle wave with a period of eight points: i from 0 to 7 yields 0, 1, 2,
            // 3, 4, 3, 2, 1. The first half counts up with i % 4, the second counts down from 4.
            // After scaling and the shift, y runs between -0.02 H and 0.04 H.
            const float y = 0.015f * H * float((i % 8) < 4 ? (i % 4) : 4 - (i % 4)) - 0.02f * H;
            // Each stroke is level and as long as the step in x, so it ends at the x where the
            // next one begins and the line has no gaps sideways.
            pad->insertIntermediatePoints({x, y}, {x + 0.009f * W, y});
        }
        scene->addChild(pad);
    }
    Gallery::caption(*scene, "LabelFrame, SVPen", 0.5f * W, 0.14f * H, small);
    return scene;
}

std::shared_ptr<Scene> buildSplitPage(const Size& win) {
    auto scene = Scene::create("Gallery: split");
    scene->addChild(ColorLayer::create(Color4B(27, 187, 194, 255), win.width, win.height), -1);
    // The total is in cents: 1058 is $10.58. The part values below use the same unit.
    if (auto slider = TriSlider::create(1058)) {
        // Save takes 300 and Spend 558, together 858, which leaves 200 of the 1058 outside these
        // two. The results of getPart are used directly, so the names must be those of parts the
        // slider creates.
        slider->getPart("Save")->setCurrentValue(300);
        slider->getPart("Spend")->setCurrentValue(558);
        // Calls the slider's change handler by hand, as no drag takes place here. It comes after
        // both values are set so that it works from the final pair.
        slider->sliderPartCallback(slider->getPart("Save"));
        scene->addChild(slider);
    }
    return scene;
}

const GalleryPage entryPage("entry", buildEntryPage);
// One file can register several pages; they need different names, because the name is the key of
// the table.
const GalleryPage splitPage("split", buildSplitPage);

}  // namespace
