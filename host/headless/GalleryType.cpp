// The "type" gallery page: every face the screens name, at the heading, row and caption sizes the
// screens use (fractions of the window height, as theirs are), drawn the two ways the app draws text:
// white with the screens' drop shadow on a sky, and dark ink on a light card.
#include <memory>
#include <string>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "host/headless/Gallery.h"

using namespace engine;

namespace {

// The font string goes to the label as it stands, either a font file's name or a family name such
// as "Arial".
struct Face {
    const char* font;
    const char* shown;  // the name in the caption line
    const char* heading;
    const char* row;
};

const Face kFaces[] = {
    {"Archer-Semibold.otf", "Archer-Semibold", "Savings $12.50", "Submitted Chores"},
    {"Archer-Bold-Pro.otf", "Archer-Bold-Pro", "Maya's Accounts", "Balance $1,024.75"},
    {"Archer-Book-Pro.otf", "Archer-Book-Pro", "Quick Tip", "Match your transactions"},
    {"Bryant-Bold.ttf", "Bryant-Bold", "Dig In! World 3", "Play the intro first?"},
    {"Bryant-RegularAlt.ttf", "Bryant-RegularAlt", "Snoutly Points 150", "Try and collect coins"},
    {"Architex.ttf", "Architex", "MAYA'S VILLAGE", "Plot 4: Bakery $250"},
    {"DigitalICG.ttf", "DigitalICG", "12:50 0150", "GREAT JOB ON CHORES"},
    {"Roboto-Regular.ttf", "Roboto-Regular", "Nickname* $5.00", "Sat, December 19, 2026"},
    {"Roboto-Bold.ttf", "Roboto-Bold", "OK  Quick Tip", "Weekly allowance $5.00"},
    {"Marker Felt", "Marker Felt", "Great job, Leo!", "Feed the fish today"},
    {"Arial", "Arial", "Arial $12.50", "Step 1 of 3 - Deposit"},
};

const Color4B kSky(119, 203, 216, 255);
const Color4B kCard(250, 247, 240, 255);
const Color4B kInk(51, 51, 56, 255);
const Color4B kShadow(88, 89, 91, 225);

// A label that can't be created is skipped without moving the others, since the caller works out
// each line's top.
void addLine(Node& band, const std::string& text, const std::string& font, float size, float x, float top,
             bool onSky) {
    auto label = Label::createWithTTF(text, font, size);
    if (!label)
        return;
    // Anchored at its top left corner, so lines of different sizes share a left edge and hang down
    // from `top`.
    label->setAnchorPoint({0.f, 1.f});
    label->setPosition(x, top);
    if (onSky) {
        label->enableShadow(kShadow, Size(1, -1), 1);
    } else {
        label->setTextColor(kInk);
    }
    band.addChild(label);
}

std::shared_ptr<Scene> buildTypePage(const Size& win) {
    auto scene = Scene::create("Gallery: type");
    const float W = win.width, H = win.height;
    // In a window 1000 high these are 30, 20 and 14.
    const float heading = 0.03f * H, row = 0.02f * H, caption = 0.014f * H;
    scene->addChild(ColorLayer::create(Color4B(0, 110, 130, 255), W, H), -1);
    Gallery::caption(*scene, "Type: white on a sky, ink on a card", 0.5f * W, H - 0.02f * H, 0.022f * H);

    const int count = int(sizeof(kFaces) / sizeof(kFaces[0]));
    const float top = H - 0.045f * H, band = top / float(count), pad = 0.012f * W;
    for (int i = 0; i < count; ++i) {
        const Face& face = kFaces[i];
        // The top edge of this face's band; y grows upwards, so later faces get smaller values.
        const float y = top - float(i) * band;
        for (bool onSky : {true, false}) {
            const float x0 = onSky ? 0.f : 0.5f * W;
            // Two units smaller than its cell and moved in by one, which leaves a thin gap between
            // neighbouring cards.
            auto back = ColorLayer::create(onSky ? kSky : kCard, 0.5f * W - 2.f, band - 2.f);
            if (!back)
                continue;
            back->setPosition(x0 + 1.f, y - band + 1.f);
            // Added before its lines, which have the same default order, so that they are drawn
            // over it.
            scene->addChild(back);
            const float x = x0 + pad;
            // With a heading of 30 and a row of 20, the three lines start 2, 38 and 62 below the
            // band's top.
            float lineTop = y - 2.f;
            addLine(*scene, face.heading, face.font, heading, x, lineTop, onSky);
            lineTop -= 1.2f * heading;
            addLine(*scene, face.row, face.font, row, x, lineTop, onSky);
            lineTop -= 1.2f * row;
            addLine(*scene, std::string(face.shown) + ": take out the trash", face.font, caption, x, lineTop,
                    onSky);
        }
    }
    return scene;
}

const GalleryPage page("type", buildTypePage);

}  // namespace
