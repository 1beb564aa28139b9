#pragma once
#include <string>
#include <vector>

// The text forms of the "Closet" game data, shared by the wardrobe and the clothing store: the owned
// lists ("ClosetHats", "ClosetCoats", "ClosetAccs": every name followed by ", "), the box rows
// ("Box<n>": every name followed by "|") and the older device-wide list "SCClothes" (every name
// followed by ","). Pure functions: no node, no data manager, no settings store.
class ClosetText {
  public:
    // An owned list's entries. A space is skipped while an entry is still empty; "," ends an entry,
    // which counts even when empty; the text after the last "," is dropped.
    static std::vector<std::string> separateByCommas(const std::string& text);
    // The owned-list form of names: each followed by ", ".
    static std::string writeOwnedList(const std::vector<std::string>& names);
    // An owned list with one more name.
    static std::string appendToOwnedList(const std::string& list, const std::string& name);

    // A box value's names. "|" ends a name, which counts even when empty; a name at the end of the
    // text without "|" counts only when it is not empty (so a bare name is one name).
    static std::vector<std::string> separateByPipes(const std::string& text);
    // The box value of names: each followed by "|" (the empty text for none).
    static std::string writeBoxValue(const std::vector<std::string>& names);

    // The number of a row key: -1 for fewer than four characters; otherwise the decimal integer
    // after the first three characters (leading blanks, an optional sign, the digits up to the first
    // other character), 0 without digits.
    static int getBoxNum(const std::string& key);
    // A key the wardrobe reads as a box row: four or more characters, beginning with "Box", and not
    // "Box-1".
    static bool isBoxRowKey(const std::string& key);
    // The row key of a box number: "Box" followed by the number in decimal.
    static std::string boxKey(int num);

    // The older list of owned clothes converted to owned lists. Empty when `oldList` is empty;
    // otherwise exactly three texts in the order hats, coats, accessories, each in the owned-list form.
    // Only entries equal to a name of a table (exactly, case-sensitive) are kept, into the first table
    // that holds them; the text after the last "," is dropped.
    static std::vector<std::string> convertLegacy(const std::string& oldList,
                                                  const std::vector<std::string>& hatNames,
                                                  const std::vector<std::string>& coatNames,
                                                  const std::vector<std::string>& accessoryNames);
    // The same against the built-in legacy tables.
    static std::vector<std::string> convertLegacy(const std::string& oldList);

    // A stored owned list with the names of `added` (an owned list too) that it does not hold yet
    // appended, so that merging converted names never loses or doubles a stored entry.
    static std::string mergeOwnedLists(const std::string& stored, const std::string& added);

    // The item name of a built-in item's shown name: without its blanks and apostrophes.
    static std::string itemNameOf(const std::string& displayName);
    // A price text's value: its leading decimal digits (0 without any), at most INT_MAX.
    static int leadingDigits(const std::string& text);

    // The built-in legacy tables, in table order.
    static const std::vector<std::string>& legacyHats();
    static const std::vector<std::string>& legacyCoats();
    static const std::vector<std::string>& legacyAccessories();
};
