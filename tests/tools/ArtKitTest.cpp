// The art kit: every entry of the app's art list is drawn by its kind at its size; faults name the
// entry; the two pictures of every state pair differ clearly, an off face never looks lit; no picture
// carries its file name.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "support/CheckoutDirs.h"

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "support/TempFolder.h"
#include "tools/art/ArtBook.h"
#include "tools/art/Canvas.h"
#include "tools/art/Caption.h"

using engine::Image;
using nlohmann::json;

namespace {

json readArtList() {
    std::ifstream in(testkit::sourceDir() + "/assets/art.json");
    return json::parse(in);
}

// The book of the real art list, loaded once for the suite.
art::ArtBook& appBook() {
    static art::ArtBook book = [] {
        engine::Files::shared()->addSearchPath(testkit::sourceDir() + "/assets/", true);
        art::ArtBook b;
        std::string error;
        EXPECT_TRUE(b.load(readArtList(), &error)) << error;
        return b;
    }();
    return book;
}

std::vector<const art::ArtEntry*> allEntries() {
    std::vector<const art::ArtEntry*> all;
    for (const auto& e : appBook().pictures()) all.push_back(&e);
    for (const auto& s : appBook().sheets())
        for (const auto& f : s.frames) all.push_back(&f);
    return all;
}

Image drawOrFail(const art::ArtEntry& e) {
    Image img;
    std::string error;
    EXPECT_TRUE(appBook().draw(e, img, &error)) << error;
    return img;
}

// Straight alpha over a mid grey, so transparent and opaque pixels compare on one scale.
float luminanceOverGrey(const Image& img, int x, int y) {
    const engine::Color4B c = img.getPixel(x, y);
    const float a = c.a / 255.f;
    const float l = (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.f;
    return l * a + 0.5f * (1 - a);
}

TEST(ArtKit, EveryEntryHasAKindAndDrawsAPictureOfItsSize) {
    const auto entries = allEntries();
    ASSERT_GT(entries.size(), 1000u);
    for (const art::ArtEntry* e : entries) {
        ASSERT_TRUE(art::ArtBook::isKnownKind(e->kind)) << e->name << " has kind \"" << e->kind << "\"";
        const Image img = drawOrFail(*e);
        ASSERT_EQ(img.getWidth(), e->width) << e->name;
        ASSERT_EQ(img.getHeight(), e->height) << e->name;
        // Something is drawn: a picture that is wholly clear would be a blank control.
        bool inked = false;
        for (size_t i = 3; i < img.getDataLen() && !inked; i += 4) inked = img.getData()[i] > 0;
        EXPECT_TRUE(inked) << e->name << " draws nothing";
    }
}

TEST(ArtKit, TheSameListDrawsTheSameBytes) {
    // Two books from the same list: every entry's pixels are identical.
    art::ArtBook again;
    std::string error;
    ASSERT_TRUE(again.load(readArtList(), &error)) << error;
    const auto entries = allEntries();
    for (size_t i = 0; i < entries.size(); i += 7) {
        Image a = drawOrFail(*entries[i]), b;
        ASSERT_TRUE(again.draw(*entries[i], b, &error)) << error;
        ASSERT_TRUE(std::equal(a.getData(), a.getData() + a.getDataLen(), b.getData())) << entries[i]->name;
    }
}

struct BadEntry {
    const char* what;
    const char* entry;    // the JSON of one picture named "Broken.png"
    const char* message;  // part of the error, after the entry's name
};

TEST(ArtKit, AFaultyEntryFailsWithItsName) {
    const BadEntry cases[] = {
        {"no kind", R"({"name": "Broken.png", "size": [32, 32]})", "has no kind"},
        {"unknown kind", R"({"name": "Broken.png", "size": [32, 32], "kind": "sprocket"})", "unknown kind"},
        {"glyph the font lacks",
         R"({"name": "Broken.png", "size": [32, 32], "kind": "icon", "pictogram": "E000"})",
         "no pictogram U+E000"},
        {"unknown symbol", R"({"name": "Broken.png", "size": [32, 32], "kind": "icon", "symbol": "spiral"})",
         "unknown symbol"},
    };
    for (const auto& c : cases) {
        json doc = readArtList();
        doc["pictures"] = json::array({json::parse(c.entry)});
        doc["sheets"] = json::array();
        art::ArtBook book;
        std::string error;
        ASSERT_TRUE(book.load(doc, &error)) << c.what << ": " << error;
        Image img;
        EXPECT_FALSE(book.draw(book.pictures().front(), img, &error)) << c.what;
        EXPECT_EQ(error.rfind("Broken.png: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    // A malformed code point is refused when the list is read, naming the entry.
    json doc = readArtList();
    doc["pictures"] = json::array({json::parse(R"({"name": "Broken.png", "size": [8, 8], "kind": "icon",
                                                   "pictogram": "pig"})")});
    art::ArtBook book;
    std::string error;
    EXPECT_FALSE(book.load(doc, &error));
    EXPECT_NE(error.find("Broken.png"), std::string::npos) << error;
}

TEST(ArtKit, TheGeneratorStopsOnAFaultyEntryAndNamesIt) {
    const std::string artgen = testkit::binaryDir() + "/artgen";
    ASSERT_TRUE(std::filesystem::exists(artgen));
    testkit::TempFolder dir;
    json doc = readArtList();
    doc["pictures"] =
        json::array({json::parse(R"({"name": "Fine.png", "size": [16, 16], "kind": "badge"})")});
    doc["sheets"] = json::array({{{"name", "Some.plist"},
                                  {"frames", json::array({json::parse(
                                                 R"({"name": "NoGlyph.png", "size": [16, 16], "kind": "icon",
                                                     "pictogram": "F0000"})")})}}});
    const std::string list = dir.write("art.json", doc.dump());
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + artgen + " " + list + " " + dir.sub("out") +
                            " " + testkit::sourceDir() + "/assets 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string output;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    const int rc = pclose(p);
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) != 0) << output;
    EXPECT_NE(output.find("NoGlyph.png"), std::string::npos) << output;
    EXPECT_NE(output.find("U+F0000"), std::string::npos) << output;
}

// The share of pixels whose colour (over grey) moves by more than a tenth of the scale.
float changedShare(const Image& a, const Image& b) {
    int changed = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x) {
            const engine::Color4B p = a.getPixel(x, y), q = b.getPixel(x, y);
            auto over = [](const engine::Color4B& c, uint8_t v) {
                return c.a / 255.f * v + (1 - c.a / 255.f) * 128;
            };
            const float d =
                std::max({std::abs(over(p, p.r) - over(q, q.r)), std::abs(over(p, p.g) - over(q, q.g)),
                          std::abs(over(p, p.b) - over(q, q.b))});
            changed += d > 25.f;
        }
    return float(changed) / float(a.getWidth() * a.getHeight());
}

// Every pair of pictures that show one control in two states, found by their names.
std::vector<std::pair<const art::ArtEntry*, const art::ArtEntry*>> statePairs() {
    std::map<std::string, const art::ArtEntry*> byName;
    for (const art::ArtEntry* e : allEntries()) byName.emplace(e->name, e);
    const std::pair<const char*, const char*> suffixes[] = {{"Unselected.png", "Selected.png"},
                                                            {"Inactive.png", "Active.png"},
                                                            {"Empty.png", "Full.png"},
                                                            {".png", "_Pressed.png"},
                                                            {".png", "Pressed.png"},
                                                            {".png", "Selected.png"},
                                                            {".png", "fade.png"},
                                                            {".png", "Highlighted.png"},
                                                            {"BG.png", "BGSelected.png"}};
    std::vector<std::pair<const art::ArtEntry*, const art::ArtEntry*>> pairs;
    for (const auto& [name, e] : byName)
        for (const auto& [one, other] : suffixes) {
            if (name.size() <= std::strlen(one) ||
                name.compare(name.size() - std::strlen(one), std::string::npos, one))
                continue;
            const std::string stem = name.substr(0, name.size() - std::strlen(one));
            if (std::string(one) == ".png" && (stem.ends_with("Unselected") || stem.ends_with("Inactive")))
                continue;
            auto it = byName.find(stem + other);
            if (it != byName.end() && it->second != e)
                pairs.push_back({e, it->second});
        }
    pairs.push_back({byName.at("AccountBoxBG.png"), byName.at("GameMenuBoxGreen.png")});
    return pairs;
}

TEST(ArtKit, BothPicturesOfEveryStatePairDifferClearly) {
    const auto pairs = statePairs();
    ASSERT_GT(pairs.size(), 120u);
    for (const auto& [a, b] : pairs) {
        const Image one = drawOrFail(*a), other = drawOrFail(*b);
        ASSERT_EQ(one.getWidth(), other.getWidth()) << a->name << " / " << b->name;
        ASSERT_EQ(one.getHeight(), other.getHeight()) << a->name << " / " << b->name;
        // A press, a choice or a switch changes a good part of the picture, not a few pixels.
        EXPECT_GT(changedShare(one, other), 0.08f) << a->name << " / " << b->name;
    }
}

// A picture's opaque pixels on average: lightness 0..1 and colourfulness (max - min channel) 0..1.
struct FaceTone {
    float lightness = 0, colour = 0;
    engine::Color4B mean;
};
FaceTone toneOf(const Image& img) {
    double l = 0, c = 0, r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x) {
            const engine::Color4B p = img.getPixel(x, y);
            if (p.a < 200)
                continue;
            l += (0.299 * p.r + 0.587 * p.g + 0.114 * p.b) / 255.0;
            c += (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b})) / 255.0;
            r += p.r, g += p.g, b += p.b, ++n;
        }
    if (n == 0)
        return {};
    return {float(l / n), float(c / n), engine::Color4B(uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 255)};
}

// A switch that is off never looks lit: its face is darker or greyer than the same switch on, and the
// off faces of a pair of switches (morning and evening) look alike, whatever colours their on faces
// wear, so that neither of two unlit switches reads as chosen.
TEST(ArtKit, EveryOffFaceIsDarkerOrGreyerThanItsOnFace) {
    size_t checked = 0;
    for (const auto& [off, on] : statePairs()) {
        if (off->state != "inactive")
            continue;
        const FaceTone a = toneOf(drawOrFail(*off)), b = toneOf(drawOrFail(*on));
        EXPECT_TRUE(a.lightness < b.lightness - 0.03f || a.colour < b.colour - 0.1f)
            << off->name << " (lightness " << a.lightness << ", colour " << a.colour << ") against "
            << on->name << " (lightness " << b.lightness << ", colour " << b.colour << ")";
        ++checked;
    }
    EXPECT_GE(checked, 4u);
    std::map<std::string, const art::ArtEntry*> byName;
    for (const art::ArtEntry* e : allEntries()) byName.emplace(e->name, e);
    const std::pair<const char*, const char*> offPairs[] = {
        {"ChoresAMButtonInactive.png", "ChoresPMButtonInactive.png"},
    };
    for (const auto& [one, other] : offPairs) {
        ASSERT_TRUE(byName.count(one) && byName.count(other)) << one << " / " << other;
        const FaceTone a = toneOf(drawOrFail(*byName.at(one))), b = toneOf(drawOrFail(*byName.at(other)));
        const int apart = std::max(
            {std::abs(a.mean.r - b.mean.r), std::abs(a.mean.g - b.mean.g), std::abs(a.mean.b - b.mean.b)});
        EXPECT_LT(apart, 16) << one << " / " << other;
    }
}

// One channel of a picture (0-2 colour, 3 lightness) over grey, minus its 3x3 neighbourhood: the fine
// detail that printed letters make, without the gradients and shapes of the art.
std::vector<float> detail(const Image& img, int k) {
    const int w = img.getWidth(), h = img.getHeight();
    std::vector<float> v(size_t(w) * h), out(v.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = img.getPixel(x, y);
            const float a = c.a / 255.f;
            const float ch = k == 3 ? luminanceOverGrey(img, x, y)
                                    : (k == 0   ? c.r
                                       : k == 1 ? c.g
                                                : c.b) /
                                              255.f * a +
                                          0.5f * (1 - a);
            v[size_t(y) * w + x] = ch;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            int n = 0;
            for (int yy = std::max(0, y - 1); yy <= std::min(h - 1, y + 1); ++yy)
                for (int xx = std::max(0, x - 1); xx <= std::min(w - 1, x + 1); ++xx)
                    sum += v[size_t(yy) * w + xx], ++n;
            out[size_t(y) * w + x] = v[size_t(y) * w + x] - sum / n;
        }
    return out;
}

// How closely a picture's fine detail follows a rendering of a text at the place where the old
// placeholder printed its name (the middle): |correlation| from 0 to 1, best over one-pixel shifts and
// over the colour channels and lightness.
float nameLikeness(const Image& whole, const Image& text) {
    if (text.empty() || text.getWidth() > whole.getWidth() || text.getHeight() > whole.getHeight())
        return 0.f;
    Image mask;
    mask.initWithColor(text.getWidth(), text.getHeight(), engine::Color4B::transparent());
    for (int y = 0; y < text.getHeight(); ++y)
        for (int x = 0; x < text.getWidth(); ++x) {
            const uint8_t a = text.getPixel(x, y).a;
            mask.setPixel(x, y, engine::Color4B(a, a, a, 255));
        }
    const std::vector<float> m = detail(mask, 0);
    // Only the middle of the picture, where the name went, with a margin for the shifts.
    const int tw = text.getWidth(), th = text.getHeight(), margin = 3;
    const int x0 = std::max(0, (whole.getWidth() - tw) / 2 - margin),
              y0 = std::max(0, (whole.getHeight() - th) / 2 - margin);
    const int W = std::min(whole.getWidth() - x0, tw + 2 * margin),
              H = std::min(whole.getHeight() - y0, th + 2 * margin);
    Image picture;
    picture.initWithColor(W, H, engine::Color4B::transparent());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) picture.setPixel(x, y, whole.getPixel(x0 + x, y0 + y));
    const int ox = (whole.getWidth() - tw) / 2 - x0, oy = (whole.getHeight() - th) / 2 - y0;
    float best = 0.f;
    for (int k = 0; k < 4; ++k) {
        const std::vector<float> d = detail(picture, k);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                double sdd = 0, smm = 0, sdm = 0;
                for (int y = 0; y < th; ++y)
                    for (int x = 0; x < tw; ++x) {
                        const int px = ox + dx + x, py = oy + dy + y;
                        if (px < 0 || py < 0 || px >= W || py >= H)
                            continue;
                        const double a = d[size_t(py) * W + px], b = m[size_t(y) * tw + x];
                        sdd += a * a, smm += b * b, sdm += a * b;
                    }
                if (sdd > 1e-9 && smm > 1e-9)
                    best = std::max(best, float(std::abs(sdm) / std::sqrt(sdd * smm)));
            }
    }
    return best;
}

// Back is one control wherever it is drawn: every back button of every section and game is the same
// picture in the same state, whatever its size.
TEST(ArtKit, EveryBackButtonIsOneControl) {
    std::map<std::string, std::vector<const art::ArtEntry*>> byState;
    for (const art::ArtEntry* e : allEntries()) {
        std::string name = e->name;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (name.find("backbutton") != std::string::npos || name.find("backbtn") != std::string::npos)
            byState[e->state].push_back(e);
    }
    ASSERT_EQ(byState.size(), 2u) << "a normal and a pressed face";
    for (const auto& [state, entries] : byState) {
        SCOPED_TRACE(state);
        EXPECT_GE(entries.size(), 7u);
        const art::ArtEntry& first = *entries.front();
        const Image model = drawOrFail(first);
        const FaceTone tone = toneOf(model);
        for (const art::ArtEntry* e : entries) {
            const Image face = drawOrFail(*e);
            if (face.getWidth() == model.getWidth() && face.getHeight() == model.getHeight()) {
                EXPECT_EQ(changedShare(face, model), 0.f) << e->name << " / " << first.name;
            } else {
                const FaceTone other = toneOf(face);
                EXPECT_NEAR(other.lightness, tone.lightness, 0.03f) << e->name << " / " << first.name;
                EXPECT_NEAR(other.colour, tone.colour, 0.05f) << e->name << " / " << first.name;
            }
        }
    }
}

TEST(ArtKit, NoPictureCarriesItsFileName) {
    // The names that used to be printed across the screens, and every eleventh entry of the list.
    const std::vector<std::string> named = {"TipPopUpBoxBG.png",
                                            "BotBorderBar.png",
                                            "CUForeground.png",
                                            "BankButtonUnselected.png",
                                            "DDOkayButtonUnselected.png",
                                            "HelpButtonUnselected.png",
                                            "SaveBG.png",
                                            "DropDownPanelBG.png"};
    std::vector<const art::ArtEntry*> sample;
    const auto all = allEntries();
    for (size_t i = 0; i < all.size(); ++i)
        if (i % 11 == 0 || std::find(named.begin(), named.end(), all[i]->name) != named.end())
            sample.push_back(all[i]);
    art::ArtBook labelled;
    std::string error;
    ASSERT_TRUE(labelled.load(readArtList(), &error)) << error;
    labelled.setDebugLabels(true);
    int measured = 0;
    for (const art::ArtEntry* e : sample) {
        const std::string stem = std::filesystem::path(e->name).stem().string();
        const Image text = art::Caption::render(appBook().style().captionFont, stem, e->width - 4,
                                                std::min(e->height - 2, art::ArtBook::kDebugLabelHeight));
        if (text.empty() || text.getWidth() < 12 || text.getWidth() > e->width ||
            text.getHeight() > e->height)
            continue;  // too small a picture to carry a readable name
        ++measured;
        // The measure sees a name when one is printed (the generator's debug labels)...
        Image withName;
        ASSERT_TRUE(labelled.draw(*e, withName, &error)) << error;
        const float control = nameLikeness(withName, text), real = nameLikeness(drawOrFail(*e), text);
        EXPECT_GT(control, 0.45f) << e->name << ": the measure misses a printed name";
        // ...and the real picture does not carry it.
        EXPECT_LT(real, 0.3f) << e->name << " shows its file name";
    }
    EXPECT_GT(measured, 60);
}

// The frames of one animation: in a sheet, the names that differ only by a number at the end
// ("DDTrackSnoutly0.png" ... "DDTrackSnoutly5.png"), in the order of that number.
std::vector<std::vector<const art::ArtEntry*>> animations() {
    std::vector<std::vector<const art::ArtEntry*>> out;
    for (const auto& sheet : appBook().sheets()) {
        std::map<std::string, std::map<int, const art::ArtEntry*>> byStem;
        for (const auto& f : sheet.frames) {
            const std::string stem = std::filesystem::path(f.name).stem().string();
            const size_t digits = stem.find_last_not_of("0123456789") + 1;
            if (f.name.size() > 4 && f.name.substr(f.name.size() - 4) == ".png" && digits > 0 &&
                digits < stem.size() && std::isalpha(static_cast<unsigned char>(stem[digits - 1])))
                byStem[stem.substr(0, digits)][std::stoi(stem.substr(digits))] = &f;
        }
        for (const auto& [stem, frames] : byStem) {
            if (frames.size() < 2)
                continue;
            std::vector<const art::ArtEntry*> run;
            for (const auto& [n, f] : frames) run.push_back(f);
            out.push_back(run);
        }
    }
    return out;
}

TEST(ArtKit, ConsecutiveFramesOfEveryAnimationDiffer) {
    const auto runs = animations();
    ASSERT_GT(runs.size(), 20u);
    for (const auto& run : runs)
        for (size_t i = 1; i < run.size(); ++i) {
            const Image one = drawOrFail(*run[i - 1]), next = drawOrFail(*run[i]);
            if (one.getWidth() != next.getWidth() || one.getHeight() != next.getHeight())
                continue;  // frames of different sizes differ by their outline already
            // Motion moves a visible part of the picture (a blinking eye is about a hundredth of a
            // head), not a stray pixel.
            EXPECT_GT(changedShare(one, next), 0.005f) << run[i - 1]->name << " / " << run[i]->name;
        }
}

TEST(ArtKit, EveryMemoryFaceDiffersFromEveryOtherAndFromTheBack) {
    const art::ArtSheet* cards = nullptr;
    for (const auto& s : appBook().sheets())
        if (s.name == "SMcards.plist")
            cards = &s;
    ASSERT_NE(cards, nullptr);
    const art::ArtEntry* back = nullptr;
    for (const auto& f : cards->frames)
        if (f.name == "SMcardback.png")
            back = &f;
    ASSERT_NE(back, nullptr);
    // Every other card-sized frame of the sheet is a face ("SM" + the card's value).
    std::vector<const art::ArtEntry*> faces;
    for (const auto& f : cards->frames)
        if (&f != back && f.width == back->width && f.height == back->height)
            faces.push_back(&f);
    // The largest board deals twenty-four pairs.
    ASSERT_EQ(faces.size(), 24u);
    faces.push_back(back);
    std::vector<Image> drawn;
    for (const auto* f : faces) drawn.push_back(drawOrFail(*f));
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j)
            EXPECT_GT(changedShare(drawn[i], drawn[j]), 0.05f)
                << faces[i]->name << " looks like " << faces[j]->name;
}

TEST(ArtKit, EveryHelpAndTutorialPageHoldsItsText) {
    std::vector<std::string> pages = {"SMrules.png", "SCFintro.png", "SVtutorial3CU.png"};
    for (int i = 1; i <= 9; ++i) pages.push_back("SDsmashtip" + std::to_string(i) + ".png");
    for (int i = 1; i <= 7; ++i) pages.push_back("SVtutorial" + std::to_string(i) + ".png");
    std::map<std::string, const art::ArtEntry*> byName;
    for (const auto* e : allEntries()) byName[e->name] = e;
    for (const std::string& name : pages) {
        ASSERT_TRUE(byName.count(name)) << name;
        const art::ArtEntry& page = *byName[name];
        EXPECT_EQ(page.kind, "page") << name;
        ASSERT_GT(page.text.size(), 60u) << name << " teaches nothing";
        // Its words are drawn: against the same page without them, the body covers a good part
        // of the paper (a paragraph, not a stray word).
        art::ArtEntry blank = page;
        blank.text.clear();
        const float body = changedShare(drawOrFail(page), drawOrFail(blank));
        EXPECT_GT(body, 0.04f) << name << " shows too little of its text";
    }
    // The numbered pages each say their step.
    for (int i = 1; i <= 7; ++i) {
        const std::string step = "Step " + std::to_string(i) + " of 7";
        EXPECT_EQ(byName["SVtutorial" + std::to_string(i) + ".png"]->caption.rfind(step, 0), 0u) << step;
    }
    EXPECT_EQ(byName["SVtutorial3CU.png"]->caption.rfind("Step 3 of 7", 0), 0u);
}

TEST(ArtKit, WornPiecesSitOnTheMascot) {
    // Worn pictures are centred on the figure, so each must fall on the mascot's own picture: a hat
    // on the top of the head, glasses and masks over the face, coats and suits over the body.
    std::map<std::string, const art::ArtEntry*> byName;
    for (const auto* e : allEntries()) byName[e->name] = e;
    ASSERT_TRUE(byName.count("snoutly0.png"));
    const Image mascot = drawOrFail(*byName["snoutly0.png"]);
    int worn = 0;
    for (const auto& [name, e] : byName) {
        if (e->shape.rfind("worn-", 0) != 0)
            continue;
        ++worn;
        ASSERT_EQ(e->width, mascot.getWidth()) << name;
        ASSERT_EQ(e->height, mascot.getHeight()) << name;
        const Image piece = drawOrFail(*e);
        long ink = 0, onFigure = 0;
        double sumY = 0;
        for (int y = 0; y < piece.getHeight(); ++y)
            for (int x = 0; x < piece.getWidth(); ++x)
                if (piece.getPixel(x, y).a > 128) {
                    ++ink, sumY += y;
                    onFigure += mascot.getPixel(x, y).a > 128;
                }
        ASSERT_GT(ink, 200) << name << " draws nothing";
        const float middle = float(sumY / ink) / piece.getHeight();
        if (e->shape == "worn-hat") {
            EXPECT_LT(middle, 0.35f) << name << " is not on the head";
        }
        if (e->shape == "worn-eyes") {
            EXPECT_NEAR(middle, 0.47f, 0.1f) << name << " is not over the eyes";
        }
        if (e->shape == "worn-coat" || e->shape == "worn-feet") {
            EXPECT_GT(middle, 0.6f) << name << " is not on the body";
        }
        if (e->shape != "worn-back" && e->shape != "worn-tail") {
            EXPECT_GT(float(onFigure) / float(ink), 0.5f) << name << " hangs off the mascot";
        }
    }
    EXPECT_GT(worn, 40);
}

}  // namespace

namespace {

const art::ArtEntry* entryNamed(const std::string& name) {
    for (const art::ArtEntry* e : allEntries())
        if (e->name == name)
            return e;
    ADD_FAILURE() << "no art entry " << name;
    return nullptr;
}

// How far the picture's pixels spread in lightness: a flat fill is 0, a texture well above.
float lightnessSpread(const Image& img) {
    double sum = 0, square = 0;
    const int n = img.getWidth() * img.getHeight();
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x) {
            const float l = luminanceOverGrey(img, x, y);
            sum += l;
            square += l * l;
        }
    const double mean = sum / n;
    return float(std::sqrt(std::max(0.0, square / n - mean * mean)));
}

// The topmost row holding a mostly opaque pixel.
int topOfFigure(const Image& img) {
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            if (img.getPixel(x, y).a > 128)
                return y;
    return img.getHeight();
}

}  // namespace

