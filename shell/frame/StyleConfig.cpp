/*
 * Turns a screen title into its style strings by laying the title's JSON entry over built-in
 * defaults. getStyleForScene loads and parses the asset, then maps each key through the table that
 * the constructor fills. translatePlaceholder works apart from this and needs no instance: it
 * takes its names from the data manager.
 */
#include "shell/frame/StyleConfig.h"

#include <exception>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/json/Reader.h"
#include "data/DataManager.h"
#include "engine/platform/Files.h"

namespace {
// The position here is the StyleAttr value that the constructor casts to, so the order must match
// the enum and the loop's bound of 8 must match the length.
const char* const kKeyOrder[] = {"TopBarColor", "SkyColor", "HeaderText", "TopText",
                                 "CUTopText",   "Scape",    "CUScape",    "LogoPos"};
}

StyleConfig::StyleConfig() {
    for (int i = 0; i < 8; ++i) attrByName_[kKeyOrder[i]] = static_cast<StyleAttr>(i);
}

StyleConfig::Style StyleConfig::getStyleForScene(const std::string& title) {
    // Complete before anything can fail, so each early return below still hands back a usable
    // style, with the title itself as the texts.
    Style style = {{TopBarColor, kDefaultColor}, {SkyColor, kDefaultColor},
                   {HeaderText, title},          {TopText, title},
                   {CUTopText, title},           {Scape, kDefaultScape},
                   {CUScape, kDefaultScape},     {LogoPos, kDefaultLogoPos}};
    const std::string text = loadFile(kFileName);
    if (text.empty() || !readFile(text))
        return style;
    auto entry = styles_.Find(title);
    if (entry == styles_.end() || !entry->element.Is<json::Object>())
        return style;
    const json::Object& values = entry->element.CastTo<json::Object>();
    for (const char* key : kKeyOrder) {
        auto member = values.Find(key);
        // A value in another form than a string counts as absent.
        if (member == values.end() || !member->element.Is<json::String>())
            continue;
        style[getIndexForKey(key)] = member->element.CastTo<json::String>().Value();
    }
    return style;
}

std::string StyleConfig::loadFile(const std::string& name) const {
    auto files = engine::Files::shared();
    if (!files)
        return {};
    const std::string path = files->fullPathFor(name);
    if (path.empty())
        return {};
    return files->readText(path);
}

bool StyleConfig::readFile(const std::string& text) {
    // Parsed into a local object first, so a failure halfway cannot leave styles_ half filled.
    json::Object parsed;
    try {
        json::Reader::Read_i(parsed, std::string_view(text));
    } catch (const std::exception&) {
        return false;
    }
    styles_ = std::move(parsed);
    return true;
}

StyleAttr StyleConfig::getIndexForKey(const std::string& name) const {
    auto it = attrByName_.find(name);
    return it == attrByName_.end() ? kNoAttr : it->second;
}

std::string StyleConfig::translatePlaceholder(const std::string& text) {
    const size_t a = text.find("[[");
    if (a == std::string::npos)
        return text;
    // The search starts behind the opening brackets, so a "]]" that stands earlier in the text
    // does not count.
    const size_t b = text.find("]]", a + 2);
    if (b == std::string::npos)
        return text;
    const std::string name = text.substr(a + 2, b - a - 2);
    std::string replacement;
    if (name == "PLAYERNAME") {
        replacement = "Player";
        if (auto manager = DataManager::getInstance())
            if (auto player = manager->getCurrentPlayer())
                replacement = player->playername;
    } else if (name == "PARENTNAME") {
        replacement = "Parent";
        if (auto login = DataManager::getCurrentLogin())
            replacement = login->nickname;
    }
    // In "Hi [[PLAYERNAME]]!" a is 3 and b is 15: the name is the 10 characters from 5, and the
    // rest starts at 17.
    return text.substr(0, a) + replacement + text.substr(b + 2);
}
