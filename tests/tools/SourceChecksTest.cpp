// The source checks the test command runs (tools/layercheck.cpp, tools/codecheck.cpp), each on a small
// tree that keeps the rules and on the same tree with one fault planted: the clean tree passes, the
// planted fault fails the check and is named by file and line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/CheckoutDirs.h"
#include "support/TempFolder.h"

namespace {

// A status of -1 stands for a run that gave no exit code: the pipe did not open, or the command
// did not end by a normal exit. Neither test expects -1, so such a run can't pass for a clean or a
// faulty tree.
struct ToolRun {
    int status = -1;
    std::string output;
};

// Hands the command to the shell through popen, so it may carry variable settings and arguments.
// Standard error is folded into the pipe, and a report is found whichever stream the tool prints
// it on.
ToolRun runTool(const std::string& command) {
    ToolRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    // fgets takes at most 511 characters at a time. A longer line comes in pieces that are
    // appended in order, so the searched text stays whole.
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    // Closed only after the loop has read to the end of the output: pclose waits for the command
    // and gives its wait status, which is not yet the exit code.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The name may hold a program and its first argument, as "codecheck members"; the shell splits
// them at the space. The leading setting turns off leak detection in a build with the address
// sanitizer, where a leak found at exit would change the exit status the tests compare.
std::string tool(const char* name) {
    return "ASAN_OPTIONS=detect_leaks=0 " + testkit::binaryDir() + "/" + name;
}

// A tree that keeps every rule: an engine that knows only itself, in its folders' order, a screen
// whose members end in '_' and whose picture names are entries of the art and sound lists, a row
// whose callbacks take it as itself.
void writeCleanTree(const testkit::TempFolder& tree) {
    tree.write("engine/base/Vec2.h", "#pragma once\nstruct Vec2 {\n    float x = 0, y = 0;\n};\n");
    // Holds the near misses of the member rule too: a static constant and a function pointer
    // parameter, neither ending in '_', must pass.
    tree.write("engine/scene/Node.h",
               "#pragma once\n#include \"engine/base/Vec2.h\"\nclass Node {\n  public:\n    Vec2 at;\n\n"
               "  private:\n    int tag_ = 0;\n    static constexpr int kLimit = 3;\n    void move(int by) { "
               "tag_ += by; }\n"
               "    void each(void (*visit)(Node&));\n"
               "};\n");
    tree.write("engine/input/Touch.h",
               "#pragma once\n#include \"engine/base/Vec2.h\"\nstruct Touch {\n    Vec2 at;\n};\n");
    tree.write(
        "engine/actions/MoveBy.h",
        "#pragma once\n#include \"engine/scene/Node.h\"\nstruct MoveBy {\n    Node* target = nullptr;\n};\n");
    // The "Spin%d.png" line is the seventh of this text, and the last entry of kFaults expects
    // Home.h:7. Adding or removing a line above it means changing that entry.
    tree.write("screens/home/Home.h",
               "#pragma once\n#include \"engine/scene/Node.h\"\nclass Home : public Node {\n"
               "    const char* picture_ = \"Coin.png\";\n    const char* sound_ = \"ding.wav\";\n"
               "    // A frame built from its number.\n    const char* spin_ = \"Spin%d.png\";\n};\n");
    tree.write(
        "assets/art.json",
        "{\"pictures\": [{\"name\": \"Coin.png\"}], \"sheets\": [{\"name\": \"Spin.plist\", \"frames\": "
        "[{\"name\": \"Spin1.png\"}, {\"name\": \"Spin2.png\"}]}]}\n");
    // A callback typed by what its widget gives, and a helper that asks what a stored node is.
    tree.write(
        "ui/widgets/lists/Row.cpp",
        "#include \"engine/scene/Node.h\"\nstruct Row : Node {\n    void tapped(Row* row) { use(row); }\n"
        "    void take(Node* stored) { auto* r = dynamic_cast<Row*>(stored); }\n"
        "    void wire() { on([this](Row* row) { tapped(row); }); }\n};\n");
    tree.write("assets/sounds.json", "{\"effects\": [{\"name\": \"ding.wav\"}], \"music\": []}\n");
    // Accounts for the "Spin%d.png" in Home.h: both names it builds are frames of the sheet in
    // art.json, not entries of its pictures.
    tree.write("assets/name-parts.json",
               "{\"parts\": [{\"in\": \"screens/home/Home.h\", \"part\": \"Spin%d.png\", "
               "\"builds\": [\"Spin1.png\", \"Spin2.png\"]}]}\n");
}

// One file is written over the clean tree, either in place of a clean one (Home.h) or as a new one
// (engine/render/Canvas.h).
struct PlantedFault {
    const char* what;
    const char* check;  // the program and its check
    const char* file;
    const char* text;   // the file as the fault leaves it
    // Looked up as a substring of the output, so it may stop short of the full message.
    const char* named;  // what the report must say
};

const PlantedFault kFaults[] = {
    {"a private member without its ending", "codecheck members", "screens/home/Home.h",
     "#pragma once\nclass Home {\n    int count = 0;\n};\n", "screens/home/Home.h:3: Home::count"},
    {"a protected member without its ending", "codecheck members", "engine/scene/Node.h",
     "#pragma once\nclass Node {\n  protected:\n    std::shared_ptr<Node> first_, second;\n};\n",
     "engine/scene/Node.h:4: Node::second"},
    {"a picture the art list lacks", "codecheck assets", "screens/home/Home.h",
     "#pragma once\nclass Home {\n    const char* picture_ = \"Coins.png\";\n};\n",
     "screens/home/Home.h:3: \"Coins.png\" is not in assets/art.json"},
    {"a part whose names are not all entries", "codecheck assets", "assets/name-parts.json",
     "{\"parts\": [{\"in\": \"screens/home/Home.h\", \"part\": \"Spin%d.png\", \"builds\": [\"Spin1.png\", "
     "\"Spin3.png\"]}]}\n",
     "\"Spin%d.png\" in screens/home/Home.h builds \"Spin3.png\""},
    {"an engine folder including one after it", "layercheck", "engine/render/Canvas.h",
     "#pragma once\n#include \"engine/scene/Node.h\"\nstruct Canvas {};\n",
     "engine/render/Canvas.h:2: includes \"engine/scene/Node.h\" of engine/scene, after its own folder "
     "engine/render"},
    {"an engine folder the order does not name", "layercheck", "engine/physics/Body.h",
     "#pragma once\n#include \"engine/base/Vec2.h\"\nstruct Body {};\n",
     "engine/physics/Body.h:2: includes \"engine/base/Vec2.h\", and engine/physics is not in"},
    {"a lambda casting its node", "codecheck casts", "ui/widgets/lists/Row.cpp",
     "struct Row : Node {\n    void wire() {\n        on([](Node* sender) { auto* r = "
     "dynamic_cast<Row*>(sender); });\n"
     "    }\n};\n",
     "ui/widgets/lists/Row.cpp:3: dynamic_cast of the callback's node \"sender\""},
    {"a callback's node cast two hands on", "codecheck casts", "ui/widgets/lists/Row.cpp",
     "struct Row : Node {\n    static int idOf(engine::Node* row) {\n        auto* r = "
     "dynamic_cast<Row*>(row);\n"
     "        return 0;\n    }\n    void tapped(Node* row) { idOf(row); }\n"
     "    void wire() { on([this](Node* sender) { tapped(sender); }); }\n};\n",
     "ui/widgets/lists/Row.cpp:3: dynamic_cast of the callback's node \"row\" in idOf"},
    {"a part of a name not listed", "codecheck assets", "assets/name-parts.json", "{\"parts\": []}\n",
     "screens/home/Home.h:7: \"Spin%d.png\" is not in"},
};

class SourceChecks : public testing::TestWithParam<PlantedFault> {};

TEST(SourceChecksClean, ACleanTreePassesEveryCheck) {
    testkit::TempFolder tree("sourcechecks");
    writeCleanTree(tree);
    // The four checks share one tree, and EXPECT lets the rest run after one fails.
    for (const char* check : {"codecheck members", "codecheck assets", "codecheck casts", "layercheck"}) {
        const ToolRun run = runTool(tool(check) + " " + tree.path());
        EXPECT_EQ(run.status, 0) << check << "\n" << run.output;
    }
}

TEST_P(SourceChecks, APlantedFaultFailsItsCheckAndIsNamed) {
    const PlantedFault& fault = GetParam();
    SCOPED_TRACE(fault.what);
    testkit::TempFolder tree("sourcechecks");
    writeCleanTree(tree);
    // Must follow writeCleanTree, which would otherwise put the clean text back over a planted
    // Home.h.
    tree.write(fault.file, fault.text);
    const ToolRun run = runTool(tool(fault.check) + " " + tree.path());
    // Exactly 1, not merely nonzero: a shell that can't find the program gives 127, which must not
    // count as a fault found.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(fault.named), std::string::npos) << run.output;
}

// Each entry of kFaults becomes a test of its own with its own tree, so a new fault needs only a
// new entry.
INSTANTIATE_TEST_SUITE_P(EachCheck, SourceChecks, testing::ValuesIn(kFaults));

}  // namespace