// The dig's ground is laid edge to edge: every block covers its whole cell, shows the texture of
// its material (not a flat fill), and no two blocks of one material look the same.
TEST(ArtKit, EveryGroundBlockCoversItsCellWithATextureOfItsOwn) {
    std::map<std::string, std::vector<std::pair<std::string, Image>>> byMaterial;
    for (const art::ArtEntry* e : allEntries()) {
        // "SD<material>block<n>-<n>.png"
        const size_t at = e->name.find("block");
        const std::string material = at == std::string::npos ? "" : e->name.substr(2, at - 2);
        if (e->name.rfind("SD", 0) != 0 || (material != "dirt" && material != "sand" && material != "snow" &&
                                            material != "lava" && material != "stone"))
            continue;
        Image img = drawOrFail(*e);
        int clear = 0;
        for (int y = 0; y < img.getHeight(); ++y)
            for (int x = 0; x < img.getWidth(); ++x) clear += img.getPixel(x, y).a < 250;
        EXPECT_EQ(clear, 0) << e->name << " leaves part of its cell see-through";
        EXPECT_GT(lightnessSpread(img), 0.03f) << e->name << " is a flat fill";
        byMaterial[material].push_back({e->name, std::move(img)});
    }
    ASSERT_EQ(byMaterial.size(), 5u);
    EXPECT_EQ(byMaterial["sand"].size(), 6u);
    for (const auto& [material, blocks] : byMaterial)
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t j = i + 1; j < blocks.size(); ++j)
                EXPECT_GT(changedShare(blocks[i].second, blocks[j].second), 0.02f)
                    << blocks[i].first << " / " << blocks[j].first;
}

