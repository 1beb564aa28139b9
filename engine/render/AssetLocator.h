#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// How the drawing code finds pictures, sprite sheets and the font map by asset name. Until a host
// installs the platform's resolver, it looks in the added search folders, then in
// `COINWICK_ASSETS`, then in the "assets" folder beside the executable. Thread-safe.
class AssetLocator {
public:
    using Resolver = std::function<std::string(const std::string& name)>;

    // The full path of an asset, or empty when it is nowhere.
    static std::string fullPath(const std::string& name);
    static std::vector<uint8_t> readBytes(const std::string& name);  // empty when missing

    // A resolver replaces the built-in search; an empty function restores it.
    static void setResolver(Resolver resolver);
    static void addSearchPath(const std::string& folder);  // searched first, in order of adding
    static void clearSearchPaths();
};

}  // namespace engine
