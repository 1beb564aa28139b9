#pragma once
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "games/kit/closetItemInfo.h"

namespace engine {
class Sprite;
}

// A picture card of one owned item in a closet box. Its origin is the centre of its picture.
class ClosetBoxItem : public engine::Node {
  public:
    static constexpr const char* kSheet = "SCDisplaySpriteSheet.plist";

    static std::shared_ptr<ClosetBoxItem> create(const closetItemInfo& info, const engine::Size& size);
    using Node::init;
    virtual bool init(const closetItemInfo& info, const engine::Size& size);

    // The item's key: the id of a service item, else the shown name without blanks and apostrophes.
    std::string getItemName() const;
    closetItemInfo getItemInfo() const { return info; }
    void setItemWorn(bool worn);
    bool getItemWorn() const { return worn; }
    // Refits the picture by its longer side to the new size.
    void setItemSize(const engine::Size& size);
    void startWiggling();
    void stopWiggling();

    engine::Node* getPicture() const { return picture.get(); }
    engine::Sprite* getCheckMark() const { return checkMark.get(); }
    float getBaseScale() const { return baseScale; }
    // The card shows a stand-in: its picture or frame was missing.
    bool isPlaceholder() const { return placeholder_; }

  private:
    closetItemInfo info;
    float baseScale = 1.f;
    bool worn = false;
    std::shared_ptr<engine::Node> picture;
    std::shared_ptr<engine::Sprite> checkMark;
    bool placeholder_ = false;
};
