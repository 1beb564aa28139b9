#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/json/Elements.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

// The dig game's rules as plain functions: worlds and pictures by level, what each tile kind looks like
// and allows, the edge and move rules, the level file's small parses, the grid's cell centres and the
// meter's texts. The tiles, the grid and the meter call these; tests drive them by tables.
namespace SDRules {

// 1 for levels up to 10 (0 included), 2 up to 20, 3 up to 30, 4 up to 40; 0 above 40 (no world).
int worldOf(int level);

// The ordinary tile pictures ("above 10/20/30" tests, so a level above 40 takes the lava ones).
std::vector<std::string> ordinaryPictures(int level);
std::string stonePicture(int level);

// How a label reads: the value, half or twice it, "+$" and the value, "x2", or no label at all.
enum class LabelText { Value, HalfValue, TwiceValue, PlusValue, Double, Hidden };
// How an overlay is sized against the cell.
enum class OverlayScale { None, Picture, HalfPicture, ClawAcross, ClawDown };

struct Kind {
    bool diggable = true;
    std::string overlay;      // sprite frame; empty for none (animated kinds: the first frame)
    std::string sheet;        // the animated kinds' sheet, loaded by the tile
    std::string frameFormat;  // "%d" in it: the animation's frames
    int frameCount = 0;
    float rotation = 0.f;
    bool flipX = false;
    bool flipY = false;
    int opacity = 255;
    OverlayScale scale = OverlayScale::None;
    LabelText label = LabelText::Value;
    engine::Color3B labelColor = engine::Color3B::white();
    bool labelVisible = true;  // shown even on an undiggable tile
};
Kind kindFor(const std::string& type, int level);

// "$0.25" and such without the currency sign: the digits with a point before the last two.
std::string insertDecimal(int cents);
std::string labelTextFor(const Kind& kind, int cents);

// A move onto a directional tile: false when blocked. dx, dy: the mover's position minus the tile's.
bool typePassCheck(const std::string& type, const engine::Vec2& from, const engine::Vec2& to, float dx,
                   float dy);

// One neighbour as the edge rule sees it.
struct Neighbour {
    int column = 0;
    int row = 0;
    bool dug = false;
};
using Edges = std::array<std::string, 4>;  // left, top, right, bottom: "true" shows the edge
Edges edgesFor(int column, int row, const std::vector<Neighbour>& neighbours);
Edges startingEdges(int column, int row, int cols, int rows, bool diggable);
engine::Color3B borderTint(int level);
// Untinted (white) at level 10 and below.
engine::Color3B bedrockTint(int level);

// The leading whole number of a text (leading spaces skipped; 0 when there are no digits).
int leadingInt(const std::string& text);
// "x,y": the first two comma-separated parts; anything after a second comma is ignored.
engine::Vec2 parseArtifactLoc(const std::string& text);

// Cell centres, row 0 first, each row from left to right: window width W, design box w x h, cells
// of side `cell`.
std::vector<engine::Vec2> positioningGrid(float W, float w, float h, float cell, int cols, int rows);

std::string levelFormattedString(int level);
std::string stringForNum(double number);
std::string cashFormattedString(int cents);
// The bar against the starting balance; an empty bar for a start of 0.
float barPercentage(int balance, int startingBalance);

// Converting reads of a level file's object: a missing key or one of another type reads as empty
// text or 0; numbers are truncated toward zero.
std::string readText(const json::Object& object, const char* key);
int readInt(const json::Object& object, const char* key);

}  // namespace SDRules
