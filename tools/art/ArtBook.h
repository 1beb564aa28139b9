#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Image.h"
#include "tools/art/ArtEntry.h"
#include "tools/art/ArtStyle.h"
#include "tools/art/Pictogram.h"

namespace art {

// One sprite sheet of art.json: its property-list name and its frames.
struct ArtSheet {
    std::string name;
    std::vector<ArtEntry> frames;
};

// The whole of art.json: the house style, the pictures and the sheets, and the drawing of any one
// entry by its kind.
class ArtBook {
  public:
    // False (with the reason, naming the entry) when the document is malformed.
    bool load(const nlohmann::json& doc, std::string* error);

    const ArtStyle& style() const { return style_; }
    const std::vector<ArtEntry>& pictures() const { return pictures_; }
    const std::vector<ArtSheet>& sheets() const { return sheets_; }

    static const std::vector<std::string>& kinds();
    static bool isKnownKind(const std::string& kind);

    // Draws one entry at its size. An unknown kind, a pictogram the emoji font lacks or a symbol
    // that is not drawn by code fail with a message that names the entry.
    // Safe to call from several threads at once.
    bool draw(const ArtEntry& entry, engine::Image& out, std::string* error) const;

    // For looking at art while tuning it: prints each file name faintly across its picture. Off in
    // every build.
    void setDebugLabels(bool on) { debugLabels_ = on; }
    static constexpr int kDebugLabelHeight = 14;

  private:
    Pictogram& pictograms() const;

    ArtStyle style_;
    std::vector<ArtEntry> pictures_;
    std::vector<ArtSheet> sheets_;
    std::unique_ptr<Pictogram> pictograms_;
    bool debugLabels_ = false;
};

}  // namespace art
