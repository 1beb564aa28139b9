/*
 * Holds the scenes' decisions as functions of their arguments alone, so they can be called in any
 * order. The first part serves a running level, from the tap test to the reward and the next
 * unlock; the second turns stored progress into open worlds and levels. That progress arrives as
 * text and goes through SDRules::leadingInt, so text without digits counts as 0.
 */
#include "games/dig/SDPlayRules.h"

#include <algorithm>
#include <cstdlib>

#include "games/dig/SDRules.h"

namespace SDPlayRules {

bool isTileDiggable(const DigCheck& c) {
    if (c.burning && !c.fireProof)
        return false;
    if (!c.hasMeter)
        return false;
    // Gold is exempt from the price test, so it can be dug with too little money.
    if (c.price > static_cast<float>(c.balance) && c.type != "gold")
        return false;
    // An artifact tile skips the diggable, dug and entry tests, but not the ones above.
    const bool enterable = (c.diggable && !c.dug && c.passes) || c.type == "artifact";
    if (!enterable)
        return false;
    // Row and column steps are added: a side neighbour gives 1 and passes, a diagonal gives 2 and
    // fails. Before the first dig only the top row is open.
    if (c.hasCurrent)
        return std::abs(c.currentRow - c.row) + std::abs(c.currentColumn - c.column) < 2;
    return c.row == c.rows - 1;
}

// Columns are compared first, so (2,3) to (1,5) reads as "left".
std::string getDirection(int fromColumn, int fromRow, int toColumn, int toRow) {
    if (fromColumn > toColumn)
        return "left";
    if (fromColumn < toColumn)
        return "right";
    if (fromRow > toRow)
        return "down";
    if (fromRow < toRow)
        return "up";
    return "none";
}

std::optional<Cell> penguinTarget(const Cell& from, const std::string& direction, int cols, int rows) {
    Cell to = from;
    if (direction == "left")
        --to.column;
    else if (direction == "right")
        ++to.column;
    else if (direction == "up")
        ++to.row;
    else
        --to.row;
    if (to.column < 0 || to.column > cols - 1 || to.row < 0 || to.row > rows - 1)
        return std::nullopt;
    return to;
}

bool firstMoveFacesRight(int column, int cols) {
    // With 7 columns the middle is 3 and column 4 faces right; with 6 the 2.5 is cut to 2, so
    // column 3 does.
    return column > static_cast<int>((cols - 1) * 0.5f);
}

int reward(int points, int level, int balance) {
    // Level 20 with 100 points and money left: 100 + 40 * 2 + 200 = 380.
    return points + (level + 20) * (balance > 0 ? 2 : 1) + (level % 10 == 0 ? 100 * (level / 10) : 0);
}

std::optional<int> unlockToWrite(int newLevel, const std::string& storedUnlocked) {
    if (newLevel > 40)
        return std::nullopt;
    if (SDRules::leadingInt(storedUnlocked) >= newLevel)
        return std::nullopt;
    return newLevel;
}

int clampLevel(int level) {
    return std::clamp(level, 1, 40);
}

std::optional<TutorialStep> tutorialStep(int step) {
    static const TutorialStep steps[] = {{{0, 3}, "LEFT"}, {{0, 2}, "LEFT"}, {{0, 1}, "LEFT"},
                                         {{1, 1}, "LEFT"}, {{1, 0}, "LEFT"}, {{2, 0}, "DOWN"},
                                         {{3, 0}, "DOWN"}};
    if (step < 0 || step >= 7)
        return std::nullopt;
    return steps[step];
}

World worldDressing(int world) {
    switch (world) {
        case 2:
            return {{244, 219, 157, 255},
                    "SDsky1-1.png",
                    "SDshovel1-1.png",
                    "Desert City.mp3",
                    engine::Color3B(244, 219, 157)};
        case 3:
            return {{255, 255, 255, 255},
                    "SDsnowsky1-1.png",
                    "SDsnowshovel1-1.png",
                    "Moonlight Hall.mp3",
                    std::nullopt};
        case 4:
            return {{198, 31, 33, 255},
                    "SDlavasky1-1.png",
                    "SDshovel1-2.png",
                    "Desert City.mp3",
                    engine::Color3B(198, 31, 33)};
        default:
            return {{174, 110, 71, 255},
                    "SDsky1-1.png",
                    "SDshovel1-1.png",
                    "Dirt Rhodes.mp3",
                    engine::Color3B(174, 110, 71)};
    }
}

int dirtOffset(int draw, float tileHeight) {
    const int span = std::max(1, static_cast<int>(tileHeight));
    // The remainder is taken before abs, so even the smallest int gives a valid result; a height
    // of 48.6 yields 1 to 48.
    return 1 + std::abs(draw % span);
}

}  // namespace SDPlayRules

namespace SDPlayRules {

Unlocked unlockedForVisit(const std::string& rowText, int localUnlocked) {
    Unlocked u;
    u.level = localUnlocked;
    // A row with text wins over the local copy even when smaller, and nothing is queued then.
    if (!rowText.empty()) {
        u.level = SDRules::leadingInt(rowText);
    } else {
        if (u.level <= 0)
            u.level = 1;
        u.write = u.level;
    }
    if (u.level <= 0)
        u.level = 1;
    return u;
}

bool worldLocked(int world, int unlocked) {
    return world > 1 && unlocked <= 10 * (world - 1);
}

int openCount(int world, int unlocked) {
    // With 14 unlocked, world 1 has all 10 open and world 2 has 4; a world still locked gives zero
    // or less.
    return 10 * world < unlocked ? 10 : unlocked - 10 * (world - 1);
}

int backgroundChoices(int unlocked) {
    return std::min(4, unlocked / 10 + 1);
}

}  // namespace SDPlayRules