// The characters of the stories are told apart by their outlines, not by their colour: compared as
// silhouettes, every first frame differs clearly from every other of its size.
TEST(ArtKit, EveryStoryCharacterHasItsOwnSilhouette) {
    const std::vector<std::string> names = {
        "molethief0.png",    "SDpenguin0.png",      "SVsmashula0.png",     "SVgrammybookworm0.png",
        "SVgobbler0.png",    "SVpostmaster0.png",   "SVcandyworker0.png",  "SVteddytoystore0.png",
        "SVdinodocent0.png", "SVprofessorowl0.png", "SVelectriccrab0.png", "SVcatbeard0.png"};
    std::vector<std::pair<std::string, Image>> shapes;
    for (const std::string& n : names) {
        const art::ArtEntry* e = entryNamed(n);
        if (!e)
            continue;
        Image img = drawOrFail(*e);
        for (int y = 0; y < img.getHeight(); ++y)
            for (int x = 0; x < img.getWidth(); ++x)
                img.setPixel(x, y, engine::Color4B(255, 255, 255, img.getPixel(x, y).a > 128 ? 255 : 0));
        shapes.push_back({n, std::move(img)});
    }
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            const Image &a = shapes[i].second, &b = shapes[j].second;
            if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
                continue;
            EXPECT_GT(changedShare(a, b), 0.06f) << shapes[i].first << " / " << shapes[j].first;
        }
}

