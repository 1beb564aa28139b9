// The sprite-sheet reader takes property-list XML; malformed files must fail cleanly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    engine::PropertyList doc =
        engine::PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    for (const auto& [key, value] : doc["frames"].dict()) {
        (void)key;
        (void)value["frame"].asString();
        (void)value["rotated"].asBool();
    }
    return 0;
}
