#include "engine/platform/FFmpegLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/LoadedLibraries.h"

namespace engine {
namespace {

// The names the build's headers were made for, so a library of another major version is never taken.
std::string soname(const char* base, int major) {
    return std::string("lib") + base + ".so." + std::to_string(major);
}

}  // namespace

const FFmpegLibrary* FFmpegLibrary::get() {
    static const FFmpegLibrary* loaded = [] {
        auto* library = new FFmpegLibrary();  // kept for the process: its handles are never closed
        if (library->load())
            return static_cast<const FFmpegLibrary*>(library);
        delete library;
        return static_cast<const FFmpegLibrary*>(nullptr);
    }();
    return loaded;
}

bool FFmpegLibrary::load() {
    // Each library before the ones that need it.
    const std::string names[] = {
        soname("avutil", LIBAVUTIL_VERSION_MAJOR),     soname("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
        soname("swscale", LIBSWSCALE_VERSION_MAJOR),   soname("avcodec", LIBAVCODEC_VERSION_MAJOR),
        soname("avformat", LIBAVFORMAT_VERSION_MAJOR),
    };
    const auto before = LoadedLibraries::now();
    void* handles[5] = {};
    for (size_t i = 0; i < 5; ++i) {
        handles[i] = dlopen(names[i].c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = dlerror();
            engine::log("Video: cannot load %s (%s)", names[i].c_str(), why ? why : "unknown");
            return false;
        }
    }
    auto find = [&](const char* name) -> void* {
        for (void* h : handles)
            if (void* p = dlsym(h, name))
                return p;
        engine::log("Video: the video libraries lack %s", name);
        return nullptr;
    };
    bool ok = true;
#define COINWICK_FFMPEG_FIND(name)                        \
    name = reinterpret_cast<decltype(name)>(find(#name)); \
    ok = ok && name != nullptr;
    COINWICK_FFMPEG_ENTRIES(COINWICK_FFMPEG_FIND)
#undef COINWICK_FFMPEG_FIND
    // Loading them touched pages of some 75 libraries (relocations, constructors, symbol look-ups),
    // most of them encoders and formats a lesson never uses: what decoding needs maps again as it runs.
    LoadedLibraries::releaseReadOnlyPages(LoadedLibraries::added(before, LoadedLibraries::now()));
    return ok;
}

}  // namespace engine
