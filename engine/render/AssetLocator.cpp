/*
 * Turns asset names into file paths and file contents, using one process-wide resolver and folder
 * list. The setters change that state under its mutex, while a lookup copies it under the lock and
 * searches afterwards. Reading bytes goes through the same lookup, so a resolver affects both.
 */
#include "engine/render/AssetLocator.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    AssetLocator::Resolver resolver;
    std::vector<std::string> paths;
};

State& state() {
    static State s;
    return s;
}

// The error_code overload makes an unreadable path count as no file instead of throwing.
bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

std::string exeFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

std::string AssetLocator::fullPath(const std::string& name) {
    if (name.empty()) return {};
    Resolver resolver;
    std::vector<std::string> paths;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        // With copies, the resolver and the disk checks run unlocked, so a resolver may call back
        // into this class without deadlock.
        resolver = s.resolver;
        paths = s.paths;
    }
    // An installed resolver has the last word: its empty answer does not fall back to the folders.
    if (resolver) return resolver(name);
    std::filesystem::path p(name);
    if (p.is_absolute()) return isFile(p) ? name : std::string();
    for (const auto& dir : paths) {
        auto c = std::filesystem::path(dir) / p;
        if (isFile(c)) return c.string();
    }
    if (const char* env = std::getenv("COINWICK_ASSETS"); env && *env) {
        auto c = std::filesystem::path(env) / p;
        if (isFile(c)) return c.string();
    }
    // Worked out once, at the first lookup that gets this far.
    static const std::string exeDir = exeFolder();
    if (!exeDir.empty()) {
        auto c = std::filesystem::path(exeDir) / "assets" / p;
        if (isFile(c)) return c.string();
    }
    return {};
}

std::vector<uint8_t> AssetLocator::readBytes(const std::string& name) {
    std::string path = fullPath(name);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void AssetLocator::setResolver(Resolver resolver) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.resolver = std::move(resolver);
}

void AssetLocator::addSearchPath(const std::string& folder) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A repeated folder keeps its earlier place in the order. The text is compared exactly, so
    // "art" and "art/" count as two.
    for (const auto& p : s.paths) {
        if (p == folder) return;
    }
    s.paths.push_back(folder);
}

void AssetLocator::clearSearchPaths() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.paths.clear();
}

}  // namespace engine
