// A label fitted to its box: a text that fits is drawn as it is; one too long wraps at the width, then
// shrinks a point at a time to its floor, then shows the lines that fit with an ellipsis at the end;
// its lines never pass the box.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <thread>

#include "engine/render/Font.h"
#include "engine/scene/Label.h"
#include "support/FrameDriver.h"

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

class LabelFitTest : public ::testing::Test {
  protected:
    testkit::FrameDriver driver;
};

const std::string kEllipsis = "\xE2\x80\xA6";

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(LabelFitTest, TextWrapsThenShrinksThenEndsInAnEllipsis) {
    enum class Expect { AsIs, Wrapped, Shrunk, Ellipsis };
    const struct {
        const char* text;
        Size box;
        Expect expect;
    } cases[] = {
        {"Chores", Size(200, 40), Expect::AsIs},
        {"Make your bed", Size(120, 70), Expect::Wrapped},
        {"Make your bed every morning", Size(120, 40), Expect::Shrunk},
        {"Mom sent me $5.00 for cleaning the whole garage and the yard", Size(120, 30), Expect::Ellipsis},
        {"Supercalifragilistic", Size(60, 16), Expect::Ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = Label::createWithTTF(c.text, "Archer-Semibold.otf", 24.f, c.box, TextHAlignment::LEFT,
                                          TextVAlignment::CENTER);
        ASSERT_TRUE(label);
        label->setFitToBox(12.f);
        const auto& layout = label->getLayout();
        EXPECT_LE(layout.getTextHeight(), int(std::ceil(c.box.height)));
        EXPECT_EQ(label->getContentSize().height, c.box.height);
        EXPECT_EQ(label->getString(), c.text) << "the label's own text is kept";
        for (const auto& L : layout.letters())
            if (L.drawn()) {
                EXPECT_GE(L.x, 0);
                EXPECT_LE(L.x + L.width, layout.getWidth());
            }
        switch (c.expect) {
            case Expect::AsIs:
                EXPECT_EQ(label->getDrawnFontSize(), 24.f);
                EXPECT_EQ(label->getLineCount(), 1);
                EXPECT_EQ(label->getDrawnString(), c.text);
                break;
            case Expect::Wrapped:
                EXPECT_EQ(label->getDrawnFontSize(), 24.f);
                EXPECT_EQ(label->getLineCount(), 2);
                EXPECT_EQ(label->getDrawnString(), c.text);
                break;
            case Expect::Shrunk:
                EXPECT_LT(label->getDrawnFontSize(), 24.f);
                EXPECT_GE(label->getDrawnFontSize(), 12.f);
                EXPECT_EQ(label->getDrawnString(), c.text);
                break;
            case Expect::Ellipsis:
                EXPECT_EQ(label->getDrawnFontSize(), 12.f);
                EXPECT_TRUE(endsWith(label->getDrawnString(), kEllipsis)) << label->getDrawnString();
                EXPECT_LT(label->getDrawnString().size(), std::string(c.text).size() + kEllipsis.size());
                break;
        }
    }
}

TEST_F(LabelFitTest, ANewTextOrBoxIsFittedAgainAndZeroTurnsTheFitOff) {
    auto label = Label::createWithTTF("Hi", "Archer-Semibold.otf", 24.f, Size(80, 30), TextHAlignment::CENTER,
                                      TextVAlignment::CENTER);
    ASSERT_TRUE(label);
    label->setFitToBox(10.f);
    EXPECT_EQ(label->getDrawnString(), "Hi");
    label->setString("Total Score: 80 % of every chore this week");
    EXPECT_TRUE(endsWith(label->getDrawnString(), kEllipsis));
    label->setDimensions(600, 30);
    EXPECT_EQ(label->getDrawnString(), "Total Score: 80 % of every chore this week");
    EXPECT_EQ(label->getDrawnFontSize(), 24.f);
    label->setDimensions(80, 30);
    label->setFitToBox(0.f);
    EXPECT_FALSE(label->isFitToBox());
    EXPECT_EQ(label->getDrawnString(), label->getString());
    EXPECT_GT(label->getLayout().getTextHeight(), 30) << "without the fit the text wraps past its box";
}

// A fit found ahead on another thread (Label::prepare) is the fit the label would find itself, and only
// a label of the very same settings takes it: another box, floor, size or alignment is fitted anew.
TEST_F(LabelFitTest, AFitPreparedOnAnotherThreadIsTheLabelsOwnFitAndOnlyForItsSettings) {
    using Wanted = Label::TextSpec;
    const std::string wordy = "Learn more about what the bank has to offer every week!";
    const Wanted base(wordy, "Archer-Book-Pro.otf", 24.f, Size(180, 60), TextHAlignment::LEFT,
                      TextVAlignment::TOP, 14.f);
    const Wanted cases[] = {
        base,
        Wanted("Chores", "Archer-Book-Pro.otf", 24.f, Size(180, 60), TextHAlignment::LEFT,
               TextVAlignment::TOP, 14.f),
        Wanted(wordy, "Archer-Book-Pro.otf", 24.f, Size(120, 30), TextHAlignment::LEFT, TextVAlignment::TOP,
               10.f),
        // One setting apart from the prepared one.
        Wanted(wordy, "Archer-Book-Pro.otf", 24.f, Size(180, 40), TextHAlignment::LEFT, TextVAlignment::TOP,
               14.f),
        Wanted(wordy, "Archer-Book-Pro.otf", 24.f, Size(180, 60), TextHAlignment::LEFT, TextVAlignment::TOP,
               20.f),
        Wanted(wordy, "Archer-Book-Pro.otf", 22.f, Size(180, 60), TextHAlignment::LEFT, TextVAlignment::TOP,
               14.f),
        Wanted(wordy, "Archer-Book-Pro.otf", 24.f, Size(180, 60), TextHAlignment::CENTER, TextVAlignment::TOP,
               14.f),
        Wanted(wordy, "Archer-Semibold.otf", 24.f, Size(180, 60), TextHAlignment::LEFT, TextVAlignment::TOP,
               14.f),
    };
    auto make = [](const Wanted& wanted) {
        auto label = Label::createWithTTF(wanted.text, wanted.fontName, wanted.fontSize, wanted.dimensions,
                                          wanted.hAlignment, wanted.vAlignment);
        if (label)
            label->setFitToBox(wanted.fitFloor);
        return label;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " " + c.fontName + " " + std::to_string(c.fontSize) + " " +
                     std::to_string(c.dimensions.height) + " " + std::to_string(c.fitFloor));
        Label::forgetFits();
        auto own = make(c);
        Label::forgetFits();
        std::thread([&] {
            Label::prepare(base);
            Label::prepare(c);
        }).join();
        auto prepared = make(c);
        ASSERT_TRUE(own && prepared);
        EXPECT_EQ(prepared->getDrawnFontSize(), own->getDrawnFontSize());
        EXPECT_EQ(prepared->getDrawnString(), own->getDrawnString());
        EXPECT_EQ(prepared->getContentSize(), own->getContentSize());
        const auto& mine = prepared->getLayout().letters();
        const auto& theirs = own->getLayout().letters();
        ASSERT_EQ(mine.size(), theirs.size());
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(mine[i].x, theirs[i].x) << i;
            EXPECT_EQ(mine[i].y, theirs[i].y) << i;
            EXPECT_EQ(mine[i].line, theirs[i].line) << i;
        }
    }
    Label::forgetFits();
    auto shrunk = make(cases[2]);
    ASSERT_TRUE(shrunk);
    EXPECT_TRUE(endsWith(shrunk->getDrawnString(), kEllipsis)) << "the table holds a cut text";
    auto wide = make(base);
    ASSERT_TRUE(wide);
    EXPECT_LT(wide->getDrawnFontSize(), 24.f) << "and a shrunk one";
}

