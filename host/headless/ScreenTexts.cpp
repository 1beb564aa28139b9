#include "host/headless/ScreenTexts.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/JsonFileReader.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingArea.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/Widget.h"
#include "shell/SceneManager.h"
#include "ui/widgets/lists/ListTools.h"

namespace {

engine::Rect windowBox(const engine::Node& node) {
    return ListTools::ownWorldRect(node);
}

// How many visible texts a node shows: a control names one thing.
int textsUnder(const engine::Node& node) {
    if (!node.isVisible())
        return 0;
    auto* label = dynamic_cast<const engine::Label*>(&node);
    int n = label && !label->getString().empty() ? 1 : 0;
    for (const auto& child : node.getChildren()) n += textsUnder(*child);
    return n;
}

// The control a label names: the nearest widget or menu item above it whose box holds the label and
// which shows no other text; else the picture beside it when it is the only caption there (an avatar with its
// name above it); else the label itself, which lies on what it names.
engine::Vec2 targetOf(const engine::Label& label, const engine::Rect& box, const engine::Size& win) {
    const engine::Vec2 centre(box.getMidX(), box.getMidY());
    for (const engine::Node* n = label.getParent(); n; n = n->getParent()) {
        if (!dynamic_cast<const engine::Widget*>(n) && !dynamic_cast<const engine::MenuItem*>(n))
            continue;
        const engine::Rect control = windowBox(*n);
        // A list or scroll view holds many controls: its centre names none of them.
        const bool small = control.size.width * control.size.height <= 0.25f * win.width * win.height;
        if (small && textsUnder(*n) == 1 && control.size.width > 0 && control.size.height > 0 &&
            control.containsPoint(centre))
            return {control.getMidX(), control.getMidY()};
        break;
    }
    const engine::Node* parent = label.getParent();
    if (!parent || dynamic_cast<const engine::Scene*>(parent) || textsUnder(*parent) != 1)
        return centre;
    // A caption beside its picture (an avatar's name): the largest small picture next to it.
    const engine::Rect* best = nullptr;
    engine::Rect picture;
    for (const auto& child : parent->getChildren()) {
        if (!dynamic_cast<const engine::Sprite*>(child.get()) || !child->isVisible())
            continue;
        const engine::Rect r = windowBox(*child);
        if (r.containsPoint(centre))
            return centre;  // the label lies on a picture: it is that control's own text
        if (r.size.width <= 0 || r.size.height <= 0 || r.size.width > 0.4f * win.width ||
            r.size.height > 0.3f * win.height)
            continue;
        if (!best || r.size.width * r.size.height > best->size.width * best->size.height) {
            picture = r;
            best = &picture;
        }
    }
    return best ? engine::Vec2(best->getMidX(), best->getMidY()) : centre;
}

// Labels keep their line breaks; a report is one line.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The art's captions by picture name: what a picture that carries words says.
const std::vector<std::pair<std::string, std::string>>& artCaptions() {
    static const auto captions = [] {
        std::vector<std::pair<std::string, std::string>> found;
        auto add = [&](const json::UnknownElement& entry) {
            try {
                const json::Object& e = entry.CastTo<json::Object>();
                if (e.Find("caption") != e.end() && e.Find("name") != e.end())
                    found.emplace_back(e["name"].CastTo<json::String>(), e["caption"].CastTo<json::String>());
            } catch (const json::Exception&) {
                // an entry without words
            }
        };
        const json::Object art = JsonFileReader::objectFromFile("art.json");
        try {
            const json::Object& a = art;
            if (a.Find("pictures") != a.end())
                for (const auto& entry : a["pictures"].CastTo<json::Array>()) add(entry);
            if (a.Find("sheets") != a.end())
                for (const auto& sheet : a["sheets"].CastTo<json::Array>()) {
                    const json::Object& s = sheet.CastTo<json::Object>();
                    if (s.Find("frames") != s.end())
                        for (const auto& entry : s["frames"].CastTo<json::Array>()) add(entry);
                }
        } catch (const json::Exception&) {
            // a broken art file: no captions to read
        }
        return found;
    }();
    return captions;
}

// The captions of the pictures loaded now: whole textures, and sheet frames by their sheet's texture.
struct LoadedCaptions {
    std::map<const engine::Texture*, std::string> textures;
    std::map<const engine::Texture*, std::vector<std::pair<engine::SpriteFramePtr, std::string>>> frames;