// The runner's frames 0 to 5 are one bound up off the track: the figure rises frame by frame, and
// its shadow (the same frame in black) thus shows the hop.
TEST(ArtKit, TheRunnerRisesThroughItsBound) {
    int last = -1;
    for (int n = 0; n <= 5; ++n) {
        const art::ArtEntry* e = entryNamed("DDTrackSnoutly" + std::to_string(n) + ".png");
        ASSERT_NE(e, nullptr);
        const int top = topOfFigure(drawOrFail(*e));
        if (last >= 0) {
            EXPECT_LT(top, last) << e->name << " is not higher than the frame before";
        }
        last = top;
    }
}

// The candy stands behind the machine and shows through its window: the window's middle is nearly
// clear while the machine's body beside it is solid.
TEST(ArtKit, TheCandyMachineShowsWhatStandsBehindItsWindow) {
    const art::ArtEntry* e = entryNamed("SCFcandymachine.png");
    ASSERT_NE(e, nullptr);
    const Image img = drawOrFail(*e);
    const int w = img.getWidth(), h = img.getHeight();
    EXPECT_LT(img.getPixel(w / 2, int(h * 0.62f)).a, 64);
    EXPECT_EQ(img.getPixel(int(w * 0.3f), int(h * 0.8f)).a, 255);
}

