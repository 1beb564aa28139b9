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
    closetItemInfo getItemInfo() const { return info_; }
    void setItemWorn(bool worn);
    bool getItemWorn() const { return worn_; }
    // Refits the picture by its longer side to the new size.
    void setItemSize(const engine::Size& size);
    void startWiggling();
    void stopWiggling();

    engine::Node* getPicture() const { return picture_.get(); }
    engine::Sprite* getCheckMark() const { return checkMark_.get(); }
    float getBaseScale() const { return baseScale_; }
    // The card shows a stand-in: its picture or frame was missing.
    bool isPlaceholder() const { return placeholder_; }

  private:
    closetItemInfo info_;
    float baseScale_ = 1.f;
    bool worn_ = false;
    std::shared_ptr<engine::Node> picture_;
    std::shared_ptr<engine::Sprite> checkMark_;
    bool placeholder_ = false;
};
