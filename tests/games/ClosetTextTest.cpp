// The closet's text forms: owned lists, box values, row keys and the older list's conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/kit/ClosetText.h"

using Names = std::vector<std::string>;

// An entry exists only once its comma is reached, so "Tuxedo" alone gives no names at all. Blanks
// before an entry are skipped while blanks inside it or ahead of its comma stay, which is why
// "PartyHat , " keeps its trailing space.
TEST(ClosetTextTest, OwnedListWalk) {
    struct Case {
        std::string text;
        Names names;
    };
    const std::vector<Case> cases{
        {"PartyHat, 12, Tuxedo, ", {"PartyHat", "12", "Tuxedo"}},
        {",,PartyHat, ", {"", "", "PartyHat"}},
        {"Party Hat, ", {"Party Hat"}},
        {"PartyHat , Tuxedo, ", {"PartyHat ", "Tuxedo"}},
        {"PartyHat, Tuxedo", {"PartyHat"}},  // the last entry is not ended by ","
        {"   PartyHat,", {"PartyHat"}},
        {"", {}},
        {"Tuxedo", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClosetText::separateByCommas(c.text), c.names) << '"' << c.text << '"';
}

// The writer puts ", " after the last name too, because the walk drops an entry without a comma.
// Without that ending, the round trip below would lose "2014Glasses".
TEST(ClosetTextTest, OwnedListWriterRoundTrips) {
    EXPECT_EQ(ClosetText::writeOwnedList({"PartyHat", "12"}), "PartyHat, 12, ");
    EXPECT_EQ(ClosetText::writeOwnedList({}), "");
    EXPECT_EQ(ClosetText::appendToOwnedList("PartyHat, ", "TopHat"), "PartyHat, TopHat, ");
    const Names names{"PartyHat", "12", "2014Glasses"};
    EXPECT_EQ(ClosetText::separateByCommas(ClosetText::writeOwnedList(names)), names);
}

// Unlike the comma walk, a tail with no "|" after it still counts: "a|b" gives both names. A
// closing "|" adds no empty name, so "||" is two empty names and not three.
TEST(ClosetTextTest, BoxValueWalk) {
    struct Case {
        std::string text;
        Names names;
    };
    const std::vector<Case> cases{
        {"PartyHat|12|", {"PartyHat", "12"}},
        {"a|12|", {"a", "12"}},
        {"PartyHat", {"PartyHat"}},
        {"||", {"", ""}},
        {"a||b|", {"a", "", "b"}},
        {"a|b", {"a", "b"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClosetText::separateByPipes(c.text), c.names) << '"' << c.text << '"';
    EXPECT_EQ(ClosetText::writeBoxValue({"PartyHat", "12"}), "PartyHat|12|");
    EXPECT_EQ(ClosetText::writeBoxValue({}), "");
}

TEST(ClosetTextTest, BoxNumbersAndRowKeys) {
    struct Case {
        std::string key;
        int num;
        bool row;
    };
    // The number is read without looking at the prefix, so "Cox7" gives 7 yet is no row key. A
    // result of -1 means no number, which also shuts out "Box-1" though "Box-2" passes. Too large
    // a number stops at 2147483647.
    const std::vector<Case> cases{
        {"Box", -1, false},
        {"Box7", 7, true},
        {"Box12", 12, true},
        {"Box-1", -1, false},
        {"BoxA", 0, true},
        {"BoxAB", 0, true},
        {"Box 3", 3, true},
        {"Box+4", 4, true},
        {"Box5x", 5, true},
        {"Bo", -1, false},
        {"", -1, false},
        {"Cox7", 7, false},
        {"Box99999999999", 2147483647, true},
        {"Box-2", -2, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClosetText::getBoxNum(c.key), c.num) << c.key;
        EXPECT_EQ(ClosetText::isBoxRowKey(c.key), c.row) << c.key;
    }
    EXPECT_EQ(ClosetText::boxKey(0), "Box0");
    EXPECT_EQ(ClosetText::boxKey(17), "Box17");
}

// A name must match a table entry whole and in the same case, so "partyhat" and "Hat" vanish.
// Empty text gives no lists, while ",," gives three empty ones.
TEST(ClosetTextTest, LegacyConversion) {
    struct Case {
        std::string old;
        Names lists;
    };
    const std::vector<Case> cases{
        {"PartyHat,Tuxedo,Sandals,", {"PartyHat, ", "Tuxedo, ", "Sandals, "}},
        {"PartyHat,Tuxedo,Sandals", {"PartyHat, ", "Tuxedo, ", ""}},
        {"PartyHat, Tuxedo,", {"PartyHat, ", "", ""}},  // " Tuxedo" names nothing
        {"partyhat,Hat,TopHat,StrawHat,MoonBoots,", {"TopHat, StrawHat, ", "", "MoonBoots, "}},
        {",,", {"", "", ""}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ClosetText::convertLegacy(c.old), c.lists) << '"' << c.old << '"';
    // Tables given by the caller; a name in two tables goes to the first.
    EXPECT_EQ(ClosetText::convertLegacy("A,B,C,", {"A"}, {"B", "A"}, {"C", "B"}),
              (Names{"A, ", "B, ", "C, "}));
    EXPECT_EQ(ClosetText::legacyHats().size(), 13u);
    EXPECT_EQ(ClosetText::legacyCoats().size(), 11u);
    EXPECT_EQ(ClosetText::legacyAccessories().size(), 13u);
}

// Stored entries come first in their old order, then new names not yet present, so TopHat appears
// once.
TEST(ClosetTextTest, MergingKeepsStoredEntries) {
    EXPECT_EQ(ClosetText::mergeOwnedLists("12, TopHat, ", "PartyHat, TopHat, "), "12, TopHat, PartyHat, ");
    EXPECT_EQ(ClosetText::mergeOwnedLists("", "PartyHat, "), "PartyHat, ");
    EXPECT_EQ(ClosetText::mergeOwnedLists("12, ", ""), "12, ");
}