TEST(ArtKit, TheJellyShowsTheCoinsCaughtInIt) {
    // The jelly game's coins lie under the jelly: its dome must be green but see-through, or the
    // child has nothing to find. Bubbles and gloss may be solid; the body of the dome may not.
    const art::ArtEntry* e = entryNamed("SCFgelly.png");
    ASSERT_NE(e, nullptr);
    const Image img = drawOrFail(*e);
    const int w = img.getWidth(), h = img.getHeight();
    std::vector<int> alphas;
    for (float fx = 0.3f; fx <= 0.7f; fx += 0.1f)
        for (float fy = 0.4f; fy <= 0.76f; fy += 0.09f)
            alphas.push_back(img.getPixel(int(w * fx), int(h * fy)).a);
    std::sort(alphas.begin(), alphas.end());
    const int median = alphas[alphas.size() / 2];
    EXPECT_LT(median, 200) << "the dome hides what is under it";
    EXPECT_GT(median, 80) << "the dome is not there";
}

namespace {

// The picture's opaque part, cut to its own bounds and scaled to a square: where a piece sits and
// how large it is drawn no longer count, only what it shows.
Image shownPart(const Image& img) {
    int x0 = img.getWidth(), y0 = img.getHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            if (img.getPixel(x, y).a > 32) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    Image part;
    if (x1 < x0) {
        part.initWithColor(48, 48, engine::Color4B(0, 0, 0, 0));
        return part;
    }
    part.initWithColor(x1 - x0 + 1, y1 - y0 + 1, engine::Color4B(0, 0, 0, 0));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) part.setPixel(x - x0, y - y0, img.getPixel(x, y));
    return art::scaleImage(part, 48, 48);
}

