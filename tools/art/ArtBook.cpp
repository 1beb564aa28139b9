/*
 * Reads the art list into a style, pictures and sprite sheets, and paints single entries into
 * images. load has to succeed before draw, because it creates the pictogram source that draw
 * needs. draw checks an entry's names first, then passes one painter to the code for its kind,
 * adds the cycle pose and the debug label where they apply, and hands the finished image over.
 * Both report failure by returning false and, when the caller gave a string, a reason in it.
 */
#include "tools/art/ArtBook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tools/art/ArtPainter.h"
#include "tools/art/AvatarArt.h"
#include "tools/art/BarArt.h"
#include "tools/art/ButtonArt.h"
#include "tools/art/Caption.h"
#include "tools/art/CharacterArt.h"
#include "tools/art/CoinArt.h"
#include "tools/art/EffectArt.h"
#include "tools/art/FrameArt.h"
#include "tools/art/IconArt.h"
#include "tools/art/ItemArt.h"
#include "tools/art/PageArt.h"
#include "tools/art/SceneryArt.h"
#include "tools/art/SurfaceArt.h"
#include "tools/art/Symbol.h"
#include "tools/art/WornArt.h"

using nlohmann::json;

namespace art {

const std::vector<std::string>& ArtBook::kinds() {
    // Built on the first call and shared from then on; the language makes that first construction
    // safe across threads.
    static const std::vector<std::string> k = {"button", "icon", "badge",  "panel",   "bubble", "field",
                                               "row",    "bar",  "frame",  "scenery", "avatar", "character",
                                               "item",   "coin", "effect", "page"};
    return k;
}

bool ArtBook::isKnownKind(const std::string& kind) {
    const auto& k = kinds();
    return std::find(k.begin(), k.end(), kind) != k.end();
}

// Replaces whatever was loaded before. After a failure the entries read so far remain, so the
// contents count only when this returns true.
bool ArtBook::load(const json& doc, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    // Checked first because value() throws on anything that is not an object. Further down, its
    // defaults make a missing "pictures" or "sheets" an empty list and not an error.
    if (!doc.is_object())
        return fail("the art list is not a JSON object");
    style_ = ArtStyle::fromJson(doc.value("style", json::object()));
    pictures_.clear();
    sheets_.clear();
    for (const auto& p : doc.value("pictures", json::array())) {
        auto e = ArtEntry::fromJson(p, error);
        if (!e)
            return false;
        pictures_.push_back(std::move(*e));
    }
    for (const auto& s : doc.value("sheets", json::array())) {
        ArtSheet sheet;
        sheet.name = s.value("name", "");
        if (sheet.name.empty())
            return fail("a sprite sheet has no name");
        for (const auto& f : s.value("frames", json::array())) {
            auto e = ArtEntry::fromJson(f, error);
            if (!e) {
                // Puts the sheet's name in front of the reason the entry gave, since a frame's
                // name alone does not tell which sheet it is in.
                if (error)
                    *error = sheet.name + ": " + *error;
                return false;
            }
            sheet.frames.push_back(std::move(*e));
        }
        sheets_.push_back(std::move(sheet));
    }
    // Comes after the style is read, because the font and its size are taken from there.
    pictograms_ = std::make_unique<Pictogram>(style_.emojiFont, style_.emojiPointSize);
    return true;
}

Pictogram& ArtBook::pictograms() const {
    // Needs a loaded book: the pointer is null until load succeeds, which draw checks before
    // calling this.
    return *pictograms_;
}

namespace {

// One frame of a cycle, `turn` of the way round: the figure bobs and squashes on its feet, so the
// frames of a run, a hop or a flap read as motion.
void stepPose(Canvas& cv, float turn) {
    const float tau = 6.2831853f;
    const float w = float(cv.width()), h = float(cv.height());
    // Squash is 1 at turn 0, 0.92 at 0.5 and 1 again at 1, so the cycle closes without a jump. Bob
    // is -4% of the height at 0.25 and +4% at 0.75. For a height of 100 and turn 0.25, the figure
    // is 96 tall and painted from 100 - 96 - 4 = 0, which lifts its lower edge by 4.
    const float squash = 1.f - 0.08f * std::pow(std::sin(turn * tau / 2), 2.f);
    const float bob = -std::sin(turn * tau) * 0.04f * h;
    // The picture is taken out and repainted scaled on a fresh canvas of the same size, as it
    // cannot be drawn onto itself; the result then replaces the caller's canvas.
    engine::Image drawn = cv.take();
    Canvas posed{int(w), int(h)};
    posed.paint(drawn, 0, h - h * squash + bob, w, h * squash);
    cv = std::move(posed);
}

}  // namespace

bool ArtBook::draw(const ArtEntry& e, engine::Image& out, std::string* error) const {
    if (!pictograms_) {
        if (error)
            *error = e.name + ": the art list is not loaded";
        return false;
    }
    // Every check that uses this comes before any painting, and out is assigned only at the end,
    // so a refused entry leaves the caller's image untouched.
    auto fail = [&](const std::string& why) {
        if (error)
            *error = e.name + ": " + why;
        return false;
    };
    if (e.kind.empty())
        return fail("has no kind");
    if (!isKnownKind(e.kind))
        return fail("unknown kind \"" + e.kind + "\"");
    if (!e.symbol.empty() && !Symbol::known(e.symbol))
        return fail("unknown symbol \"" + e.symbol + "\"");
    if (!e.garment.empty() && !WornArt::known(e.garment))
        return fail("unknown garment \"" + e.garment + "\"");
    // The font matters only to entries that name a pictogram; the others are drawn even when it
    // cannot be opened.
    if (!e.pictogram.empty()) {
        if (!pictograms().isOpen())
            return fail("cannot open the emoji font " + style_.emojiFont);
        if (!pictograms().has(e.pictogram)) {
            char cp[16];
            // Only the first code point of a sequence is named, padded to at least four digits:
            // 0x2B prints as U+002B.
            std::snprintf(cp, sizeof cp, "U+%04X", e.pictogram.front());
            return fail(std::string("the emoji font has no pictogram ") + cp);
        }
    }
    ArtPainter p(e, style_, pictograms());
    const std::string& k = e.kind;
    // The last else stands for "page", as unknown kinds were refused above. A kind added to
    // kinds() therefore needs its own branch here, or it would be painted as a page.
    if (k == "button")
        ButtonArt::draw(p);
    else if (k == "icon")
        IconArt::drawIcon(p);
    else if (k == "badge")
        IconArt::drawBadge(p);
    else if (k == "panel")
        SurfaceArt::drawPanel(p);
    else if (k == "bubble")
        SurfaceArt::drawBubble(p);
    else if (k == "field")
        SurfaceArt::drawField(p);
    else if (k == "row")
        SurfaceArt::drawRow(p);
    else if (k == "bar")
        BarArt::draw(p);
    else if (k == "frame")
        FrameArt::draw(p);
    else if (k == "scenery")
        SceneryArt::draw(p);
    else if (k == "avatar")
        AvatarArt::draw(p);
    else if (k == "character")
        CharacterArt::draw(p);
    else if (k == "item")
        ItemArt::draw(p);
    else if (k == "coin")
        CoinArt::draw(p);
    else if (k == "effect")
        EffectArt::draw(p);
    else
        PageArt::draw(p);
    // At turn 0 the pose would change nothing, so the repaint is skipped.
    if (e.turn != 0 && !e.still && (k == "character" || k == "item"))
        stepPose(p.canvas(), e.turn);
    // The minimum size leaves the text at least 12 by 6 pixels after the margins are taken off.
    if (debugLabels_ && e.width >= 16 && e.height >= 8) {
        const std::string stem = std::filesystem::path(e.name).stem().string();
        engine::Image text =
            Caption::render(style_.captionFont, stem, e.width - 4, std::min(e.height - 2, kDebugLabelHeight));
        // Centred, dark on light and light on dark, as the old placeholders printed their names.
        const engine::Color4B under = p.canvas().image().getPixel(e.width / 2, e.height / 2);
        // Weighs the middle pixel against mid grey by its alpha. A fully transparent one gives
        // 0.5, which is under 0.55 and gets light text; an opaque one counts by its own luminance.
        const float light = luminance(under) * under.a / 255.f + 0.5f * (1 - under.a / 255.f);
        p.canvas().paintMask(
            text, (e.width - text.getWidth()) / 2, (e.height - text.getHeight()) / 2,
            light > 0.55f ? engine::Color4B(20, 20, 20, 230) : engine::Color4B(250, 250, 250, 230));
    }
    out = p.take();
    return true;
}

}  // namespace art
