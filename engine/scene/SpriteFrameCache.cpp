/*
 * Parses sprite sheets into named frames and shares them under one mutex. addSpriteFramesWithFile
 * finds the sheet and its picture without holding the lock, then takes it and hands over to
 * loadSheetLocked, which fills frames_ and loadedSheets_. Each entry remembers its sheet and a
 * rising stamp; removal by sheet and removal of unused frames go by these, and a sheet taken out
 * of loadedSheets_ can be read again. Holds are counted by sheet name and only protect against the
 * removal of unused frames.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The numbers of "{{x,y},{w,h}}" or "{x,y}", in order.
std::vector<float> numbersOf(const std::string& s) {
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // strtof reads nothing from a lone sign or point, so the pointer must be moved by hand
            // or the loop would not end.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

Rect rectOf(const std::string& s) {
    auto n = numbersOf(s);
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}
Vec2 pointOf(const std::string& s) {
    auto n = numbersOf(s);
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2();
}
Size sizeOf(const std::string& s) {
    auto n = numbersOf(s);
    return n.size() >= 2 ? Size(n[0], n[1]) : Size();
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Never destroyed: decoding workers may still fill it while the process's statics go.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    {
        // The lock covers only the lookup; reading and decoding below run without it so other
        // threads can use the cache meanwhile.
        std::lock_guard<std::mutex> lock(mutex_);
        if (loadedSheets_.count(plist))
            return true;
    }
    auto files = Files::shared();
    std::string path = files->fullPathFor(plist);
    auto bytes = path.empty() ? std::vector<char>() : files->readBytes(path);
    if (bytes.empty()) {
        engine::log("SpriteFrameCache: sprite sheet %s not found", plist.c_str());
        return false;
    }
    std::string xml(bytes.begin(), bytes.end());
    std::string error;
    PropertyList doc = PropertyList::parse(xml, &error);
    if (!doc.isDict()) {
        engine::log("SpriteFrameCache: sprite sheet %s is malformed (%s)", plist.c_str(), error.c_str());
        return false;
    }
    // The name comes from the argument, then the two metadata entries, then the sheet's own name:
    // ui/icons.plist gives icons.png.
    std::string texName = textureFile;
    const PropertyList& meta = doc["metadata"];
    if (texName.empty())
        texName = meta["textureFileName"].asString();
    if (texName.empty())
        texName = meta["realTextureFileName"].asString();
    if (texName.empty())
        texName = std::filesystem::path(plist).replace_extension(".png").filename().string();
    // The sheet's own folder is tried first; the lookup by bare name follows only when no such
    // file is there.
    std::string texPath = (std::filesystem::path(path).parent_path() / texName).string();
    if (!files->exists(texPath))
        texPath = files->fullPathFor(texName);
    TexturePtr texture = texPath.empty() ? nullptr : TextureCache::getInstance().addImage(texPath);
    if (!texture) {
        engine::log("SpriteFrameCache: texture %s of sheet %s cannot be loaded", texName.c_str(),
                    plist.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // A worker may have loaded the same sheet meanwhile (the picture itself was decoded once).
    if (loadedSheets_.count(plist))
        return true;
    return loadSheetLocked(plist, xml, texture);
}

bool SpriteFrameCache::addSpriteFramesUnlessPresent(const std::string& plist,
                                                    std::initializer_list<std::string> frames) {
    // Each check takes and releases mutex_, so another thread may change the cache in between.
    // With no names given the test holds and nothing is loaded.
    if (std::all_of(frames.begin(), frames.end(),
                    [this](const std::string& name) { return hasSpriteFrame(name); }))
        return true;
    return addSpriteFramesWithFile(plist);
}

bool SpriteFrameCache::addSpriteFramesWithContent(const std::string& plistXml, TexturePtr texture,
                                                  const std::string& sheetName) {
    if (!texture)
        return false;
    // Unlike the file variant this does not look in loadedSheets_, so the same sheet name can be
    // loaded again and its frames replace the old ones.
    std::lock_guard<std::mutex> lock(mutex_);
    return loadSheetLocked(sheetName, plistXml, std::move(texture));
}

// The caller must hold mutex_, which this neither takes nor checks, and pass a texture that is not
// null. Bad frames are skipped one by one, so the result is true as soon as the sheet has a frames
// dictionary.
bool SpriteFrameCache::loadSheetLocked(const std::string& plist, const std::string& xml, TexturePtr texture) {
    std::string error;
    PropertyList doc = PropertyList::parse(xml, &error);
    const PropertyList& frames = doc["frames"];
    if (!frames.isDict()) {
        engine::log("SpriteFrameCache: sprite sheet %s has no frames (%s)", plist.c_str(), error.c_str());
        return false;
    }
    int format = static_cast<int>(doc["metadata"]["format"].asNumber(0));
    const float texW = float(texture->getPixelsWide()), texH = float(texture->getPixelsHigh());
    for (const auto& [name, f] : frames.dict()) {
        if (!f.isDict())
            continue;
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        // A missing format also reads as 0, so the flat number fields are used only when the frame
        // has neither rectangle string.
        if (format == 0 && f["frame"].isNone() && f["textureRect"].isNone()) {
            rect = Rect(float(f["x"].asNumber()), float(f["y"].asNumber()), float(f["width"].asNumber()),
                        float(f["height"].asNumber()));
            offset = Vec2(float(f["offsetX"].asNumber()), float(f["offsetY"].asNumber()));
            // Original sizes may be negative in this layout and count by magnitude; offsets keep
            // their sign.
            original = Size(float(std::abs(f["originalWidth"].asNumber())),
                            float(std::abs(f["originalHeight"].asNumber())));
        } else if (!f["textureRect"].isNone()) {
            rect = rectOf(f["textureRect"].asString());
            offset = pointOf(f["spriteOffset"].asString());
            original = sizeOf(f["spriteSourceSize"].asString());
            rotated = f["textureRotated"].asBool();
        } else {
            rect = rectOf(f["frame"].asString());
            offset = pointOf(f["offset"].asString());
            original = sizeOf(f["sourceSize"].asString());
            rotated = f["rotated"].asBool();
        }
        // A frame must lie inside its texture; a bad sheet must not make us read outside it.
        float needW = rotated ? rect.size.height : rect.size.width;
        // A rotated 30x50 frame at x 70 takes 50x30 texture pixels; it ends at 120 and fits a
        // texture 128 wide.
        float needH = rotated ? rect.size.width : rect.size.height;
        if (rect.size.width <= 0 || rect.size.height <= 0 || rect.origin.x < 0 || rect.origin.y < 0 ||
            rect.origin.x + needW > texW || rect.origin.y + needH > texH) {
            engine::log("SpriteFrameCache: frame %s of %s lies outside its texture", name.c_str(),
                        plist.c_str());
            continue;
        }
        // A name already present is taken over by this sheet, so removing the earlier sheet leaves
        // the frame in place.
        frames_[name] =
            Entry{SpriteFrame::create(texture, rect, rotated, offset, original), plist, ++addedClock_};
        missingLogged_.erase(name);
    }
    loadedSheets_.insert(plist);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loadedSheets_.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame, const std::string& name) {
    if (!frame)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    frames_[name] = Entry{std::move(frame), std::string(), ++addedClock_};
    missingLogged_.erase(name);
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = frames_.find(name);
    if (it != frames_.end())
        return it->second.frame;
    if (missingLogged_.insert(name).second)
        engine::log("SpriteFrameCache: frame \"%s\" not found", name.c_str());
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_.count(name) > 0;
}

void SpriteFrameCache::holdSpriteFramesFromFile(const std::string& plist) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Works before the sheet is loaded, since holds are kept apart from frames_.
    ++holds_[plist];
}

void SpriteFrameCache::releaseSpriteFramesFromFile(const std::string& plist) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = holds_.find(plist);
    // A release without a hold is ignored, and the entry goes at zero because the removal only
    // asks whether it exists.
    if (it != holds_.end() && --it->second <= 0)
        holds_.erase(it);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    frames_.erase(name);
}

// No use count is checked here; a frame already handed out lives on with its holder.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(frames_, [&](const auto& kv) { return kv.second.sheet == plist; });
    loadedSheets_.erase(plist);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    removeUnusedSpriteFramesAddedBy(UINT64_MAX);
}

// Frames added after this call have a higher stamp, so passing the mark to
// removeUnusedSpriteFramesAddedBy spares them.
uint64_t SpriteFrameCache::addedMark() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return addedClock_;
}

void SpriteFrameCache::removeUnusedSpriteFramesAddedBy(uint64_t mark) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::set<std::string> touched;
    std::erase_if(frames_, [&](const auto& kv) {
        const Entry& e = kv.second;
        if (!e.sheet.empty() && holds_.count(e.sheet))
            return false;
        // A count of 1 means only the cache has the frame. Sprite::setSpriteFrame copies the
        // frame's fields, so a frame being shown does not count as used by that.
        if (e.frame.use_count() > 1 || e.added > mark)
            return false;
        touched.insert(e.sheet);
        return true;
    });
    // A sheet that lost frames loads again on its next use.
    for (const auto& s : touched) loadedSheets_.erase(s);
}

void SpriteFrameCache::removeSpriteFrames() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Holds stay counted and protect the sheets again once they are reloaded.
    frames_.clear();
    loadedSheets_.clear();
}

}  // namespace engine
