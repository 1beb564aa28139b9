/*
 * Pins what JsonFileReader and GameDictionary return for good, damaged and absent JSON, then reads
 * the shipped assets through the same two readers. The tests with made-up input write it through a
 * TestEnvironment and read it back by bare file name. The last test adds the source and build
 * asset directories as search paths instead and loads a sprite sheet, so it needs those on disk.
 * Failure shows as an empty object, an empty list or a dictionary without members; no test expects
 * an exception or a null dictionary.
 */
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <set>

#include "core/GameDictionary.h"
#include "core/JsonFileReader.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/TestEnvironment.h"

namespace {

// Flattens a dictionary to its member names in vector order, so that one comparison checks count,
// order and duplicates together.
std::vector<std::string> names(const GameDictionary& d) {
    std::vector<std::string> out;
    for (const auto& m : d.getDataVector()) out.push_back(m->getMemberName());
    return out;
}

using V = std::vector<std::string>;

}  // namespace

TEST(JsonFileReader, MissingBrokenAndMistyped) {
    testkit::TestEnvironment env;
    env.writeAsset("opts.json", R"({"deposit_options": ["Gift", 5, "Job", null], "withdraw_options": "Toys",
                                    "n": 3})");
    env.writeAsset("partial.json", R"({"a": 1, "b": [2], "c": {"x": }, "d": 4})");
    // The @ cannot begin a JSON token. Unlike the grammar error in partial.json, this loses the
    // whole file, even the "a" in front of it.
    env.writeAsset("scanbad.json", R"({"a": 1, "b": @})");
    env.writeAsset("array.json", R"(["deposit_options"])");
    env.writeAsset("empty.json", "");

    // An absent file, an empty one, one that cannot be scanned and one whose root is an array give
    // the same empty object, so a caller cannot tell these cases apart.
    EXPECT_TRUE(JsonFileReader::objectFromFile("nope.json").Empty());
    EXPECT_TRUE(JsonFileReader::strVecFromFileAndKey("nope.json", "deposit_options").empty());
    EXPECT_TRUE(JsonFileReader::objectFromFile("empty.json").Empty());
    EXPECT_TRUE(JsonFileReader::objectFromFile("scanbad.json").Empty());
    EXPECT_TRUE(JsonFileReader::objectFromFile("array.json").Empty());

    // A grammar error in the third member keeps the two before it, whole.
    json::Object partial = JsonFileReader::objectFromFile("partial.json");
    // Asserted, since the lines below dereference the first two members. The bound is "at least"
    // because a partly read "c" may remain.
    ASSERT_GE(partial.Size(), 2u);
    EXPECT_EQ(partial.begin()->name, "a");
    EXPECT_EQ(std::next(partial.begin())->name, "b");
    json::Array two;
    two.Insert(json::Number(2));
    EXPECT_EQ(std::next(partial.begin())->element, json::UnknownElement(two));
    EXPECT_EQ(partial.Find("d"), partial.end());

    // Elements that are not text keep their slot as an empty string: 5 and null become "" at
    // indexes 1 and 3, so positions still match the file.
    EXPECT_EQ(JsonFileReader::strVecFromFileAndKey("opts.json", "deposit_options"),
              (V{"Gift", "", "Job", ""}));
    // A lone string is not wrapped into a list of one. It gives an empty list, as a number or an
    // absent key does.
    EXPECT_TRUE(JsonFileReader::strVecFromFileAndKey("opts.json", "withdraw_options").empty());
    EXPECT_TRUE(JsonFileReader::strVecFromFileAndKey("opts.json", "n").empty());
    EXPECT_TRUE(JsonFileReader::strVecFromFileAndKey("opts.json", "absent").empty());
}

TEST(GameDictionary, MembersInFileOrder) {
    testkit::TestEnvironment env;
    env.writeAsset("dict.json", R"({"Items": [
        {"Item Name": "Toys", "DisplayName": "Toys", "Type": 0},
        {"Item Name": "Gift", "DisplayName": "First gift", "Type": 1},
        {"Item Name": "Gift", "DisplayName": "Second gift", "Type": 2},
        7,
        {"Item Name": 12, "DisplayName": "Numbered"},
        {"DisplayName": "Nameless"},
        {"Item Name": "Last"}
    ]})");
    auto dict = GameDictionary::create("dict.json");
    ASSERT_NE(dict, nullptr);
    // Entries without a text name stay members with an empty name and do not stop the others.
    EXPECT_EQ(names(*dict), (V{"Toys", "Gift", "Gift", "", "", "", "Last"}));
    // One child for each array entry, the bare 7 included.
    EXPECT_EQ(dict->getChildrenCount(), 7u);
    // Two members are named Gift; the lookup returns the earlier one.
    EXPECT_EQ(dict->getMemberByName("Gift")["DisplayName"].CastTo<json::String>().Value(), "First gift");
    const json::Object toys = dict->getMemberByName("Toys");
    EXPECT_EQ(toys["Item Name"].CastTo<json::String>().Value(), "Toys");
    EXPECT_EQ(toys["Type"].CastTo<json::Number>().Value(), 0.0);
    // Names match by case, and a miss gives an empty object.
    EXPECT_TRUE(dict->getMemberByName("toys").Empty());
    // Index 3 is the bare 7. It has no object to return but still holds its place in the vector.
    EXPECT_TRUE(dict->getDataVector()[3]->getMemberObject().Empty());

    // Changing a copy leaves the member as it was.
    json::Object copy = dict->getMemberByName("Last");
    copy["Item Name"] = json::String("Changed");
    EXPECT_EQ(dict->getDataVector().back()->getMemberName(), "Last");
    EXPECT_FALSE(dict->getMemberByName("Last").Empty());
}

