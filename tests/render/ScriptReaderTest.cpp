// The headless host's script reader: every command with its arguments, and the scripts it refuses
// with the line named and nothing kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/ScriptReader.h"
#include "support/TempFolder.h"

namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptReader, ReadsEveryCommand) {
    const struct {
        const char* line;
        Kind kind;
        // Arguments in the order written; a delete key without a count is stored as 1.
        std::vector<double> numbers;
        const char* text;
        // 10 unless an until command ends in a number that follows some text: "Parent Bank 30"
        // gives the text "Parent Bank" and 30. Quotes protect a number that belongs to the text,
        // so "Step 1 of 3" in quotes keeps its 3 and the default.
        double timeout;
    } cases[] = {
        {"tap 270 480", Kind::Tap, {270, 480}, "", 10},
        {"  tap\t12.5   -3  ", Kind::Tap, {12.5, -3}, "", 10},
        {"hold 100 200 1.5", Kind::Hold, {100, 200, 1.5}, "", 10},
        {"drag 10 20 30 40 0.25", Kind::Drag, {10, 20, 30, 40, 0.25}, "", 10},
        {"flick 270 700 270 100", Kind::Flick, {270, 700, 270, 100}, "", 10},
        {"type demo.parent@example.com", Kind::Type, {}, "demo.parent@example.com", 10},
        {"type   two  words ", Kind::Type, {}, "two  words", 10},
        {"type \"  padded \\\"quoted\\\" \\\\ \"", Kind::Type, {}, "  padded \"quoted\" \\ ", 10},
        {"key back", Kind::KeyBack, {}, "", 10},
        {"key delete", Kind::KeyDelete, {1}, "", 10},
        {"key delete 5", Kind::KeyDelete, {5}, "", 10},
        {"wait 0", Kind::Wait, {0}, "", 10},
        {"wait 2.5", Kind::Wait, {2.5}, "", 10},
        {"until-screen Parent Bank", Kind::UntilScreen, {}, "Parent Bank", 10},
        {"until-screen Parent Bank 30", Kind::UntilScreen, {}, "Parent Bank", 30},
        {"until-screen \"Step 1 of 3\"", Kind::UntilScreen, {}, "Step 1 of 3", 10},
        {"until-text \"Step 1 of 3\" 4", Kind::UntilText, {}, "Step 1 of 3", 4},
        {"until-text 3", Kind::UntilText, {}, "3", 10},  // a lone number is the text
        {"until-text $17.00", Kind::UntilText, {}, "$17.00", 10},
        {"until-gone Assign it! 5", Kind::UntilGone, {}, "Assign it!", 5},
        {"tap-text Log In", Kind::TapText, {}, "Log In", 10},
        {"tap-text Step 2", Kind::TapText, {}, "Step 2", 10},  // only until-* takes a time-out
        {"shot 01-signed-in", Kind::Shot, {}, "01-signed-in", 10},
        {"expect-screen Home", Kind::ExpectScreen, {}, "Home", 10},
        {"expect-text Savings: $17.00", Kind::ExpectText, {}, "Savings: $17.00", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto result = ScriptReader::read(c.line);
        ASSERT_TRUE(result.ok()) << result.error;
        // Asserted before commands[0] is touched.
        ASSERT_EQ(result.commands.size(), 1u);
        const auto& cmd = result.commands[0];
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_EQ(cmd.line, 1);
        // Compared exactly, which works because fractions such as 12.5 and 0.25 have exact binary
        // values.
        EXPECT_EQ(cmd.numbers, c.numbers);
        EXPECT_EQ(cmd.text, c.text);
        EXPECT_DOUBLE_EQ(cmd.timeout, c.timeout);
    }
}

// Messages are compared whole, so changing their wording or the line number breaks these cases.
// The first script begins with a valid tap, which shows that commands read before the bad line are
// dropped too.
TEST(ScriptReader, RefusesABadLineNamingItAndKeepsNothing) {
    // Some refusals that are easy to miss: command names are case-sensitive; nan and the
    // overflowing 1e999 count as malformed; drag needs a duration where flick takes none. A
    // trailing -5 on an unquoted until-text is taken as a time-out and refused, not added to the
    // text. After a closing quote just a time-out may follow, and expect-text accepts nothing
    // there. Picture names with a slash or a leading dot are turned down.
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"tap 1 2\npress 3 4", "script line 2: unknown command \"press\""},
        {"Tap 1 2", "script line 1: unknown command \"Tap\""},
        {"tap 1", "script line 1: \"tap\" wants X Y"},
        {"tap 1 2 3", "script line 1: \"tap\" wants X Y"},
        {"tap 1 2x", "script line 1: malformed number \"2x\""},
        {"tap nan 2", "script line 1: malformed number \"nan\""},
        {"tap 1e999 2", "script line 1: malformed number \"1e999\""},
        {"# fine\n\nhold 1 2 -1", "script line 3: seconds must not be negative (-1)"},
        {"drag 1 2 3 4", "script line 1: \"drag\" wants X1 Y1 X2 Y2 SECONDS"},
        {"flick 1 2 3", "script line 1: \"flick\" wants X1 Y1 X2 Y2"},
        {"wait", "script line 1: \"wait\" wants SECONDS"},
        {"wait soon", "script line 1: malformed number \"soon\""},
        {"type", "script line 1: \"type\" wants TEXT"},
        {"type \"open", "script line 1: the quoted text has no closing quote"},
        {"key home", "script line 1: unknown key \"home\" (known: back, delete)"},
        {"key", "script line 1: \"key\" wants back | delete [TIMES]"},
        {"key back 2", "script line 1: \"key\" wants back | delete [TIMES]"},
        {"key delete 0", "script line 1: the delete key's TIMES is a whole number from 1 to 1000, not \"0\""},
        {"key delete 1.5",
         "script line 1: the delete key's TIMES is a whole number from 1 to 1000, not \"1.5\""},
        {"until-screen", "script line 1: \"until-screen\" wants TITLE [TIMEOUT]"},
        {"until-text \"Done\" later", "script line 1: malformed number \"later\""},
        {"until-text Done -5", "script line 1: seconds must not be negative (-5)"},
        {"expect-text \"a\" b", "script line 1: unexpected \"b\" after the text"},
        {"shot ../escape", "script line 1: a picture's name is a plain file name: \"../escape\""},
        {"shot a/b", "script line 1: a picture's name is a plain file name: \"a/b\""},
        {"shot .hidden", "script line 1: a picture's name is a plain file name: \".hidden\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto result = ScriptReader::read(c.script);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, c.error);
        // A caller never gets half a script to run.
        EXPECT_TRUE(result.commands.empty());
    }
}

TEST(ScriptReader, SkipsCommentsAndBlankLinesAndCountsThem) {
    auto result = ScriptReader::read("# a family's week\n\n   \r\ntap 1 2\r\n  # indented comment\nwait 1\n");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[0].line, 4);
    EXPECT_EQ(result.commands[1].line, 6);
    // A script with no commands is valid, not an error.
    EXPECT_TRUE(ScriptReader::read("").ok());
}

// The file goes through the same rules as a string. A file that cannot be opened is reported in
// the result's error with its path and no line number, as no line was read.
TEST(ScriptReader, ReadsAFileAndNamesOneThatIsMissing) {
    testkit::TempFolder folder;
    const std::string path = folder.write("walk.txt", "until-screen Home 20\nshot home\n");
    auto result = ScriptReader::readFile(path);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.commands.size(), 2u);

    // The name is appended directly, so the folder's path has to end in a separator.
    auto missing = ScriptReader::readFile(folder.path() + "none.txt");
    EXPECT_EQ(missing.error, "cannot read the script \"" + folder.path() + "none.txt\"");
    EXPECT_TRUE(missing.commands.empty());
}

}  // namespace
