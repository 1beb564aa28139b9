#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "tools/art/ArtEntry.h"

namespace art {

// Packs a sheet's drawn frames onto shelves of one texture and writes it with the property list
// that names each frame's place.
class SheetWriter {
  public:
    struct Frame {
        const ArtEntry* entry;
        engine::Image image;  // at the entry's size, not yet turned
    };
    static bool write(const std::string& sheetName, std::vector<Frame> frames,
                      const std::filesystem::path& folder);
    // A quarter turn clockwise: how rotated frames are stored in a sheet.
    static engine::Image rotateClockwise(const engine::Image& src);
};

}  // namespace art
