#pragma once
// One read-only way for tests to see a screen: its scene tree as text, one line a node, indented by
// depth, with the node's kind, name, window box (whole points) and the text it shows:
//
//   BankScene "" [0,0 540x960]
//     engine::Node "bankView" [0,0 540x960]
//       engine::Label "balanceLabel" [205,700 130x40] "$12.50"
//
// Hidden nodes and their subtrees are left out (what a person cannot see), and so are particle
// systems (their sprites move by chance). A dump is kept as an expected file under tests/scenes/ and
// compared; COINWICK_REBASELINE=1 (scripts/rebaseline-scenes.sh) writes the files instead.
//
// The finders below read the same tree by name and kind, for facts a dump line would hold (a button's
// caption, whether a panel shows), without the screen having to hand out its parts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace testkit {

struct TreeDumpOptions {
    // Also hidden nodes, marked "hidden".
    bool hidden = false;
    // Subtrees under a node of one of these names are left out (a clock, a random face).
    std::vector<std::string> skipNames;
};

// The kind of a node: its class name as written in code.
std::string kindOf(const engine::Node& node);
// The node's content rectangle in window points (a rotated node's enclosing box).
engine::Rect windowBox(const engine::Node& node);
std::string dumpTree(const engine::Node& root, const TreeDumpOptions& options = {});

// Compares a dump with tests/scenes/<name>.txt; a mismatch reports a line diff. With
// COINWICK_REBASELINE set, writes the file and passes.
testing::AssertionResult matchesBaseline(const std::string& dump, const std::string& name);
// A unified-style diff of two texts by lines ("-" expected only, "+" actual only), empty when equal.
std::string lineDiff(const std::string& expected, const std::string& actual);

// Whether the node and every parent up to the root are visible.
bool shownInTree(const engine::Node& node);

// Every node under `root` (itself included), depth first in child order, that `match` takes.
std::vector<engine::Node*> findNodes(engine::Node& root, const std::function<bool(engine::Node&)>& match);

// The first node of kind T named `name` under `root` at any depth; nullptr when there is none.
template <class T = engine::Node>
T* findNamed(engine::Node& root, const std::string& name) {
    auto found =
        findNodes(root, [&](engine::Node& n) { return n.getName() == name && dynamic_cast<T*>(&n); });
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}
template <class T = engine::Node>
T* findNamed(engine::Node* root, const std::string& name) {
    return root ? findNamed<T>(*root, name) : nullptr;
}

// Every node of kind T under `root`, depth first in child order.
template <class T>
std::vector<T*> findAll(engine::Node& root) {
    std::vector<T*> out;
    for (auto* n : findNodes(root, [](engine::Node& n) { return dynamic_cast<T*>(&n) != nullptr; }))
        out.push_back(dynamic_cast<T*>(n));
    return out;
}
template <class T>
std::vector<T*> findAll(engine::Node* root) {
    return root ? findAll<T>(*root) : std::vector<T*>{};
}

// The first node of kind T under `root`.
template <class T>
T* findFirst(engine::Node& root) {
    auto all = findAll<T>(root);
    return all.empty() ? nullptr : all.front();
}
template <class T>
T* findFirst(engine::Node* root) {
    return root ? findFirst<T>(*root) : nullptr;
}

// The first shown node of kind T under `root` that no other node of kind T holds: of panels that nest
// parts of their own kind, the one in view.
template <class T>
T* shownOutermost(engine::Node* root) {
    for (T* found : findAll<T>(root)) {
        bool nested = false;
        for (engine::Node* up = found->getParent(); up && !nested; up = up->getParent())
            nested = dynamic_cast<T*>(up) != nullptr;
        if (!nested && shownInTree(*found))
            return found;
    }
    return nullptr;
}

}  // namespace testkit
