#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "games/dig/SDBlock.h"

class GameDictionary;

// One dig level: reads its file (a "LevelInfo" header first, then cols x rows tiles from the bottom
// row up, each row from the left), lays the tiles out over the bedrock and answers the play scene's
// questions about them. A file that breaks that shape is refused: create() returns null and logs
// one line naming the file and the reason.
class SDLevelBuilder : public engine::Node {
  public:
    static std::shared_ptr<SDLevelBuilder> create(const std::string& fileName,
                                                  SDBlock::Draw draw = SDBlock::defaultDraw());
    using Node::init;
    virtual bool init(const std::string& fileName, SDBlock::Draw draw);

    bool loadFile();
    // False (after the log line) when the file does not give a whole grid.
    bool buildTiles();
    std::vector<engine::Vec2> getPositioningGrid() const;
    void makeBedrockExtendingTo(const engine::Vec2& point);
    std::shared_ptr<SDBlock> getTileByCoordinate(int column, int row) const;
    std::shared_ptr<SDBlock> getTileByPosition(const engine::Vec2& point) const;
    static float getTrueDist(const engine::Vec2& a, const engine::Vec2& b);
    std::vector<std::shared_ptr<SDBlock>> getBlocksAdjacentTo(const SDBlock& tile) const;
    std::shared_ptr<SDBlock> getSinkholeConnectedTo(const SDBlock& tile) const;
    // Call once the builder has a parent: the sinkhole pictures go there.
    void makeSinkholes();
    void makeSinkholeAt(const engine::Vec2& point);

    engine::Size getTileSize() const { return tileSize_; }
    int getRows() const { return rows_; }
    int getCols() const { return cols_; }
    int getBalance() const { return balance_; }
    int getLevel() const { return level_; }
    bool getHasSinkholes() const { return hasSinkholes_; }
    std::string getBackgroundFile() const { return backgroundFile_; }
    std::string getMeterBackgroundFile() const { return meterBackgroundFile_; }
    std::string getArtifactFile() const { return artifactFile_; }
    engine::Vec2 getArtifactCoord() const { return artifactCoord_; }
    float getSurfaceLevel() const;
    engine::Sprite* getBedrock() const { return bedrock_.get(); }

  private:
    int cols_ = 0;
    int rows_ = 0;
    int balance_ = 0;
    bool hasSinkholes_ = false;
    std::string backgroundFile_;
    std::string meterBackgroundFile_;
    std::string fileName_;
    std::string artifactFile_;
    engine::Vec2 artifactCoord_;
    int level_ = 0;
    std::vector<std::vector<std::shared_ptr<SDBlock>>> columns_;
    std::shared_ptr<GameDictionary> dictionary_;
    engine::Size tileSize_;
    SDBlock::Draw draw_;
    std::shared_ptr<engine::Sprite> bedrock_;
};
