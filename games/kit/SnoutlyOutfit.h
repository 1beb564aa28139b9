#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ClosetItemData;
class WebTextureNode;

// The three places the mascot wears something.
enum class OutfitSlot : int { Hat = 0, Coat = 1, Accessory = 2 };

// What one worn value comes to: nothing, a closet item of the service, or a built-in picture.
struct OutfitPiece {
    enum class Kind { Nothing, ServiceItem, BuiltIn };
    Kind kind = Kind::Nothing;
    // The value the figure holds afterwards: the one given, except that an item id the data
    // manager does not hold becomes the empty text.
    std::string value;
    // The file to draw from (built-in: value + ".png"; service item: its active picture's local
    // file). Empty when there is nothing to draw.
    std::string picture;
    // A service item's active picture, whose texture replaces a picture in place.
    std::shared_ptr<WebTextureNode> activePicture;
    // The layer (local z-order) among the figure's children; a service item's "z_order" read as a
    // whole number (leading blanks, a sign and the leading digits; 0 without digits).
    int layer = 0;
};

// The outfit rules of the mascot, kept apart from the figure so they can be read and tested as a
// table: which values name something, where a built-in picture is layered, how a service item's
// layer is read. No node is made and no file is opened here.
class SnoutlyOutfit {
  public:
    using ItemLookup = std::function<std::shared_ptr<ClosetItemData>(const std::string& id)>;

    static constexpr int kBodyLayer = 0;
    static constexpr int kTailLayer = 1;
    static constexpr int kSuitLayer = 2;
    static constexpr int kFootwearLayer = 3;
    static constexpr int kCoatLayer = 4;
    static constexpr int kAccessoryLayer = 5;
    static constexpr int kHatLayer = 6;

    // The value's meaning for the slot. A whole number is a closet item id looked up with `lookup`;
    // any other text is a built-in name, used as a picture only when name + ".png" is a plain file
    // name (values come from the service, and a path there must never reach the file system).
    static OutfitPiece resolve(OutfitSlot slot, const std::string& value, const ItemLookup& lookup);

    // Neither the empty text nor "None".
    static bool namesSomething(const std::string& value);
    // The layer of a built-in name in a slot (hat 6; coat 2 for a suit, else 4; accessory 3 for
    // footwear, 1 for a tail, else 5).
    static int builtInLayer(OutfitSlot slot, const std::string& name);

    static const std::vector<std::string>& suitNames();
    static const std::vector<std::string>& footwearNames();
    static const std::vector<std::string>& tailNames();
    // The game-data key of a slot: "hat", "coat", "accessory".
    static const char* keyOf(OutfitSlot slot);
};
