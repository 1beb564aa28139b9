#pragma once
#include <memory>
#include <string>

#include "api/GenericData.h"

class WebTextureNode;

// One item of the closet catalogue (clothing for the mascot). Its two pictures belong to the
// signed-in login's closet picture table; the item only refers to them.
class ClosetItemData : public GenericData {
  public:
    explicit ClosetItemData(const json::Object& item);

    using GenericData::handleLoadResponse;
    virtual bool handleLoadResponse(const json::Object& item);

    std::string id;
    std::string item_name;
    std::string item_type;
    std::string cost;
    std::string z_order;
    // The signed-in login's closet picture under the asset id read as a number (its leading digits,
    // 0 when none); null without a login or when the table has no such picture.
    static std::shared_ptr<WebTextureNode> textureForAssetId(const std::string& assetId);

    std::shared_ptr<WebTextureNode> displayTexture;
    std::shared_ptr<WebTextureNode> activeTexture;
};
