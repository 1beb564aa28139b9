#pragma once
#include "engine/base/Vec2.h"

// One place on the wardrobe shelf's grid: its lower left corner in scroll-layer coordinates, its row
// and column, and whether a box holds it.
class ScrollingTile {
  public:
    ScrollingTile(const engine::Vec2& position, int row, int col)
        : position_(position), row_(row), col_(col) {}

    const engine::Vec2& getPosition() const { return position_; }
    void setPosition(const engine::Vec2& p) { position_ = p; }
    bool getOccupied() const { return occupied_; }
    void setOccupied(bool o) { occupied_ = o; }
    int getRow() const { return row_; }
    void setRow(int r) { row_ = r; }
    int getCol() const { return col_; }
    void setCol(int c) { col_ = c; }

  private:
    engine::Vec2 position_;
    bool occupied_ = false;
    int row_ = 0;
    int col_ = 0;
};
