// The layout audit's contrast check judges a text as a reader sees it: its letters against what is
// drawn right around them (the background, or its own outline or shadow where that sets the letters
// off), 4.5:1 for body text and 3:1 for large text, wherever the label sits between pixels; a text
// that something covers is not judged.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"
#include "support/LayoutAudit.h"
#include "support/RenderProbe.h"

using engine::Color4B;
using testkit::LayoutAudit;

namespace {

const Color4B kWhite(255, 255, 255, 255), kInk(38, 50, 56, 255), kLightGrey(200, 200, 200, 255),
    kMidGrey(120, 120, 120, 255);

class ContrastAuditTest : public ::testing::Test {
  protected:
    // A label of `text` on a window-wide background of `back`; its audit's contrast faults.
    std::shared_ptr<engine::Label> place(Color4B back, Color4B ink, const char* font, float size, float x) {
        scene->addChild(engine::ColorLayer::create(back, 300, 200));
        auto label = engine::Label::createWithTTF("Savings Register", font, size);
        label->setTextColor(ink);
        label->setPosition(x, 100.5f);
        scene->addChild(label, 1);
        return label;
    }
    std::vector<LayoutAudit::Fault> faults() {
        LayoutAudit audit(*scene, {300, 200});
        audit.checkContrast(probe);
        std::vector<LayoutAudit::Fault> found;
        for (const auto& f : audit.faults())
            if (f.kind == LayoutAudit::Kind::Contrast)
                found.push_back(f);
        return found;
    }

    testkit::FrameDriver driver;
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
    testkit::RenderProbe probe{300, 200};
};

enum class Effect { None, Outline, ThinShadow, DarkShadow };

TEST_F(ContrastAuditTest, TextIsJudgedOnWhatIsDrawnAroundItsLetters) {
    const struct {
        const char* what;
        Color4B back, ink;
        const char* font;
        float size;
        Effect effect;
        bool faint;
    } cases[] = {
        {"dark on white", kWhite, kInk, "Roboto-Regular.ttf", 18, Effect::None, false},
        {"white on white", kWhite, kWhite, "Roboto-Regular.ttf", 18, Effect::None, true},
        {"white on light grey", kLightGrey, kWhite, "Roboto-Regular.ttf", 18, Effect::None, true},
        {"white outlined dark on light grey", kLightGrey, kWhite, "Roboto-Regular.ttf", 18, Effect::Outline,
         false},
        {"white with a thin grey shadow on white", kWhite, kWhite, "Roboto-Regular.ttf", 18,
         Effect::ThinShadow, true},
        // Plain white on this grey is short of 4.5:1 (below); a wide dark shadow darkens its surround.
        {"white with a wide dark shadow on mid grey", kMidGrey, kWhite, "Roboto-Regular.ttf", 18,
         Effect::DarkShadow, false},
        // About 4.4:1: short of body text's 4.5, enough for large text's 3.
        {"white on mid grey, body size", kMidGrey, kWhite, "Roboto-Regular.ttf", 18, Effect::None, true},
        {"white on mid grey, large", kMidGrey, kWhite, "Roboto-Regular.ttf", 26, Effect::None, false},
        {"white on mid grey, large in bold", kMidGrey, kWhite, "Roboto-Bold.ttf", 19, Effect::None, false},
        {"white on mid grey, bold but small", kMidGrey, kWhite, "Roboto-Bold.ttf", 16, Effect::None, true},
    };
    for (const auto& c : cases)
        // On whole pixels and between them: the check finds the letters where they were drawn.
        for (float x : {150.f, 150.5f}) {
            SCOPED_TRACE(std::string(c.what) + " at x " + std::to_string(x));
            scene = engine::Scene::create();
            auto label = place(c.back, c.ink, c.font, c.size, x);
            if (c.effect == Effect::Outline)
                label->enableOutline(Color4B(0, 0, 0, 255), 2);
            else if (c.effect == Effect::ThinShadow)
                label->enableShadow(Color4B(88, 89, 91, 225), engine::Size(1, -1), 1);
            else if (c.effect == Effect::DarkShadow)
                label->enableShadow(Color4B(0, 0, 0, 255), engine::Size(2, -2), 3);
            const auto found = faults();
            ASSERT_EQ(found.size(), c.faint ? 1u : 0u) << (found.empty() ? "" : found.front().describe());
            if (c.faint) {
                EXPECT_NE(found.front().describe().find("\"Savings Register\""), std::string::npos);
                const bool large =
                    c.size >= 24 || (std::string(c.font) == "Roboto-Bold.ttf" && c.size >= 18.7f);
                EXPECT_NE(found.front().other.find(large ? "wants 3.0" : "wants 4.5"), std::string::npos)
                    << found.front().other;
            }
        }
}

TEST_F(ContrastAuditTest, ATextUnderSomethingDrawnOverItIsNotJudgedWhatShowsOfItIs) {
    const struct {
        const char* what;
        Color4B cover;
        float width;  // of the cover, from the window's left edge
        bool faint;
    } cases[] = {
        {"under an opaque panel", Color4B(230, 230, 230, 255), 300, false},
        {"under a dialog's dark veil", Color4B(0, 0, 0, 150), 300, false},
        {"half under an opaque panel", Color4B(230, 230, 230, 255), 150, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scene = engine::Scene::create();
        place(kWhite, kWhite, "Roboto-Regular.ttf", 18, 150);
        scene->addChild(engine::ColorLayer::create(c.cover, c.width, 200), 2);
        EXPECT_EQ(faults().size(), c.faint ? 1u : 0u);
    }
}

}  // namespace
