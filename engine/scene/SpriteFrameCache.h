#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/scene/SpriteFrame.h"

namespace engine {

// Sprite frames by name, filled from sprite-sheet files (XML property lists of frames with
// rectangles, offsets and a rotation flag, formats 0 to 3). A sheet that is held keeps its frames
// through `removeUnusedSpriteFrames`.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    // Loads the sheet once (its texture named by its metadata, else the sheet's name with ".png");
    // false, with a log line, when the sheet or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Loads the sheet unless every named frame is already in the cache (another, smaller sheet may
    // hold them), so a caller that needs only those frames does not wait for this sheet's decode.
    bool addSpriteFramesUnlessPresent(const std::string& plist, std::initializer_list<std::string> frames);
    // Reads a sheet's text against a texture already made (tests, generated sheets).
    bool addSpriteFramesWithContent(const std::string& plistXml, TexturePtr texture,
                                    const std::string& sheetName);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFramePtr frame, const std::string& name);
    // Null when there is no such frame; each missing name is logged once.
    SpriteFramePtr getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const;

    void holdSpriteFramesFromFile(const std::string& plist);
    void releaseSpriteFramesFromFile(const std::string& plist);

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops frames that no sprite uses, except those of held sheets (and, given a mark, those added
    // after it).
    void removeUnusedSpriteFrames();
    void removeUnusedSpriteFramesAddedBy(uint64_t mark);
    // Counts the frames added: a mark taken now is passed by every frame added later.
    uint64_t addedMark() const;
    void removeSpriteFrames();

  private:
    struct Entry {
        SpriteFramePtr frame;
        std::string sheet;
        uint64_t added = 0;
    };
    bool loadSheetLocked(const std::string& plist, const std::string& xml, TexturePtr texture);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> frames_;
    std::set<std::string> loadedSheets_;
    std::map<std::string, int> holds_;
    std::set<std::string> missingLogged_;
    uint64_t addedClock_ = 0;
};

}  // namespace engine
