#include "tests/games/PictureScan.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/CheckoutDirs.h"

namespace gametest {

namespace {

// The art list's pictures that have detail to lose: a smooth fade (a shadow strip) looks the same
// stretched to any size, so it is left out.
const std::vector<std::string>& artNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        std::ifstream in(testkit::sourceDir() + "/assets/art.json");
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_object() && j.contains("name") && j.contains("size") && j["name"].is_string() &&
                j.value("shape", "") != "fade")
                all.push_back(j["name"].get<std::string>());
            if (j.is_structured())
                for (const auto& v : j) walk(v);
        };
        walk(nlohmann::json::parse(in));
        return all;
    }();
    return names;
}

// The art list's name of the sprite's picture, or "" when it shows something else.
std::string pictureName(const engine::Sprite& sprite) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : artNames()) {
        if (frames.hasSpriteFrame(name)) {
            auto frame = frames.getSpriteFrameByName(name);
            if (frame && frame->getTexture() == sprite.getTexture() &&
                frame->getRect() == sprite.getTextureRect())
                return name;
        } else if (engine::TextureCache::getInstance().getTextureForKey(name) == sprite.getTexture()) {
            return name;
        }
    }
    return "";
}

}  // namespace

std::vector<std::string> upscaledPictures(const engine::Node& root) {
    std::vector<std::string> found;
    std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
        if (!node.isVisible())
            return;
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture()) {
            const engine::AffineTransform t = sprite->getNodeToWorldTransform();
            const engine::Size drawn = sprite->getContentSize();
            const float w = drawn.width * std::hypot(t.a, t.b), h = drawn.height * std::hypot(t.c, t.d);
            if (w > drawn.width * 1.02f + 1 || h > drawn.height * 1.02f + 1) {
                const std::string name = pictureName(*sprite);
                if (!name.empty()) {
                    char line[256];
                    std::snprintf(line, sizeof line, "%s: drawn %.0fx%.0f, shown %.0fx%.0f", name.c_str(),
                                  drawn.width, drawn.height, w, h);
                    found.push_back(line);
                }
            }
        }
        for (const auto& child : node.getChildren()) visit(*child);
    };
    visit(root);
    return found;
}

}  // namespace gametest
