#include "api/ClosetItemData.h"

ClosetItemData::ClosetItemData(const json::Object& item) { ClosetItemData::handleLoadResponse(item); }

bool ClosetItemData::handleLoadResponse(const json::Object& item) {
    std::string displayAsset;
    std::string activeAsset;
    walkKeysSkippingMistyped(item, {{"id", id},
                    {"item_name", item_name},
                    {"item_type", item_type},
                    {"cost", cost},
                    {"z_order", z_order},
                    {"display_asset_id", displayAsset},
                    {"active_asset_id", activeAsset}});
    displayTexture = closetTextureByID(displayAsset);
    activeTexture = closetTextureByID(activeAsset);
    return true;
}