// The one-off fits leave a text that fits as it is and bring one that does not inside its room,
// whole, by its font size or by its node's scale.
TEST_F(LabelFitTest, OneOffFitsBringAWholeTextInsideItsRoom) {
    const std::string text = "Mom sent me $5.00 for the garage";
    auto make = [&] { return Label::createWithTTF(text, "Archer-Semibold.otf", 24.f); };
    auto wide = make();
    ASSERT_TRUE(wide);
    const float natural = wide->getContentSize().width;

    // Font size in steps, on one line: the first size that fits, never below the floor.
    for (const float room : {natural + 10.f, 0.6f * natural, 0.1f * natural}) {
        SCOPED_TRACE(room);
        auto label = make();
        Label::FontFit fit;
        fit.box = Size(room, 0);
        fit.minFontSize = 12.f;
        label->shrinkFontToFit(fit);
        EXPECT_GE(label->getFontSize(), 12.f);
        EXPECT_EQ(label->getString(), text);
        if (room > natural) {
            EXPECT_EQ(label->getFontSize(), 24.f);
        }
        if (label->getContentSize().width > room) {
            EXPECT_LT(label->getFontSize() * fit.step, 12.f)
                << "a text still too wide stops only at the floor";
        }
        if (label->getFontSize() < 24.f) {
            auto larger = Label::createWithTTF(text, "Archer-Semibold.otf", label->getFontSize() / fit.step);
            EXPECT_GT(larger->getContentSize().width, room) << "the step before did not fit";
        }
    }

    // Font size wrapped at a width, against a height: the lines come inside it.
    auto tall = Label::createWithTTF(text, "Archer-Semibold.otf", 24.f, Size(120, 0));
    Label::FontFit fit;
    fit.box = Size(0, 40);
    fit.wrapWidth = 120;
    fit.minFontSize = 1.f;
    tall->shrinkFontToFit(fit);
    EXPECT_LE(tall->getContentSize().height, 40.f);
    EXPECT_LT(tall->getFontSize(), 24.f);

    // Font size in proportion, on one line.
    auto proportional = make();
    proportional->shrinkFontToWidth(natural + 1.f);
    EXPECT_EQ(proportional->getFontSize(), 24.f);
    proportional->shrinkFontToWidth(0.5f * natural);
    EXPECT_FLOAT_EQ(proportional->getFontSize(), 12.f);

    // Node scale: only past the limit, and then to the width.
    auto scaled = make();
    scaled->scaleDownToWidth(natural - 5.f, natural + 1.f);
    EXPECT_EQ(scaled->getScaleX(), 1.f) << "within its limit";
    scaled->scaleDownToWidth(0.5f * natural);
    EXPECT_FLOAT_EQ(scaled->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(scaled->getScaleY(), 0.5f);
    EXPECT_EQ(scaled->getFontSize(), 24.f);
    scaled->scaleDownToHeight(0.25f * scaled->getContentSize().height);
    EXPECT_FLOAT_EQ(scaled->getScaleY(), 0.25f);
}

// The size a step-by-step fit picks, found the plain way: a whole label at every step, from the
// label's own size down, until one fits the room or the next step would pass the floor.
float pickedByEveryStep(const std::string& text, const std::string& font, float size,
                        const Label::FontFit& fit) {
    auto fits = [&](float at) {
        auto probe = Label::createWithTTF(text, font, at, Size(fit.wrapWidth, 0));
        if (!probe)
            return true;
        const Size laid = probe->getContentSize();
        return (fit.box.width <= 0 || laid.width <= fit.box.width + fit.slack) &&
               (fit.box.height <= 0 || laid.height <= fit.box.height + fit.slack);
    };
    while (!fits(size) && size * fit.step >= fit.minFontSize && fit.step < 1.f && size > 0) size *= fit.step;
    return size;
}

// However the fit measures, it picks the size the step-by-step walk picks: texts short and long, on
// their own lines and wrapped, in the app's faces, in rooms that take no step, a few or many, and
// floors that stop the walk.
TEST_F(LabelFitTest, AStepByStepFitPicksTheSizeEveryStepWouldPick) {
    const char* texts[] = {"No",
                           "Chore",
                           "Chore Name",
                           "Parent Chores Management",
                           "$1,234.56",
                           "Points\nEarned This Week",
                           "Mom sent me $5.00 for the garage sale, and Grandpa sent $20 for my birthday"};
    const char* fonts[] = {"Archer-Semibold.otf", "Archer-Book-Pro.otf", "Bryant-Bold.ttf",
                           "Roboto-Regular.ttf",  "Architex.ttf",        "DigitalICG.ttf",
                           "Marker Felt"};
    const struct {
        float size;
        float widthShare;  // of the text's own width at its size
        float width;       // or this wide; both 0: no width limit
        float height;      // 0: no height limit
        float wrapWidth;
        float step;
        float floor;
        float slack;
    } rooms[] = {
        {40.f, 1.1f, 0, 0, 0, 0.97f, 0, 0},             // fits as it is
        {40.f, 0.9f, 0, 0, 0, 0.97f, 0, 0},             // a few steps (a list's header)
        {40.f, 0.5f, 0, 0, 0, 0.97f, 0, 0},             // many steps
        {60.f, 0.08f, 0, 0, 0, 0.95f, 0, 0},            // down to a few pixels
        {32.f, 0.3f, 0, 0, 0, 0.95f, 16.f, 0},          // the floor stops it
        {24.f, 0.7f, 0, 30.f, 0, 0.95f, 0, 1.f},        // one row: width and height, a pixel of slack
        {30.f, 0.6f, 0, 0, 0, 0.9f, 9.6f, 1.f},         // a larger step to a floor
        {36.f, 0, 0, 40.f, 150.f, 0.95f, 1.f, 0},       // wrapped, against a height
        {36.f, 0, 170.f, 90.f, 160.f, 0.95f, 1.f, 1.f}  // wrapped, against both
    };
    for (const char* font : fonts)
        for (const char* text : texts)
            for (const auto& room : rooms) {
                auto label = Label::createWithTTF(text, font, room.size);
                ASSERT_TRUE(label) << font;
                Label::FontFit fit;
                fit.box = Size(room.width + room.widthShare * label->getContentSize().width, room.height);
                fit.wrapWidth = room.wrapWidth;
                fit.step = room.step;
                fit.minFontSize = room.floor;
                fit.slack = room.slack;
                SCOPED_TRACE(std::string(font) + " \"" + text + "\" at " + std::to_string(room.size) +
                             " in " + std::to_string(fit.box.width) + "x" + std::to_string(fit.box.height) +
                             " wrapped at " + std::to_string(fit.wrapWidth));
                const float expected = pickedByEveryStep(text, font, room.size, fit);
                label->setDimensions(fit.wrapWidth, 0);
                label->shrinkFontToFit(fit);
                EXPECT_EQ(label->getFontSize(), expected);
            }
}

// A walk made ahead on another thread (a list's header, listed with its fit) is the label's own walk:
// the same size and layout, and the label opens no font on the engine thread. A text one fit setting
// apart is not taken as made.
TEST_F(LabelFitTest, AWalkMadeOnAnotherThreadIsTheLabelsOwnAndOpensNothingMore) {
    const struct {
        const char* text;
        const char* font;
        float size;
        float room;
        float step;
    } cases[] = {
        {"Amount", "Archer-Bold-Pro.otf", 29.f, 90.f, 0.97f},      // a few steps
        {"Date", "Archer-Bold-Pro.otf", 29.f, 200.f, 0.97f},       // fits as it is
        {"Chore Name", "Archer-Semibold.otf", 40.f, 60.f, 0.95f},  // many steps
    };
    auto fitFor = [](float room, float step) {
        Label::FontFit fit;
        fit.box = Size(room, 0);
        fit.step = step;
        return fit;
    };
    auto walked = [](const std::string& text, const std::string& font, float size,
                     const Label::FontFit& fit) {
        auto label = Label::createWithTTF(text, font, size, Size(fit.box.width / 0.9f, 0),
                                          TextHAlignment::LEFT, TextVAlignment::CENTER);
        if (label)
            label->shrinkFontToFit(fit);
        return label;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.room));
        const Label::FontFit fit = fitFor(c.room, c.step);
        engine::FontCache::getInstance().reset();
        Label::forgetFits();
        auto own = walked(c.text, c.font, c.size, fit);
        ASSERT_TRUE(own);

        engine::FontCache::getInstance().reset();
        Label::forgetFits();
        Label::TextSpec ahead(c.text, c.font, c.size, Size(c.room / 0.9f, 0), TextHAlignment::LEFT,
                              TextVAlignment::CENTER);
        ahead.shrink = fit;
        EXPECT_FALSE(Label::isPrepared(ahead));
        std::thread([&] { Label::prepare(ahead); }).join();
        EXPECT_TRUE(Label::isPrepared(ahead));
        Label::TextSpec apart = ahead;
        apart.shrink = fitFor(c.room, 0.9f);
        EXPECT_FALSE(Label::isPrepared(apart));

        std::set<int> openedHere;
        engine::FontCache::setEngineThreadOpenObserver(
            [&](const std::string&, int pixels) { openedHere.insert(pixels); });
        auto prepared = walked(c.text, c.font, c.size, fit);
        engine::FontCache::setEngineThreadOpenObserver(nullptr);
        ASSERT_TRUE(prepared);
        EXPECT_TRUE(openedHere.empty()) << "opened " << openedHere.size() << " sizes, the first "
                                        << (openedHere.empty() ? 0 : *openedHere.begin()) << " px";
        EXPECT_EQ(prepared->getFontSize(), own->getFontSize());
        EXPECT_EQ(prepared->getContentSize(), own->getContentSize());
    }
    Label::forgetFits();
}

}  // namespace
