/*
 * Turns a node tree into indented text, one line per node, and compares that text with a stored
 * file. dumpTree walks the tree depth first, and matchesBaseline passes its text with the file's
 * to lineDiff, where an empty result means a match. An environment variable switches
 * matchesBaseline from comparing to writing the file. Separate helpers find nodes by a predicate
 * and tell whether a node and its ancestors are visible.
 */
#include "SceneTree.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "support/CheckoutDirs.h"

namespace testkit {

std::string kindOf(const engine::Node& node) {
    const char* raw = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free must release it. If it fails,
    // the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? readable.get() : raw;
}

engine::Rect windowBox(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    // All four corners are needed because a rotated or flipped node can have any of them
    // outermost; the result is the upright box around them.
    const engine::Vec2 corners[] = {
        node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({size.width, 0}),
        node.convertToWorldSpace({0, size.height}), node.convertToWorldSpace({size.width, size.height})};
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

namespace {

// Whole points, and never "-0", so a box that moves by a rounding error keeps its line.
long whole(float v) {
    const long r = std::lround(v);
    return r == 0 ? 0 : r;
}

void dumpNode(const engine::Node& node, int depth, const TreeDumpOptions& options, std::ostringstream& out) {
    // Returning here drops the whole subtree, so visible children of a hidden node are left out
    // too.
    if (!node.isVisible() && !options.hidden)
        return;
    // Particle systems leave no line, and neither do their children.
    if (dynamic_cast<const engine::ParticleSystem*>(&node))
        return;
    // A skipped node keeps its own line, ended by "...", but loses its label text and its
    // children, so changes in those do not alter the dump.
    const bool skipped = std::find(options.skipNames.begin(), options.skipNames.end(), node.getName()) !=
                         options.skipNames.end();
    const engine::Rect box = windowBox(node);
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << kindOf(node) << " \"" << node.getName()
        << "\" [" << whole(box.getMinX()) << "," << whole(box.getMinY()) << " " << whole(box.size.width)
        << "x" << whole(box.size.height) << "]";
    if (auto* label = dynamic_cast<const engine::Label*>(&node); label && !skipped)
        out << " \"" << label->getString() << "\"";
    if (!node.isVisible())
        out << " hidden";
    if (skipped) {
        out << " ...\n";
        return;
    }
    out << "\n";
    for (const auto& child : node.getChildren()) dumpNode(*child, depth + 1, options, out);
}

// getline drops the line ends, so a missing newline at the end of the text does not count as a
// difference.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

std::string dumpTree(const engine::Node& root, const TreeDumpOptions& options) {
    std::ostringstream out;
    dumpNode(root, 0, options, out);
    return out.str();
}

std::string lineDiff(const std::string& expected, const std::string& actual) {
    const auto a = linesOf(expected), b = linesOf(actual);
    // The longest common subsequence of lines; the dumps are a few hundred lines, so the table is small.
    std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    // lcs[i][j] is the number of lines shared by a from i on and b from j on. Filling from the end
    // lets the walk below go forwards; the extra row and column stay 0 for an exhausted side.
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;)
            lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    std::ostringstream out;
    size_t i = 0, j = 0;
    bool differs = false;
    // On a tie the expected line goes first: for A, B against A, C the entries after A are both 0,
    // so the output is "  A", "- B", "+ C". The test for j == b.size() comes before the table
    // lookup, which keeps j + 1 inside the table.
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            out << "  " << a[i] << "\n";
            ++i, ++j;
        } else if (i < a.size() && (j == b.size() || lcs[i + 1][j] >= lcs[i][j + 1])) {
            out << "- " << a[i++] << "\n";
            differs = true;
        } else {
            out << "+ " << b[j++] << "\n";
            differs = true;
        }
    }
    if (!differs)
        return "";
    // Only the changed lines and three lines of context around them.
    const auto all = linesOf(out.str());
    std::vector<bool> keep(all.size(), false);
    for (size_t k = 0; k < all.size(); ++k)
        if (all[k][0] != ' ')
            for (size_t m = k >= 3 ? k - 3 : 0; m <= std::min(all.size() - 1, k + 3); ++m) keep[m] = true;
    std::ostringstream shown;
    bool gap = false;
    for (size_t k = 0; k < all.size(); ++k) {
        if (keep[k]) {
            // A run of dropped lines becomes one "..." before the next kept line; a run at the end
            // leaves no mark.
            if (gap)
                shown << "  ...\n";
            shown << all[k] << "\n";
            gap = false;
        } else {
            gap = true;
        }
    }
    return shown.str();
}

testing::AssertionResult matchesBaseline(const std::string& dump, const std::string& name) {
    const std::filesystem::path file =
        std::filesystem::path(sourceDir()) / "tests" / "scenes" / (name + ".txt");
    // Unset, empty or "0" means compare. Any other value overwrites the file and succeeds without
    // looking at the old content.
    if (const char* re = std::getenv("COINWICK_REBASELINE"); re && *re && std::string(re) != "0") {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << dump;
        return testing::AssertionSuccess() << "rebaselined " << file.string();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return testing::AssertionFailure() << "no expected tree " << file.string()
                                           << " (scripts/rebaseline-scenes.sh writes it); the tree is:\n"
                                           << dump;
    std::ostringstream expected;
    expected << in.rdbuf();
    const std::string diff = lineDiff(expected.str(), dump);
    if (diff.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the tree differs from " << file.string()
                                       << " (- expected, + shown; scripts/rebaseline-scenes.sh accepts it):\n"
                                       << diff;
}

bool shownInTree(const engine::Node& node) {
    // A node's own flag is not enough, since a hidden ancestor hides it as well.
    for (const engine::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

std::vector<engine::Node*> findNodes(engine::Node& root, const std::function<bool(engine::Node&)>& match) {
    std::vector<engine::Node*> found;
    // A std::function, so that the lambda can call itself by name. Parents come before their
    // children in the result, and the pointers own nothing: they last only as long as the tree
    // keeps the nodes.
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
        if (match(n))
            found.push_back(&n);
        for (const auto& child : n.getChildren()) walk(*child);
    };
    walk(root);
    return found;
}

}  // namespace testkit
