/*
 * Converts between name vectors and the separator-terminated strings kept as game data, and parses
 * the numbers inside keys and price texts. The writers close each name with its separator because
 * separateByCommas emits an entry only when it meets one. convertLegacy sorts an older list into
 * three owned lists through appendToOwnedList, so each result can go straight into
 * mergeOwnedLists. Nothing is shared between calls except the constant legacy tables.
 */
#include "games/kit/ClosetText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "core/GameDataKeys.h"
#include "core/StringTools.h"

std::vector<std::string> ClosetText::separateByCommas(const std::string& text) {
    std::vector<std::string> out;
    std::string entry;
    for (char c : text) {
        // Skips blanks only at the start of an entry, so the blank after a separating comma goes
        // and one inside a name stays: "Top Hat, Parka, " gives "Top Hat" and "Parka".
        if (c == ' ' && entry.empty())
            continue;
        if (c == ',') {
            out.push_back(entry);
            entry.clear();
            continue;
        }
        entry += c;
    }
    return out;
}

std::string ClosetText::writeOwnedList(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += n + GameDataKeys::kOwnedListSeparator;
    return out;
}

// `list` must be empty or already closed by its separator, because the name is simply glued on:
// "Parka" plus "Pilot" would fuse into one entry.
std::string ClosetText::appendToOwnedList(const std::string& list, const std::string& name) {
    return list + name + GameDataKeys::kOwnedListSeparator;
}

std::vector<std::string> ClosetText::separateByPipes(const std::string& text) {
    return StringTools::string_split(text, '|');
}

std::string ClosetText::writeBoxValue(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += n + "|";
    return out;
}

int ClosetText::getBoxNum(const std::string& key) {
    if (key.size() < 4)
        return -1;
    // The three prefix characters are skipped without being checked, so "Box12" gives 12 and
    // "Boxes" gives 0. A result of -1 can mean a key that is too short or a stored "-1";
    // isBoxRowKey turns both away.
    size_t i = 3;
    while (i < key.size() && std::isspace(static_cast<unsigned char>(key[i]))) ++i;
    bool negative = false;
    if (i < key.size() && (key[i] == '+' || key[i] == '-')) {
        negative = key[i] == '-';
        ++i;
    }
    // Read wide and saturate, so a stored key with too many digits gives a bound, not an overflow.
    long long value = 0;
    for (; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])); ++i) {
        value = value * 10 + (key[i] - '0');
        // The bound is one above INT_MAX so that the magnitude of INT_MIN still fits before the
        // sign is applied. Capping after each digit also keeps the next multiplication by ten
        // inside long long. "Box2147483648" is held at the bound here, and the clamp below brings
        // it down to 2147483647.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool ClosetText::isBoxRowKey(const std::string& key) {
    return key.size() >= 4 && key.compare(0, 3, "Box") == 0 && key != "Box-1";
}

std::string ClosetText::boxKey(int num) {
    // The longest result, "Box-2147483648", takes 14 characters and the terminator, so it fits the
    // buffer.
    char buf[24];
    std::snprintf(buf, sizeof buf, "Box%d", num);
    return buf;
}

namespace {

bool holds(const std::vector<std::string>& table, const std::string& name) {
    return std::find(table.begin(), table.end(), name) != table.end();
}

}  // namespace

std::vector<std::string> ClosetText::convertLegacy(const std::string& oldList,
                                                   const std::vector<std::string>& hatNames,
                                                   const std::vector<std::string>& coatNames,
                                                   const std::vector<std::string>& accessoryNames) {
    if (oldList.empty())
        return {};
    std::string hats, coats, accs, entry;
    for (char c : oldList) {
        if (c != ',') {
            entry += c;
            continue;
        }
        // Table order decides the result for a name held by two tables, and a name in none is
        // dropped. "TopHat,Parka,Foo," gives "TopHat, ", "Parka, " and an empty text. Blanks are
        // not skipped here, so " Parka" matches nothing. Repeated names are kept; mergeOwnedLists
        // filters them out later.
        if (holds(hatNames, entry))
            hats = appendToOwnedList(hats, entry);
        else if (holds(coatNames, entry))
            coats = appendToOwnedList(coats, entry);
        else if (holds(accessoryNames, entry))
            accs = appendToOwnedList(accs, entry);
        entry.clear();
    }
    return {hats, coats, accs};
}

std::vector<std::string> ClosetText::convertLegacy(const std::string& oldList) {
    return convertLegacy(oldList, legacyHats(), legacyCoats(), legacyAccessories());
}

std::string ClosetText::mergeOwnedLists(const std::string& stored, const std::string& added) {
    std::string out = stored;
    std::vector<std::string> have = separateByCommas(stored);
    for (const auto& name : separateByCommas(added)) {
        if (name.empty() || holds(have, name))
            continue;
        out = appendToOwnedList(out, name);
        // Recording the new name at once also stops a second copy within `added` from being
        // appended.
        have.push_back(name);
    }
    return out;
}

const std::vector<std::string>& ClosetText::legacyHats() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // convertLegacy compares entries with these spellings exactly, so changing one stops old lists
    // from matching it.
    static const std::vector<std::string> names{
        "PartyHat",   "FootballHelmet", "CalicoMask", "PowerMask", "BunnyEars",   "SkiGoggles", "SantaHat",
        "PumpkinTop", "Ushanka",        "SkyCap",     "TopHat",    "AstroHelmet", "StrawHat"};
    return names;
}

const std::vector<std::string>& ClosetText::legacyCoats() {
    static const std::vector<std::string> names{"SoccerJersey", "FootballJersey", "CalicoSuit", "PowerSuit",
                                                "SantaCoat",    "PigOLantern",    "Parka",      "Pilot",
                                                "Tuxedo",       "SpaceSuit",      "Hawaiian"};
    return names;
}

const std::vector<std::string>& ClosetText::legacyAccessories() {
    static const std::vector<std::string> names{
        "SoccerCleats", "CalicoCape", "PowerCape", "CottonTail",  "Skis",      "2014Glasses", "SantaBoots",
        "Spectacles",   "SnowBoots",  "Parachute", "FormalShoes", "MoonBoots", "Sandals"};
    return names;
}

// Letter case and all other characters stay: "Santa Hat" becomes "SantaHat".
std::string ClosetText::itemNameOf(const std::string& displayName) {
    std::string out;
    for (char c : displayName)
        if (c != ' ' && c != '\'')
            out += c;
    return out;
}

int ClosetText::leadingDigits(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Capping at every digit keeps long inputs from overflowing. Parsing stops at the first
        // non-digit, so "250 coins" gives 250, while "$5" gives 0.
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}
