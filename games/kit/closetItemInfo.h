#pragma once
#include <string>

class WebTextureNode;

// One owned piece of clothing as the wardrobe shows it: a value record, copied whole.
struct closetItemInfo {
    // 1 for an item of the service's closet list, 0 for a built-in catalogue item.
    int itemSource = 0;
    // The owned-list entry: a built-in name or a service item's id.
    std::string itemName;
    // The name shown to the player.
    std::string displayName;
    // The mascot layer's picture: itemName + ".png".
    std::string fileName;
    // The card picture, a frame of "SCDisplaySpriteSheet.plist": itemName + "Display.png".
    std::string displayFileName;
    // A service item's downloaded picture (not owned); null for built-in items.
    WebTextureNode* texture = nullptr;
    // "hat", "coat" or "accs".
    std::string itemType;
    bool flag = false;
};
