// Reads every #include "..." of the product code and fails on one that runs against the layer order
// engine < core < api < data < shell core < ui (widgets < dialogs < overlays) < shell/frame < screens
// < games, on an engine file that includes the app or a folder of the engine after its own (see
// kEngineFolders), and on folders that include each other in a cycle. Each fault names the file and
// line. Usage: layercheck SOURCE_ROOT
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
    const char* prefix;  // the longest matching prefix decides
    const char* name;
    int rank;
};

// Sub-folders of one layer that are ordered among themselves share the layer's name in the
// messages but keep their own rank.
const Layer kLayers[] = {
    {"engine/", "engine", 0},
    {"core/", "core", 1},
    {"api/", "api", 2},
    {"data/", "data", 3},
    {"shell/", "shell core", 4},
    {"ui/", "ui", 5},
    {"ui/widgets/", "ui/widgets", 5},
    {"ui/dialogs/", "ui/dialogs", 6},
    {"ui/overlays/", "ui/overlays", 7},
    {"shell/frame/", "shell/frame", 8},
    {"screens/", "screens", 9},
    {"games/", "games", 10},
};

// The engine's own folders in their order: a file includes its own folder and those before it. The
// event types know nothing of nodes; the registries a node signs itself into (scheduler, actions,
// listeners) and the renderer that walks the tree live with the node in scene/.
const char* const kEngineFolders[] = {"base", "platform", "render", "input", "scene", "actions", "widgets"};

bool isEngine(const std::string& path) {
    return path.compare(0, 7, "engine/") == 0;
}

// "engine/scene" for "engine/scene/Node.h"; a file directly in engine/ gives "engine".
std::string engineFolderOf(const std::string& path) {
    const auto slash = path.find('/', 7);
    return slash == std::string::npos ? std::string("engine") : path.substr(0, slash);
}

// The place of an engine file's folder in kEngineFolders, or -1 for a folder the order does not name.
int engineRank(const std::string& path) {
    const std::string folder = engineFolderOf(path);
    for (size_t i = 0; i < std::size(kEngineFolders); ++i) {
        if (folder == std::string("engine/") + kEngineFolders[i])
            return int(i);
    }
    return -1;
}

const Layer* layerOf(const std::string& path) {
    const Layer* best = nullptr;
    for (const auto& layer : kLayers) {
        const std::string prefix = layer.prefix;
        if (path.compare(0, prefix.size(), prefix) == 0 &&
            (!best || prefix.size() > std::string(best->prefix).size()))
            best = &layer;
    }
    return best;
}

// The folder a file counts in for the cycle check; an engine folder counts with everything under it.
std::string folderOf(const std::string& path) {
    if (isEngine(path))
        return engineFolderOf(path);
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::optional<std::string> quotedInclude(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0)
        return std::nullopt;
    const size_t open = line.find('"', i + 7);
    if (open == std::string::npos || line.find_first_not_of(" \t", i + 7) != open)
        return std::nullopt;
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos)
        return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

struct Include {
    std::string file;
    int line;
    std::string target;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SOURCE_ROOT\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<std::string> files;
    for (const char* top : {"engine", "core", "api", "data", "shell", "ui", "screens", "games"}) {
        if (!fs::is_directory(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".hpp"))
                files.push_back(entry.path().lexically_relative(root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());

    std::vector<Include> includes;
    for (const auto& file : files) {
        std::ifstream in(root / file);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            const auto name = quotedInclude(text);
            if (!name)
                continue;
            // As the compiler looks: beside the file first, then from the source root.
            const fs::path beside = (fs::path(file).parent_path() / *name).lexically_normal();
            std::string target;
            if (fs::is_regular_file(root / beside))
                target = beside.generic_string();
            else if (fs::is_regular_file(root / *name))
                target = fs::path(*name).lexically_normal().generic_string();
            else
                continue;  // not ours (a system or package header)
            includes.push_back({file, number, target});
        }
    }

    int faults = 0;
    std::map<std::string, std::map<std::string, const Include*>> edges;  // folder -> folder -> one include
    for (const auto& inc : includes) {
        const Layer* from = layerOf(inc.file);
        const Layer* to = layerOf(inc.target);
        if (!to) {
            std::printf("%s:%d: includes \"%s\", which is not product code\n", inc.file.c_str(), inc.line,
                        inc.target.c_str());
            ++faults;
            continue;
        }
        if (from->rank == 0 && to->rank > 0) {
            std::printf("%s:%d: the engine includes the app: \"%s\"\n", inc.file.c_str(), inc.line,
                        inc.target.c_str());
            ++faults;
        } else if (isEngine(inc.file) && isEngine(inc.target)) {
            const int a = engineRank(inc.file), b = engineRank(inc.target);
            if (a < 0 || b < 0) {
                std::printf("%s:%d: includes \"%s\", and %s is not in the engine's folder order\n",
                            inc.file.c_str(), inc.line, inc.target.c_str(),
                            engineFolderOf(a < 0 ? inc.file : inc.target).c_str());
                ++faults;
            } else if (b > a) {
                std::printf("%s:%d: includes \"%s\" of %s, after its own folder %s in the engine's order\n",
                            inc.file.c_str(), inc.line, inc.target.c_str(),
                            engineFolderOf(inc.target).c_str(), engineFolderOf(inc.file).c_str());
                ++faults;
            }
        } else if (to->rank > from->rank) {
            std::printf("%s:%d: includes \"%s\" of %s, above its own layer %s\n", inc.file.c_str(), inc.line,
                        inc.target.c_str(), to->name, from->name);
            ++faults;
        }
        const std::string a = folderOf(inc.file), b = folderOf(inc.target);
        if (a != b)
            edges[a].emplace(b, &inc);
    }

    // Folder cycles: every strongly connected group of more than one folder (Tarjan).
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int counter = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, inc] : edges[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v])
            return;
        std::set<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.insert(w);
        } while (w != v);
        if (group.size() < 2)
            return;
        ++faults;
        std::printf("folder cycle:");
        for (const auto& folder : group) std::printf(" %s", folder.c_str());
        std::printf("\n");
        for (const auto& a : group) {
            for (const auto& [b, inc] : edges[a]) {
                if (group.count(b))
                    std::printf("  %s:%d: includes \"%s\"\n", inc->file.c_str(), inc->line,
                                inc->target.c_str());
            }
        }
    };
    std::vector<std::string> folders;
    for (const auto& [folder, out] : edges) folders.push_back(folder);
    for (const auto& folder : folders) {
        if (!index.count(folder))
            visit(folder);
    }

    std::printf("%zu files, %zu includes of product headers, %d fault(s)\n", files.size(), includes.size(),
                faults);
    return faults == 0 ? 0 : 1;
}
