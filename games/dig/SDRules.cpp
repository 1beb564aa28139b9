/*
 * Turns a level number, a tile type or a few numbers into what the tiles, the grid and the meter
 * show, with no state kept between calls. The level picks a world, which decides pictures, tints
 * and parts of the Kind that describes a tile type; labelTextFor then needs that Kind to word a
 * price given in whole cents. The edge and move rules compare columns, rows or positions. The
 * parsers answer input they cannot use with 0 or empty text.
 */
#include "games/dig/SDRules.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace SDRules {

namespace {
const engine::Color3B kGrey(150, 150, 150);
const engine::Color3B kGreen(85, 173, 30);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kCyan(0, 255, 255);

std::vector<std::string> numbered(const char* stem, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(std::string(stem) + std::to_string(i) + ".png");
    return out;
}
// One digit gets "0.0" before it, two digits "0."; longer texts only the point before the last two.
std::string pointBeforeLastTwo(const std::string& digits) {
    if (digits.size() == 1)
        return "0.0" + digits;
    if (digits.size() == 2)
        return "0." + digits;
    return digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}
}  // namespace

int worldOf(int level) {
    if (level <= 10)
        return 1;
    if (level <= 20)
        return 2;
    if (level <= 30)
        return 3;
    if (level <= 40)
        return 4;
    return 0;
}

std::vector<std::string> ordinaryPictures(int level) {
    if (level > 30)
        return numbered("SDlavablock1-", 4);
    if (level > 20)
        return numbered("SDsnowblock1-", 5);
    if (level > 10)
        return numbered("SDsandblock1-", 6);
    return numbered("SDdirtblock1-", 5);
}

std::string stonePicture(int level) {
    if (level > 30)
        return "SDstoneblock3-1.png";
    if (level > 20)
        return "SDstoneblock2-1.png";
    return "SDstoneblock1-1.png";
}

// Starts from a plain Kind, diggable with a visible value label, and each branch changes only what
// differs. An unknown type matches no branch and comes back as that plain tile.
Kind kindFor(const std::string& type, int level) {
    const int world = worldOf(level);
    Kind k;
    // A plain value label is grey in worlds 2 and 3; the named colours below hold in every world.
    if (world == 2 || world == 3)
        k.labelColor = kGrey;
    const char* vertical = world == 3   ? "SDdirectV2-1.png"
                           : world == 4 ? "SDdirectV3-1.png"
                                        : "SDdirectV1-1.png";
    const char* horizontal = world == 3   ? "SDdirectH2-1.png"
                             : world == 4 ? "SDdirectH3-1.png"
                                          : "SDdirectH1-1.png";
    if (type == "artifact") {
        k.label = LabelText::Hidden;
    } else if (type == "impassable") {
        k.diggable = false;
        k.label = LabelText::Hidden;
    } else if (type == "topdirectional" || type == "botdirectional") {
        k.overlay = vertical;
        k.scale = OverlayScale::Picture;
        k.flipY = type == "botdirectional";
    } else if (type == "leftdirectional" || type == "rightdirectional") {
        k.overlay = horizontal;
        k.scale = OverlayScale::Picture;
        k.flipX = type == "leftdirectional";
    } else if (type == "gold") {
        k.overlay = "SDgold1-1.png";
        k.scale = OverlayScale::HalfPicture;
        k.label = LabelText::PlusValue;
        k.labelColor = kGreen;
    } else if (type == "molethief") {
        k.diggable = false;
        k.sheet = "molethief.plist";
        k.frameFormat = "molethief%d.png";
        k.frameCount = 8;
        k.overlay = "molethief0.png";
        k.scale = OverlayScale::Picture;
        k.label = LabelText::Double;
        k.labelColor = kRed;
        // Undiggable, yet its "x2" stays visible: the check after the branches leaves this type
        // out.
        k.labelVisible = true;
    } else if (type == "moletollright" || type == "moletollleft" || type == "moletolltop" ||
               type == "moletollbot") {
        k.overlay = "SDmoleclaw1-1.png";
        k.opacity = 100;
        k.flipX = type == "moletollleft";
        k.rotation = type == "moletolltop" ? -90.f : type == "moletollbot" ? 90.f : 0.f;
        // Derived from the rotation, so that has to be set first: 0 for left and right claws, a
        // quarter turn for top and bottom.
        k.scale = k.rotation == 0.f ? OverlayScale::ClawAcross : OverlayScale::ClawDown;
        k.label = LabelText::HalfValue;
        k.labelColor = kRed;
    } else if (type == "penguin") {
        const char* name = world == 4 ? "SDlavapenguin" : "SDpenguin";
        k.sheet = std::string(name) + ".plist";
        k.frameFormat = std::string(name) + "%d.png";
        k.frameCount = 5;
        k.overlay = std::string(name) + "0.png";
        k.scale = OverlayScale::Picture;
    } else if (type == "cracked") {
        k.overlay = world == 4 ? "SDcrackedice2-1.png" : "SDcrackedice1-1.png";
        k.scale = OverlayScale::Picture;
        k.label = LabelText::TwiceValue;
        k.labelColor = kCyan;
    } else if (type == "magmacore") {
        k.diggable = false;
        k.overlay = "SDmagmacore1-1.png";
        k.scale = OverlayScale::Picture;
        k.label = LabelText::Hidden;
    } else if (type == "sinkhole") {
        k.overlay = "SDsinkcrack1-1.png";
        k.scale = OverlayScale::Picture;
    } else if (type == "mutton") {
        k.overlay = "SDmagmamutton1-1.png";
        k.scale = OverlayScale::Picture;
    }
    // Visibility is settled after the branches, as it depends on the diggable flag and the label
    // they choose. An artifact is diggable but has no label, so it needs the second test.
    if (!k.diggable && type != "molethief")
        k.labelVisible = false;
    if (k.label == LabelText::Hidden)
        k.labelVisible = false;
    return k;
}

