/*
 * Turns one JSON object into a checked ArtEntry. Name, size and pictogram are checked in that
 * order, and the first failure ends the read with a reason. Other text fields are optional: a
 * missing key or a value that is not a string reads as empty, and section and state then get a
 * default.
 */
#include "tools/art/ArtEntry.h"

#include <algorithm>
#include <sstream>

#include "tools/art/ArtStyle.h"

using nlohmann::json;

namespace art {

bool parseCodePoints(const std::string& text, std::vector<uint32_t>& out) {
    std::istringstream in(text);
    std::string part;
    while (in >> part) {
        if (part.rfind("U+", 0) == 0 || part.rfind("u+", 0) == 0)
            part.erase(0, 2);
        if (part.empty() || part.size() > 6 ||
            part.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        // At most six hex digits get here, so std::stoul can neither throw nor exceed 32 bits.
        // Code points read before a bad part stay in out even though the call returns false.
        out.push_back(static_cast<uint32_t>(std::stoul(part, nullptr, 16)));
    }
    return true;
}

std::optional<ArtEntry> ArtEntry::fromJson(const json& j, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<ArtEntry> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!j.is_object())
        return fail("an entry is not an object");
    ArtEntry e;
    auto str = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    e.name = str("name");
    if (e.name.empty())
        return fail("an entry has no name");
    auto s = j.find("size");
    if (s == j.end() || !s->is_array() || s->size() != 2 || !(*s)[0].is_number_integer() ||
        !(*s)[1].is_number_integer())
        return fail(e.name + ": size is not two whole numbers");
    // Sizes out of range are pulled in, not refused: [0, 5000] becomes 1 by 4096.
    e.width = std::clamp((*s)[0].get<int>(), 1, 4096);
    e.height = std::clamp((*s)[1].get<int>(), 1, 4096);
    e.kind = str("kind");
    e.section = str("section");
    if (e.section.empty())
        e.section = "app";
    if (auto c = j.find("color"); c != j.end())
        e.color = parseColor(*c, engine::Color4B());
    e.caption = str("caption");
    e.text = str("text");
    // An absent pictogram reads as empty text, which parses to no code points and succeeds.
    if (!parseCodePoints(str("pictogram"), e.pictogram))
        return fail(e.name + ": pictogram \"" + str("pictogram") + "\" is not code points");
    e.shape = str("shape");
    e.symbol = str("symbol");
    e.state = str("state");
    e.garment = str("garment");
    e.pattern = str("pattern");
    if (e.state.empty())
        e.state = "normal";
    e.turn = j.value("turn", 0.f);
    e.still = j.value("still", false);
    e.slash = j.value("slash", false);
    e.rotated = j.value("rotated", false);
    return e;
}

}  // namespace art
