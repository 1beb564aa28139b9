// The style file: what an entry gives, what its absence gives, and how names fill placeholders.
#include <gtest/gtest.h>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "shell/frame/StyleConfig.h"
#include "support/ScreenTest.h"

namespace {

// Checks how the style file is turned into the eight attributes of a screen, and how placeholders
// in its texts are filled with names. The first test writes a file for each case, good or broken,
// and compares the complete result with the defaults plus whatever that case changes. The others
// look at the key table, at reading text directly, and at the same placeholder texts before and
// after signing in.
class StyleConfigTest : public testkit::ScreenTest {};

struct StyleCase {
    const char* what;
    const char* file;
    const char* title;
    std::map<StyleAttr, std::string> expected;  // only these are checked; the rest must be defaults
};

TEST_F(StyleConfigTest, EntriesOverDefaults) {
    // The three text attributes fall back to the title asked for, so "Goals" here matches the
    // title used in each case below.
    const std::map<StyleAttr, std::string> defaults = {{TopBarColor, "88, 89, 91"},
                                                       {SkyColor, "88, 89, 91"},
                                                       {HeaderText, "Goals"},
                                                       {TopText, "Goals"},
                                                       {CUTopText, "Goals"},
                                                       {Scape, "ShadowForeground.png"},
                                                       {CUScape, "ShadowForeground.png"},
                                                       {LogoPos, "1"}};
    const StyleCase cases[] = {
        {"empty file", "", "Goals", {}},
        {"not JSON", "{ \"Goals\": ", "Goals", {}},
        {"an array", "[1, 2]", "Goals", {}},
        {"no entry", R"({"Bank": {"SkyColor": "1, 2, 3"}})", "Goals", {}},
        {"one key", R"({"Goals": {"SkyColor": "0, 144, 170"}})", "Goals", {{SkyColor, "0, 144, 170"}}},
        {"every key",
         R"({"Goals": {"TopBarColor": "1,2,3", "SkyColor": "4,5,6", "HeaderText": "H", "TopText": "T",
                       "CUTopText": "C", "Scape": "S.png", "CUScape": "CS.png", "LogoPos": "0"}})",
         "Goals",
         {{TopBarColor, "1,2,3"},
          {SkyColor, "4,5,6"},
          {HeaderText, "H"},
          {TopText, "T"},
          {CUTopText, "C"},
          {Scape, "S.png"},
          {CUScape, "CS.png"},
          {LogoPos, "0"}}},
        {"entry not an object", R"({"Goals": "red"})", "Goals", {}},
        {"value not a string",
         R"({"Goals": {"SkyColor": [1, 2, 3], "LogoPos": 0, "HeaderText": "Hi"}})",
         "Goals",
         {{HeaderText, "Hi"}}},
        {"other names ignored",
         R"({"Goals": {"skycolor": "1,1,1", "Extra": "x"}, "Other": {}})",
         "Goals",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before the config object exists, so each round works from its own text.
        writeStyles(c.file);
        StyleConfig config;
        auto style = config.getStyleForScene(c.title);
        // All eight attributes must be present even for a broken file, so a caller can look one up
        // without testing for it first.
        ASSERT_EQ(style.size(), 8u);
        for (const auto& [attr, value] : defaults) {
            // An attribute the case does not list must have its default. In "value not a string"
            // the array for SkyColor gives "88, 89, 91" and the number for LogoPos gives "1",
            // while HeaderText in the same entry still becomes "Hi".
            auto it = c.expected.find(attr);
            EXPECT_EQ(style[attr], it == c.expected.end() ? value : it->second) << "attribute " << attr;
        }
    }
}

TEST_F(StyleConfigTest, KeyTableAndReader) {
    StyleConfig config;
    EXPECT_EQ(config.getIndexForKey("TopBarColor"), TopBarColor);
    EXPECT_EQ(config.getIndexForKey("LogoPos"), LogoPos);
    // Keys are matched with their exact case; an unknown one gives kNoAttr.
    EXPECT_EQ(config.getIndexForKey("logopos"), kNoAttr);
    EXPECT_TRUE(config.readFile(R"({"A": {}})"));
    EXPECT_FALSE(config.readFile("{oops"));
    EXPECT_NE(config.getStyles().Find("A"), config.getStyles().end()) << "a failed read keeps the last one";
}

TEST_F(StyleConfigTest, Placeholders) {
    struct Case {
        const char* text;
        const char* signedOut;
        const char* signedIn;  // player "Mia" current, parent nickname "Pat"
    };
    // The rows fix the rules: the first placeholder is replaced and a second stays as written, an
    // unknown name is replaced by nothing, and an opening without a closing leaves the text alone.
    // A closing pair that stands before the opening does not end it.
    const Case cases[] = {
        {"[[PLAYERNAME]]'s Bank", "Player's Bank", "Mia's Bank"},
        {"Hi [[PARENTNAME]]!", "Hi Parent!", "Hi Pat!"},
        {"[[PLAYERNAME]] and [[PARENTNAME]]", "Player and [[PARENTNAME]]", "Mia and [[PARENTNAME]]"},
        {"A[[OTHER]]B", "AB", "AB"},
        {"plain", "plain", "plain"},
        {"open [[PLAYERNAME", "open [[PLAYERNAME", "open [[PLAYERNAME"},
        {"]] before [[PLAYERNAME]]", "]] before Player", "]] before Mia"},
        {"[[PLAYERNAME]]", "Player", "Mia"},
    };
    // This round has to come before signIn, which changes the state the names are taken from.
    for (const auto& c : cases) EXPECT_EQ(StyleConfig::translatePlaceholder(c.text), c.signedOut) << c.text;
    signIn("Pat");
    dm->apply([](DataModel& model) { model.currentPlayer = datakit::makePlayer("1", "Mia"); });
    for (const auto& c : cases) EXPECT_EQ(StyleConfig::translatePlaceholder(c.text), c.signedIn) << c.text;
}

}  // namespace