// Opaque pixels in one row or one column, as a share of that row's or column's length.
float rowFill(const Image& img, float fy) {
    const int y = std::clamp(int(fy * img.getHeight()), 0, img.getHeight() - 1);
    int n = 0;
    for (int x = 0; x < img.getWidth(); ++x) n += img.getPixel(x, y).a > 128;
    return float(n) / float(img.getWidth());
}
float columnFill(const Image& img, float fx) {
    const int x = std::clamp(int(fx * img.getWidth()), 0, img.getWidth() - 1);
    int n = 0;
    for (int y = 0; y < img.getHeight(); ++y) n += img.getPixel(x, y).a > 128;
    return float(n) / float(img.getHeight());
}
float opaqueShare(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x) n += img.getPixel(x, y).a > 128;
    return float(n) / float(img.getWidth() * img.getHeight());
}

}  // namespace

// Everything the closet sells is a picture of its own, worn on the mascot and on the store's shelf:
// compared by what they show (each cut to its own bounds), no two items look alike, so a helmet and
// a jersey never wear one football.
TEST(ArtKit, NoTwoClosetItemsDrawTheSamePicture) {
    std::ifstream in(testkit::sourceDir() + "/assets/closetdata.json");
    const json closet = json::parse(in);
    std::vector<json> items;
    std::function<void(const json&)> walk = [&](const json& j) {
        if (j.is_object() && j.contains("fileName"))
            items.push_back(j);
        if (j.is_structured())
            for (const auto& v : j) walk(v);
    };
    walk(closet);
    ASSERT_GT(items.size(), 40u);
    for (const char* field : {"fileName", "displayFileName"}) {
        std::vector<std::pair<std::string, Image>> shown;
        for (const json& item : items) {
            const art::ArtEntry* e = entryNamed(item.at(field).get<std::string>());
            ASSERT_NE(e, nullptr);
            shown.push_back({item.at("name").get<std::string>(), shownPart(drawOrFail(*e))});
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_GT(changedShare(shown[i].second, shown[j].second), 0.1f)
                    << "\"" << shown[i].first << "\" and \"" << shown[j].first << "\" look alike (" << field
                    << ")";
    }
}

// The dig's help arrows and its win stamp are drawn as the things they are, not as plain blocks: a
// block fills nearly all of its picture and is as tall at one end as at the other; an arrow narrows to
// its point and has a shaft thinner than its head, and a stamp is far narrower at its handle than at
// its foot. A plain block of the same size fails each measure.
TEST(ArtKit, TheDigsArrowsAndStampAreNotPlainShapes) {
    auto arrowLike = [](const Image& img) {
        return opaqueShare(img) < 0.75f && columnFill(img, 0.92f) < 0.5f * columnFill(img, 0.55f) &&
               columnFill(img, 0.25f) < 0.6f * columnFill(img, 0.55f);
    };
    auto stampLike = [](const Image& img) {
        return opaqueShare(img) < 0.8f && rowFill(img, 0.35f) < 0.45f * rowFill(img, 0.7f) &&
               rowFill(img, 0.15f) < 0.8f * rowFill(img, 0.9f);
    };
    const art::ArtEntry* arrow = entryNamed("SDarrowrightcyan.png");
    const art::ArtEntry* stamp = entryNamed("SDsmashstamp.png");
    ASSERT_TRUE(arrow && stamp);
    EXPECT_TRUE(arrowLike(drawOrFail(*arrow)));
    EXPECT_TRUE(stampLike(drawOrFail(*stamp)));
    for (const art::ArtEntry* e : {arrow, stamp}) {
        art::ArtEntry block = *e;
        block.shape = "round";
        const Image plain = drawOrFail(block);
        EXPECT_FALSE(arrowLike(plain)) << e->name;
        EXPECT_FALSE(stampLike(plain)) << e->name;
    }
}
