/*
 * Reads a level file and turns it into a grid of tiles standing on bedrock, then answers questions
 * about that grid. init loads the dictionary, and buildTiles checks it, sizes the tiles from the
 * column count and fills columns_; a failure in either makes init return false. Tiles are held as
 * columns_[x][y] with row 0 at the bottom, and the lookups rely on that order. makeSinkholes is a
 * separate step, for when this node has a parent.
 */
#include "games/dig/SDLevelBuilder.h"

#include <cmath>

#include "core/DictionaryMember.h"
#include "core/GameDictionary.h"
#include "core/UITools.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "games/dig/SDRules.h"

using namespace engine;

std::shared_ptr<SDLevelBuilder> SDLevelBuilder::create(const std::string& fileName, SDBlock::Draw draw) {
    return createNode<SDLevelBuilder>(fileName, std::move(draw));
}

bool SDLevelBuilder::init(const std::string& fileName, SDBlock::Draw draw) {
    if (!Node::init())
        return false;
    hasSinkholes_ = false;
    fileName_ = fileName;
    // An empty draw function falls back to the default; the result is handed to each tile made
    // below.
    draw_ = draw ? std::move(draw) : SDBlock::defaultDraw();
    if (!loadFile())
        return false;
    return buildTiles();
}

bool SDLevelBuilder::loadFile() {
    dictionary_ = GameDictionary::create(fileName_);
    if (!dictionary_)
        return false;
    addChild(dictionary_);
    return true;
}

bool SDLevelBuilder::buildTiles() {
    // A local copy, so erasing the header further down leaves the dictionary's own list whole.
    auto members = dictionary_->getDataVector();
    auto refuse = [&](const char* why) {
        log("SDLevelBuilder: level file %s refused: %s", fileName_.c_str(), why);
        return false;
    };
    // A level the play scene could not play never reaches it.
    if (members.empty())
        return refuse("no members");
    if (!members.front() || members.front()->getMemberName() != "LevelInfo")
        return refuse("no LevelInfo header first");
    const json::Object header = dictionary_->getMemberByName("LevelInfo");
    cols_ = SDRules::readInt(header, "cols");
    rows_ = SDRules::readInt(header, "rows");
    level_ = SDRules::readInt(header, "level");
    balance_ = SDRules::readInt(header, "balance");
    backgroundFile_ = SDRules::readText(header, "background");
    meterBackgroundFile_ = SDRules::readText(header, "meterBG");
    artifactFile_ = SDRules::readText(header, "artifactType");
    artifactCoord_ = SDRules::parseArtifactLoc(SDRules::readText(header, "artifactLoc"));
    // Must come before the tile size is worked out, which divides by cols_, and before
    // positions.front(), which needs at least one tile.
    if (cols_ < 1 || rows_ < 1)
        return refuse("cols or rows below 1");
    members.erase(members.begin());
    // Counted without the header: 7 columns by 10 rows need 70 tiles, so 71 members in the file.
    if (static_cast<long>(members.size()) != static_cast<long>(cols_) * rows_)
        return refuse("the tile count is not cols x rows");

    const float side = UITools::getScaleScreen().width / static_cast<float>(cols_);
    tileSize_ = Size(side, side);
    auto positions = getPositioningGrid();
    const float W = Director::getInstance()->getWinSize().width;
    makeBedrockExtendingTo(Vec2(0.5f * W, positions.front().y - 0.5f * side));

    columns_.assign(size_t(cols_), {});
    int x = 0, y = 0;
    size_t next = 0;
    for (const auto& member : members) {
        auto tile = SDBlock::create(member ? member->getMemberObject() : json::Object(), draw_);
        if (!tile)
            return refuse("a tile could not be made");
        tile->setTileSize(tileSize_);
        tile->setPosition(positions[next++]);
        tile->setCoordinateValues(x, y);
        addChild(tile, 2);
        const auto edges = SDRules::startingEdges(x, y, cols_, rows_, tile->isDiggable());
        tile->setStartingBorders(std::vector<std::string>(edges.begin(), edges.end()));
        if (tile->getType() == "sinkhole")
            hasSinkholes_ = true;
        // Tiles come row by row from the bottom, left to right: with 3 columns, the fourth tile is
        // x = 0, y = 1. Rows fill in order, so push_back puts each tile at index y of its column.
        columns_[size_t(x)].push_back(tile);
        if (x + 1 == cols_) {
            ++y;
            x = 0;
        } else {
            ++x;
        }
    }
    return true;
}

// Reads tileSize_, cols_ and rows_, so those have to be set first.
std::vector<Vec2> SDLevelBuilder::getPositioningGrid() const {
    const Size s = UITools::getScaleScreen();
    const float W = Director::getInstance()->getWinSize().width;
    return SDRules::positioningGrid(W, s.width, s.height, tileSize_.width, cols_, rows_);
}

