// Generates the placeholder sounds listed in sounds.json: one short tone per effect and a longer one
// per piece of music, each a WAV file named like the sound (".mp3" names get the ".wav" ending).
//   soundgen <sounds.json> <output folder>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/WaveTone.h"

using nlohmann::json;

namespace {

// Only the part after the last dot is replaced: "coin.mp3" and "coin" both become "coin.wav", and
// "a.b.mp3" becomes "a.b.wav". Names that differ only in their ending therefore share one file,
// and the later entry overwrites the earlier.
std::string wavName(const std::string& name) {
    auto dot = name.find_last_of('.');
    if (dot != std::string::npos && name.substr(dot) == ".wav")
        return name;
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".wav";
}

// The name is joined to the output folder, so one holding a separator or naming a folder is
// refused to keep each file directly inside it. An entry without "name" arrives here as an empty
// string.
bool plainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: soundgen <sounds.json> <output folder>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    // With exceptions turned off, a missing file or broken JSON gives a discarded value, which the
    // next test catches.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::fprintf(stderr, "soundgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::filesystem::path out(argv[2]);
    std::filesystem::create_directories(out);
    int written = 0;
    for (const char* list : {"effects", "music"}) {
        auto it = doc.find(list);
        if (it == doc.end() || !it->is_array())
            continue;
        for (const auto& entry : *it) {
            std::string name = entry.value("name", "");
            if (!plainName(name)) {
                std::fprintf(stderr, "soundgen: skipping \"%s\"\n", name.c_str());
                continue;
            }
            double seconds = entry.value("seconds", 0.2);
            auto bytes = engine::WaveTone::make(engine::WaveTone::shapeForName(name, seconds));
            std::ofstream file(out / wavName(name), std::ios::binary);
            file.write(bytes.data(), std::streamsize(bytes.size()));
            // A failed open is caught here too, because it sets the stream's fail state and write
            // leaves it set.
            if (!file) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", wavName(name).c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("soundgen: %d sounds\n", written);
    return 0;
}
