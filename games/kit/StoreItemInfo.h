#pragma once
#include <string>

class WebTextureNode;

// One piece of clothing for sale: a value record, copied whole.
struct StoreItemInfo {
    // 1 for an item of the service's closet list, 0 for a built-in catalogue item.
    int itemSource = 0;
    // A service item's id; empty for catalogue items.
    std::string itemName;
    // The name shown on the card.
    std::string displayName;
    // The mascot layer's picture; empty for service items.
    std::string fileName;
    // The card picture, a frame of "SCDisplaySpriteSheet.plist"; empty for service items.
    std::string displayFileName;
    // A service item's downloaded picture (not owned); null for catalogue items.
    WebTextureNode* texture = nullptr;
    // "hat", "coat" or "accs".
    std::string itemType;
    // The price in points.
    int cost = 0;
};
