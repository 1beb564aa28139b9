#pragma once
#include <optional>
#include <string>

#include "engine/base/Color.h"

// The play scene's decisions as plain functions: whether a tile may be dug now, the direction of a
// move, the penguin's target, the facing after a move, the reward, the unlock and the tutorial path.
// The scene feeds them what it reads off its tiles and meter; tests drive them by tables.
namespace SDPlayRules {

// What the diggability test reads of the tapped tile and the scene.
struct DigCheck {
    bool burning = false;
    bool fireProof = false;
    bool hasMeter = true;
    float price = 0;
    int balance = 0;
    std::string type;
    bool diggable = true;
    bool dug = false;
    bool passes = true;  // the tile's own entry test (directional tiles)
    bool hasCurrent = false;
    int currentColumn = 0;
    int currentRow = 0;
    int column = 0;
    int row = 0;
    int rows = 1;
};
bool isTileDiggable(const DigCheck& check);

// "left", "right", "down", "up" or "none", from one cell to another.
std::string getDirection(int fromColumn, int fromRow, int toColumn, int toRow);

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};
// One step on from the penguin's cell along the last direction; none outside the grid.
std::optional<Cell> penguinTarget(const Cell& from, const std::string& direction, int cols, int rows);

// The first move turns the mascot right when the tile lies right of the middle column.
bool firstMoveFacesRight(int column, int cols);

// The points after a win: the level part doubles with money left; every tenth level adds a bonus.
int reward(int points, int level, int balance);
// The unlock to queue after a win: the new level when the stored one is smaller; none after the last.
std::optional<int> unlockToWrite(int newLevel, const std::string& storedUnlocked);

// The level played: levels outside 1..40 play the nearest one.
int clampLevel(int level);

struct TutorialStep {
    Cell tile;
    std::string pointer;  // "LEFT" or "DOWN"
};
// Steps 0 to 6 of level 1; none from 7 on (the pointers stay where they are).
std::optional<TutorialStep> tutorialStep(int step);

// The dressing of each world (1 to 4).
struct World {
    engine::Color4B side;
    std::string sky;
    std::string shovel;
    std::string music;
    std::optional<engine::Color3B> dirtTint;
};
World worldDressing(int world);

// The dirt bits' offset: 1 + a draw modulo the tile height, the height taken as at least one point.
int dirtOffset(int draw, float tileHeight);

}  // namespace SDPlayRules

// The world selection's decisions.
namespace SDPlayRules {

// The unlocked level of this visit from the "Dig" row and the older local copy, and the value to
// queue for the row when it is empty (the visit's own value, so the progress read is kept).
struct Unlocked {
    int level = 1;
    std::optional<int> write;
};
Unlocked unlockedForVisit(const std::string& rowText, int localUnlocked);
// World 1 never locks; world n opens once more than 10 (n - 1) levels are unlocked.
bool worldLocked(int world, int unlocked);
// How many of the world's ten levels are open.
int openCount(int world, int unlocked);
// The selection background's picture count to draw from: 1 to unlocked / 10 + 1, at most 4.
int backgroundChoices(int unlocked);

}  // namespace SDPlayRules
