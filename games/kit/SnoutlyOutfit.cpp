/*
 * Turns a slot and its worn text into an OutfitPiece that says what to draw and on which layer.
 * resolve sorts the text into nothing, an item id or a built-in name; an id takes its picture and
 * layer from the looked-up item, a name from the tables here. Nothing is kept between calls but
 * those constant tables.
 */
#include "games/kit/SnoutlyOutfit.h"

#include <algorithm>

#include "api/ClosetItemData.h"
#include "core/CircleMaths.h"
#include "core/GameDataKeys.h"
#include "core/StringTools.h"
#include "core/WebTextureNode.h"
#include "engine/platform/Files.h"

namespace {

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

const std::vector<std::string>& SnoutlyOutfit::suitNames() {
    static const std::vector<std::string> names = {"PandaSuit",   "TricerapigBody", "UnicornBody",
                                                   "GoldbotBody", "SilverbotBody",  "TurtleTorso"};
    return names;
}

// Consulted for the accessory slot only, by exact match: a shoe missing from this list lands on
// layer 5 instead of 3.
const std::vector<std::string>& SnoutlyOutfit::footwearNames() {
    static const std::vector<std::string> names = {"FormalShoes",  "SnowBoots",  "MoonBoots",
                                                   "Sandals",      "SantaBoots", "Skis",
                                                   "SoccerCleats", "PirateHook", "RoyalSlippers"};
    return names;
}

const std::vector<std::string>& SnoutlyOutfit::tailNames() {
    static const std::vector<std::string> names = {"CottonTail", "UnicornTail"};
    return names;
}

const char* SnoutlyOutfit::keyOf(OutfitSlot slot) {
    switch (slot) {
        case OutfitSlot::Hat:
            return GameDataKeys::kHatKey;
        case OutfitSlot::Coat:
            return GameDataKeys::kCoatKey;
        case OutfitSlot::Accessory:
            return GameDataKeys::kAccessoryKey;
    }
    return "";
}

bool SnoutlyOutfit::namesSomething(const std::string& value) {
    return !value.empty() && value != GameDataKeys::kNothingWorn;
}

// The slot is tested before the name, so "CottonTail" gets layer 1 as an accessory but 6 as a hat.
int SnoutlyOutfit::builtInLayer(OutfitSlot slot, const std::string& name) {
    switch (slot) {
        case OutfitSlot::Hat:
            return kHatLayer;
        case OutfitSlot::Coat:
            return listed(suitNames(), name) ? kSuitLayer : kCoatLayer;
        case OutfitSlot::Accessory:
            if (listed(footwearNames(), name))
                return kFootwearLayer;
            return listed(tailNames(), name) ? kTailLayer : kAccessoryLayer;
    }
    return kHatLayer;
}

OutfitPiece SnoutlyOutfit::resolve(OutfitSlot slot, const std::string& value, const ItemLookup& lookup) {
    OutfitPiece piece;
    piece.value = value;
    if (!namesSomething(value))
        return piece;
    if (CircleMaths::isInteger(value)) {
        // An empty lookup counts as an id not found; calling it would throw
        // std::bad_function_call.
        auto item = lookup ? lookup(value) : nullptr;
        if (!item) {
            // The id is dropped here, whereas a refused file name below keeps its value; both
            // leave the kind at Nothing.
            piece.value.clear();
            return piece;
        }
        piece.kind = OutfitPiece::Kind::ServiceItem;
        piece.activePicture = item->activeTexture;
        // An item without an active picture is still a ServiceItem with a layer, so a caller must
        // test the picture as well as the kind.
        if (piece.activePicture)
            piece.picture = piece.activePicture->getFileName();
        piece.layer = StringTools::toInt(item->z_order);
        return piece;
    }
    const std::string file = value + ".png";
    if (!engine::Files::isPlainFileName(file))
        return piece;  // worn as nothing; the value itself is kept
    piece.kind = OutfitPiece::Kind::BuiltIn;
    piece.picture = file;
    piece.layer = builtInLayer(slot, value);
    return piece;
}