std::string insertDecimal(int cents) {
    return pointBeforeLastTwo(std::to_string(cents));
}

std::string labelTextFor(const Kind& kind, int cents) {
    switch (kind.label) {
        case LabelText::HalfValue:
            // Half a cent is dropped: 25 cents reads "$0.12".
            return "$" + insertDecimal(static_cast<int>(cents * 0.5));
        case LabelText::TwiceValue:
            // 25 cents reads "$0.50" on the first line. The last literal stands apart because a
            // hex escape takes in every hex digit that follows, and the 2 would become part of it.
            return "$" + insertDecimal(cents * 2) +
                   "\n\xC3\xB7"
                   "2";
        case LabelText::PlusValue:
            return "+$" + insertDecimal(cents);
        case LabelText::Double:
            return "x2";
        case LabelText::Hidden:
        case LabelText::Value:
            break;
    }
    return "$" + insertDecimal(cents);
}

bool typePassCheck(const std::string& type, const engine::Vec2& from, const engine::Vec2& to, float dx,
                   float dy) {
    if (dx != 0.f && dy != 0.f)
        return true;
    if (dx != 0.f) {
        // A sideways move is refused by the type named after its heading: from x 3 to x 2
        // "leftdirectional" blocks and "rightdirectional" lets pass. The two vertical types refuse
        // any sideways move.
        if (from.x > to.x && type == "leftdirectional")
            return false;
        if (from.x < to.x && type == "rightdirectional")
            return false;
        return type != "topdirectional" && type != "botdirectional";
    }
    if (from.y > to.y && type == "botdirectional")
        return false;
    if (from.y < to.y && type == "topdirectional")
        return false;
    return type != "leftdirectional" && type != "rightdirectional";
}

Edges edgesFor(int column, int row, const std::vector<Neighbour>& neighbours) {
    // An edge starts shown and goes off when an undug neighbour lies on that side. A side with a
    // dug neighbour, or with none at the grid's rim, keeps its edge.
    Edges e{"true", "true", "true", "true"};
    for (const auto& n : neighbours) {
        if (n.dug)
            continue;
        if (n.column > column)
            e[2] = "false";
        else if (n.column < column)
            e[0] = "false";
        else if (n.row > row)
            e[1] = "false";
        else if (n.row < row)
            e[3] = "false";
    }
    return e;
}