    const std::string* of(const engine::Sprite& sprite) const {
        const engine::Texture* texture = sprite.getTexture().get();
        if (auto t = textures.find(texture); t != textures.end())
            return &t->second;
        if (auto f = frames.find(texture); f != frames.end())
            for (const auto& [frame, caption] : f->second)
                if (sprite.isFrameDisplayed(frame))
                    return &caption;
        return nullptr;
    }
};

LoadedCaptions loadedCaptions() {
    LoadedCaptions loaded;
    auto& frames = engine::SpriteFrameCache::getInstance();
    auto& textures = engine::TextureCache::getInstance();
    for (const auto& [name, caption] : artCaptions()) {
        if (frames.hasSpriteFrame(name))
            if (auto frame = frames.getSpriteFrameByName(name); frame && frame->getTexture())
                loaded.frames[frame->getTexture().get()].emplace_back(frame, caption);
        if (auto texture = textures.getTextureForKey(name))
            loaded.textures[texture.get()] = caption;
    }
    return loaded;
}

template <class Visit>
void walkVisible(const engine::Node& node, const Visit& visit) {
    if (!node.isVisible() || node.getOpacity() == 0)
        return;
    visit(node);
    for (const auto& child : node.getChildren()) walkVisible(*child, visit);
}

// Not scrolled out of sight: the middle of its box shows through every clipping area above it.
bool unclipped(const engine::Node& node, const engine::Rect& box) {
    return engine::ClippingArea::isPointVisibleThroughAncestors(node, {box.getMidX(), box.getMidY()});
}

}  // namespace

ScreenTexts ScreenTexts::read() {
    ScreenTexts screen;
    screen.title_ = SceneManager::getCurrentSceneTitle();
    auto* director = engine::Director::getInstance();
    auto scene = director->getRunningScene();
    if (!scene)
        return screen;
    const engine::Size win = director->getWinSize();
    const engine::Rect window(0, 0, win.width, win.height);
    const LoadedCaptions captions = loadedCaptions();
    walkVisible(*scene, [&](const engine::Node& node) {
        // A picture that carries words: its caption names it, and a press at its centre uses it.
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
            const engine::Rect box = windowBox(*sprite);
            if (const std::string* caption = captions.of(*sprite);
                caption && window.intersectsRect(box) && unclipped(*sprite, box))
                screen.texts_.push_back({*caption, box, {box.getMidX(), box.getMidY()}});
            return;
        }
        auto* label = dynamic_cast<const engine::Label*>(&node);
        if (!label || label->getString().empty())
            return;
        const engine::Rect box = windowBox(*label);
        if (!window.intersectsRect(box) || !unclipped(*label, box))
            return;
        screen.texts_.push_back({label->getString(), box, targetOf(*label, box, win)});
    });
    return screen;
}

const ScreenTexts::Text* ScreenTexts::find(const std::string& text) const {
    for (auto it = texts_.rbegin(); it != texts_.rend(); ++it)
        if (it->text == text || oneLine(it->text) == text)
            return &*it;
    return nullptr;
}

std::string ScreenTexts::describe() const {
    std::string line = "screen \"" + title_ + "\" shows";
    std::set<std::string> seen;
    bool first = true;
    for (const auto& t : texts_) {
        std::string text = oneLine(t.text);
        if (!seen.insert(text).second)
            continue;
        line += (first ? " \"" : ", \"") + text + "\"";
        first = false;
    }
    if (first)
        line += " no text";
    return line;
}