void SDLevelBuilder::makeBedrockExtendingTo(const Vec2& point) {
    bedrock_ = Sprite::create("SDbedrock.png");
    if (!bedrock_)
        bedrock_ = Sprite::create();
    const float own = bedrock_->getContentSize().width;
    if (own > 0)
        bedrock_->setScale(UITools::getScaleScreen().width / own);
    const float W = Director::getInstance()->getWinSize().width;
    // Slightly less than half the height, so the bedrock's top edge rises a little above the
    // point: at a height of 500 its centre is 240 below and its top 10 above. The tiles, drawn
    // over it, cover that strip and no gap shows.
    bedrock_->setPosition(0.5f * W,
                          point.y - 0.48f * bedrock_->getContentSize().height * bedrock_->getScaleY());
    bedrock_->setColor(SDRules::bedrockTint(level_));
    addChild(bedrock_, 1);
}

// Gives null outside the grid. The sizes of columns_ are checked as well, since they lag behind
// cols_ and rows_ until the build is done.
std::shared_ptr<SDBlock> SDLevelBuilder::getTileByCoordinate(int column, int row) const {
    if (column < 0 || row < 0 || column >= cols_ || row >= rows_ || size_t(column) >= columns_.size() ||
        size_t(row) >= columns_[size_t(column)].size())
        return nullptr;
    return columns_[size_t(column)][size_t(row)];
}

// Matches a circle around each tile's centre, not its square: with tiles 40 wide, a corner is
// about 28 from the centre, beyond the limit of 20, and finds nothing. On an edge shared by two
// tiles the first in column order wins.
std::shared_ptr<SDBlock> SDLevelBuilder::getTileByPosition(const Vec2& point) const {
    for (const auto& column : columns_)
        for (const auto& tile : column)
            if (getTrueDist(tile->getPosition(), point) <= 0.5f * tileSize_.width)
                return tile;
    return nullptr;
}

float SDLevelBuilder::getTrueDist(const Vec2& a, const Vec2& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// Gives the neighbours in the order left, below, right, above, leaving out those past the edge. In
// a 3 by 3 grid, tile (0, 0) yields (1, 0) and then (0, 1).
std::vector<std::shared_ptr<SDBlock>> SDLevelBuilder::getBlocksAdjacentTo(const SDBlock& tile) const {
    const int x = tile.getCoordinateX(), y = tile.getCoordinateY();
    std::vector<std::shared_ptr<SDBlock>> out;
    auto add = [&](int cx, int cy) {
        if (auto t = getTileByCoordinate(cx, cy))
            out.push_back(t);
    };
    if (x != 0)
        add(x - 1, y);
    if (y != 0)
        add(x, y - 1);
    if (x + 1 != cols_)
        add(x + 1, y);
    if (y + 1 != rows_)
        add(x, y + 1);
    return out;
}

// Two sinkholes belong together when their tags are equal. The tile itself is skipped, and null
// means it has no partner.
std::shared_ptr<SDBlock> SDLevelBuilder::getSinkholeConnectedTo(const SDBlock& tile) const {
    for (const auto& column : columns_)
        for (const auto& t : column)
            if (t.get() != &tile && t->getType() == "sinkhole" && t->getTag() == tile.getTag())
                return t;
    return nullptr;
}

void SDLevelBuilder::makeSinkholes() {
    if (!hasSinkholes_)
        return;
    for (const auto& column : columns_)
        for (const auto& t : column)
            if (t->getType() == "sinkhole")
                makeSinkholeAt(t->getPosition());
}

// The hole becomes a child of this node's parent, so without a parent nothing is made. The point
// is in this node's coordinates, and the hole lines up with its tile only while this node sits
// unscaled at its parent's origin.
void SDLevelBuilder::makeSinkholeAt(const Vec2& point) {
    Node* parent = getParent();
    if (!parent)
        return;
    auto hole = Sprite::createWithSpriteFrameName("SDsinkhole1-1.png");
    if (!hole)
        return;
    const Size own = hole->getContentSize();
    if (own.width > 0 && own.height > 0) {
        hole->setScaleX(tileSize_.width / own.width);
        hole->setScaleY(tileSize_.height / own.height);
    }
    hole->setPosition(point);
    parent->addChild(hole, 3);
}

// The upper edge of the top row, taken from column 0: a tile 40 high centred at 700 gives 720.
// Without tiles it is 0.
float SDLevelBuilder::getSurfaceLevel() const {
    auto top = getTileByCoordinate(0, rows_ - 1);
    return top ? top->getPositionY() + 0.5f * tileSize_.height : 0.f;
}