TEST(GameDictionary, NoMembersWithoutAGoodItemsArray) {
    testkit::TestEnvironment env;
    // In syntax.json and trailing.json a complete item A stands ahead of the error, yet no member
    // may appear. A dictionary is all or nothing here, while objectFromFile keeps the members in
    // front of a grammar error.
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {
        {"array.json", R"([{"Item Name": "A"}])"},
        {"noitems.json", R"({"Things": [{"Item Name": "A"}]})"},
        {"itemsobj.json", R"({"Items": {"Item Name": "A"}})"},
        {"syntax.json", R"({"Items": [{"Item Name": "A"}, {"Item Name": "B",}]})"},
        {"trailing.json", R"({"Items": [{"Item Name": "A"}]} x)"},
        {"empty.json", ""},
    };
    for (const Case& c : cases) {
        env.writeAsset(c.file, c.text);
        auto dict = GameDictionary::create(c.file);
        // A file that cannot be used still yields a dictionary, so callers have to test for
        // emptiness, not for null.
        ASSERT_NE(dict, nullptr) << c.file;
        EXPECT_TRUE(dict->getDataVector().empty()) << c.file;
        EXPECT_TRUE(dict->getMemberByName("A").Empty()) << c.file;
    }
    auto missing = GameDictionary::create("missing.json");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->getDataVector().empty());
}

// The shipped asset files hold what the bank screens and the transaction wizards read of them.
TEST(AssetFiles, ShippedFilesHaveTheirShape) {
    testkit::TestEnvironment env;
    env.files()->addSearchPath(testkit::sourceDir() + "/assets/");
    env.files()->addSearchPath(testkit::binaryDir() + "/assets/");
    auto& frames = engine::SpriteFrameCache::getInstance();
    // Asserted, because the Icon checks below look their frames up in this cache and mean nothing
    // without the sheet.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("CW_SpendChoiceSS.plist"));

    V deposits = JsonFileReader::strVecFromFileAndKey("ListPickerOptions.json", "deposit_options");
    V withdrawals = JsonFileReader::strVecFromFileAndKey("ListPickerOptions.json", "withdraw_options");
    EXPECT_GE(deposits.size(), 3u);
    EXPECT_GE(withdrawals.size(), 3u);
    // The reader turns an entry that is not text into "", so this loop catches a mistyped option
    // as well as a blank one.
    for (const auto& o : deposits) EXPECT_FALSE(o.empty());
    for (const auto& o : withdrawals) EXPECT_FALSE(o.empty());

    auto choices = GameDictionary::create("CWSpendChoicesData.json");
    ASSERT_NE(choices, nullptr);
    std::set<std::string> itemNames;
    std::set<int> types;
    bool savingsAmongSpent = false, spendingAmongSaved = false;
    for (const auto& m : choices->getDataVector()) {
        const json::Object item = m->getMemberObject();
        // insert gives false in second for a name already present. A duplicate has to fail here,
        // because getMemberByName would hide the later item.
        EXPECT_TRUE(itemNames.insert(m->getMemberName()).second) << m->getMemberName();
        const std::string& display = item["DisplayName"].CastTo<json::String>();
        EXPECT_FALSE(display.empty());
        EXPECT_TRUE(frames.hasSpriteFrame(item["Icon"].CastTo<json::String>())) << display;
        int type = int(item["Type"].CastTo<json::Number>().Value());
        types.insert(type);
        // The flags are raised and never lowered, so one matching entry anywhere in the file is
        // enough.
        savingsAmongSpent |= type == 0 && display == "Savings";
        spendingAmongSaved |= type == 2 && display == "Spending";
    }
    // Set equality works both ways: each of the three types occurs at least once, and no other
    // type does.
    EXPECT_EQ(types, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(savingsAmongSpent);
    EXPECT_TRUE(spendingAmongSaved);
}
