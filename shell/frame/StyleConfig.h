#pragma once
#include <map>
#include <string>

#include "core/json/Elements.h"
#include "shell/frame/StyleAttr.h"

// Reads a screen's frame (colours, texts, landscape, logo place) from the asset "SceneStyles.json". The
// file is read anew for every lookup; what it lacks, or holds in another form than a string, takes the
// default. Made for one lookup and dropped after it.
class StyleConfig {
  public:
    using Style = std::map<StyleAttr, std::string>;

    static constexpr const char* kFileName = "SceneStyles.json";
    static constexpr const char* kDefaultColor = "88, 89, 91";
    static constexpr const char* kDefaultScape = "ShadowForeground.png";
    static constexpr const char* kDefaultLogoPos = "1";

    StyleConfig();

    // All eight attributes: the title's entry over the defaults.
    Style getStyleForScene(const std::string& title);
    // The whole text of an asset; empty when it is missing or empty.
    std::string loadFile(const std::string& name) const;
    // Parses one JSON object into `styles`; false (styles unchanged) on any reader failure.
    bool readFile(const std::string& text);
    StyleAttr getIndexForKey(const std::string& name) const;
    // Fills the first "[[NAME]]" with the current player's name (PLAYERNAME), the parent's nickname
    // (PARENTNAME) or nothing (any other name). A "[[" with no later "]]" leaves the text as it is.
    static std::string translatePlaceholder(const std::string& text);

    const json::Object& getStyles() const { return styles_; }

  private:
    json::Object styles_;
    std::map<std::string, StyleAttr> attrByName_;
};