Edges startingEdges(int column, int row, int cols, int rows, bool diggable) {
    // An undiggable tile is framed on all sides, others only along the grid's rim. In a grid of 7
    // columns and 10 rows, column 0 and row 9 give left and top.
    if (!diggable)
        return {"true", "true", "true", "true"};
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    return {flag(column == 0), flag(row == rows - 1), flag(column == cols - 1), flag(row == 0)};
}

engine::Color3B borderTint(int level) {
    // Tested on the number, since worldOf gives 0 above 40 and the switch would then answer white.
    if (level > 30)
        return engine::Color3B(198, 31, 33);
    switch (worldOf(level)) {
        case 1:
            return engine::Color3B(174, 110, 71);
        case 2:
            return engine::Color3B(244, 219, 157);
        default:
            return engine::Color3B::white();
    }
}

engine::Color3B bedrockTint(int level) {
    if (level >= 31)
        return engine::Color3B(198, 31, 33);
    if (level >= 21)
        return engine::Color3B(112, 149, 170);
    if (level >= 11)
        return engine::Color3B(244, 219, 157);
    return engine::Color3B::white();
}

int leadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // The sign has to touch the digits: "-12abc" gives -12, "- 5" gives 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 1000000000L)
            break;  // far beyond any grid; stops an overflow on a hostile file
    }
    return static_cast<int>(negative ? -value : value);
}

engine::Vec2 parseArtifactLoc(const std::string& text) {
    std::string parts[2];
    int part = 0;
    for (char c : text) {
        if (c == ',') {
            // Stopping here keeps the index inside the two parts. "3, 7" gives (3, 7), as
            // leadingInt skips the space, and "5" gives (5, 0).
            if (++part >= 2)
                break;
            continue;
        }
        parts[part] += c;
    }
    return engine::Vec2(static_cast<float>(leadingInt(parts[0])), static_cast<float>(leadingInt(parts[1])));
}

std::vector<engine::Vec2> positioningGrid(float W, float w, float h, float cell, int cols, int rows) {
    std::vector<engine::Vec2> out;
    if (rows <= 0 || cols <= 0)
        return out;
    // The grid's top edge meets 0.7 h when there is room. With h 1000 and cells of 50, 10 rows
    // have centres from 225 to 675 and end at 700; 16 rows would start at -75, so max lifts them
    // to 25 and they rise past 0.7 h.
    const float baseY = std::max(0.5f * cell, 0.5f * cell + (0.7f * h - cell * static_cast<float>(rows)));
    // The cell of a column and row lands at index row * cols + column, the order in which the
    // level file lists its tiles.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            out.emplace_back((W - w) / 2 + cell / 2 + cell * static_cast<float>(c),
                             baseY + cell * static_cast<float>(r));
    return out;
}

std::string levelFormattedString(int level) {
    // A multiple of ten closes its world rather than opening the next: 20 gives "Level 2-10", 21
    // gives "Level 3-1".
    const int world = level / 10 + (level % 10 == 0 ? 0 : 1);
    const int stage = level % 10 == 0 ? 10 : level % 10;
    return "Level " + std::to_string(world) + "-" + std::to_string(stage);
}

std::string stringForNum(double number) {
    std::ostringstream out;
    // Stream output drops trailing zeros, so 250.0 gives "250" where std::to_string would give
    // "250.000000"; cashFormattedString counts digits from the end and relies on this.
    out << number;
    return out.str();
}

std::string cashFormattedString(int cents) {
    return "$" + pointBeforeLastTwo(stringForNum(cents));
}

float barPercentage(int balance, int startingBalance) {
    if (startingBalance == 0)
        return 0.f;
    // Dividing as double keeps the fraction. No upper bound is applied: 600 against 500 gives 120.
    return static_cast<float>(static_cast<double>(balance) / startingBalance * 100.0);
}

std::string readText(const json::Object& object, const char* key) {
    auto found = object.Find(key);
    if (found == object.end() || !found->element.Is<json::String>())
        return {};
    return found->element.CastTo<json::String>().Value();
}

int readInt(const json::Object& object, const char* key) {
    auto found = object.Find(key);
    if (found == object.end() || !found->element.Is<json::Number>())
        return 0;
    const double v = found->element.CastTo<json::Number>().Value();
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined.
    if (!std::isfinite(v) || v > 2e9 || v < -2e9)
        return 0;
    return static_cast<int>(v);
}

}  // namespace SDRules
