/*
 * Reads a closet item and links it to pictures the signed-in login already holds. The asset ids
 * are needed just for that lookup, so they stay local and the item keeps the texture nodes that
 * were found.
 */
#include "api/ClosetItemData.h"

#include "api/LoginData.h"
#include "api/ShellState.h"

ClosetItemData::ClosetItemData(const json::Object& item) {
    ClosetItemData::handleLoadResponse(item);
}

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
    // Looked up once, at load: a picture added to the table later is not seen until the item is
    // loaded again.
    displayTexture = textureForAssetId(displayAsset);
    activeTexture = textureForAssetId(activeAsset);
    return true;
}

std::shared_ptr<WebTextureNode> ClosetItemData::textureForAssetId(const std::string& assetId) {
    const std::shared_ptr<LoginData> login = ShellState::getCurrentLogin();
    if (!login) {
        return nullptr;
    }
    // An empty asset id is looked up as 0.
    const auto picture = login->closetPictures.find(leadingInt(assetId));
    return picture == login->closetPictures.end() ? nullptr : picture->second;
}
