#pragma once
// The game data names a child's screens and games read and write (game id, key, and the values with a
// fixed form), in one place: the screens, the games and the demo family service's seed all take them
// from here, so a name cannot change on one side only. Header only, so the demo service, which links
// none of the app's libraries, can include it.
#include <initializer_list>
#include <string>

class GameDataKeys {
  public:
    // The child's reward points: game id and key are the same word.
    static constexpr const char* kPointsGame = "SnoutlyPoints";
    static constexpr const char* kPointsKey = "SnoutlyPoints";

    // The mascot's worn outfit, one key per slot; the value is an item name or a closet item's id.
    static constexpr const char* kOutfitGame = "Snoutly";
    static constexpr const char* kHatKey = "hat";
    static constexpr const char* kCoatKey = "coat";
    static constexpr const char* kAccessoryKey = "accessory";
    // A slot that shows nothing.
    static constexpr const char* kNothingWorn = "None";

    // The clothes owned, one list per kind; each name is followed by kOwnedListSeparator.
    static constexpr const char* kClosetGame = "Closet";
    static constexpr const char* kClosetHats = "ClosetHats";
    static constexpr const char* kClosetCoats = "ClosetCoats";
    static constexpr const char* kClosetAccessories = "ClosetAccs";
    static constexpr const char* kOwnedListSeparator = ", ";

    // The last goal celebrated per account: "<account type> Amount" and "<account type> Date".
    static constexpr const char* kGoalsGame = "Goals";
    static constexpr const char* kGoalAmountSuffix = " Amount";
    static constexpr const char* kGoalDateSuffix = " Date";

    // The runner's top-5 board: the key followed by the place, 1 to 5.
    static constexpr const char* kDashGame = "Dash";
    static constexpr const char* kDashNamePrefix = "HSName";
    static constexpr const char* kDashScorePrefix = "HSScore";

    // The highest dig level unlocked.
    static constexpr const char* kDigGame = "Dig";
    static constexpr const char* kDigUnlocked = "SDUnlocked";

    // Built-in clothes' item names (the catalogue's shown names without blanks and apostrophes).
    static constexpr const char* kPartyHat = "PartyHat";
    static constexpr const char* kTopHat = "TopHat";
    static constexpr const char* kStrawHat = "StrawHat";
    static constexpr const char* kParka = "Parka";
    static constexpr const char* kSpectacles = "Spectacles";

    // The owned-list form of names: each followed by the separator.
    static std::string ownedList(std::initializer_list<std::string> names) {
        std::string list;
        for (const std::string& name : names) list += name + kOwnedListSeparator;
        return list;
    }
    static std::string goalAmountKey(const std::string& accountType) {
        return accountType + kGoalAmountSuffix;
    }
    static std::string goalDateKey(const std::string& accountType) { return accountType + kGoalDateSuffix; }
    static std::string dashNameKey(int place) { return kDashNamePrefix + std::to_string(place); }
    static std::string dashScoreKey(int place) { return kDashScorePrefix + std::to_string(place); }
};
