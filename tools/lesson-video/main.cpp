// lesson_video: makes the demo lessons' videos from lessons.json. Each slide (a heading and a few
// lines, in the app's fonts) is shown while its text is spoken by espeak-ng, then the video is
// encoded as VP8 + Vorbis in WebM. Beside the videos goes videos.json, each file's length in seconds,
// which the demo service gives as the records' "duration".
//   lesson_video <lessons.json> <fonts.json> <output folder>
#include <SDL.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/lesson-video/ClipWriter.h"

extern "C" {
#include <libavutil/log.h>
}

extern char** environ;

using nlohmann::json;

namespace {

constexpr int kWidth = 540, kHeight = 304, kFps = 10;
constexpr double kGapSeconds = 0.9;     // silence after each slide's narration
constexpr double kMinSlideSeconds = 5;  // a slide stays up at least this long

struct Sound {
    int rate = 22050;
    std::vector<int16_t> samples;  // mono
};

uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

// A 16-bit PCM WAV file's samples (the first channel); empty when it is not one.
Sound readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Sound s;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return s;
    int channels = 1, bits = 16;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        size_t size = le(b, at + 4, 4);
        const size_t body = at + 8;
        size = std::min(size, b.size() - body);
        if (id == "fmt " && size >= 16) {
            channels = int(le(b, body + 2, 2));
            s.rate = int(le(b, body + 4, 4));
            bits = int(le(b, body + 14, 2));
        } else if (id == "data" && bits == 16 && channels > 0) {
            for (size_t i = body; i + 2 * size_t(channels) <= body + size; i += 2 * size_t(channels))
                s.samples.push_back(int16_t(le(b, i, 2)));
        }
        at = body + size + (size & 1);
    }
    return s;
}

// The text spoken by espeak-ng (run directly, no shell); silence when it cannot run.
// Speaks into `wav` (a file of this video's own, as videos are made side by side) and reads it back.
Sound speak(const std::string& text, const std::string& wav) {
    std::vector<std::string> args = {"espeak-ng", "-v", "en-us", "-s", "150", "-w", wav, "--", text};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Sound s;
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "lesson_video: espeak-ng cannot run; the slide stays silent\n");
        return s;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        s = readWav(wav);
    std::filesystem::remove(wav);
    if (s.samples.empty())
        std::fprintf(stderr, "lesson_video: no narration for \"%s\"\n", text.c_str());
    return s;
}

SDL_Color colorOf(const std::string& text) {
    int r = 80, g = 160, b = 220;
    std::sscanf(text.c_str(), "%d,%d,%d", &r, &g, &b);
    return SDL_Color{Uint8(r), Uint8(g), Uint8(b), 255};
}

void fill(SDL_Surface* s, SDL_Rect r, SDL_Color c) {
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

void disc(SDL_Surface* s, int cx, int cy, int radius, SDL_Color c) {
    for (int dy = -radius; dy <= radius; ++dy) {
        const int half = int(std::sqrt(double(radius * radius - dy * dy)));
        fill(s, SDL_Rect{cx - half, cy + dy, 2 * half + 1, 1}, c);
    }
}

// Text centred at y; returns the height drawn.
int centred(SDL_Surface* s, TTF_Font* font, const std::string& text, int y, SDL_Color c) {
    SDL_Surface* t = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, Uint32(kWidth - 60));
    if (!t)
        return 0;
    SDL_Rect at{(kWidth - t->w) / 2, y, t->w, t->h};
    SDL_BlitSurface(t, nullptr, s, &at);
    const int h = t->h;
    SDL_FreeSurface(t);
    return h;
}

struct Fonts {
    TTF_Font* band = nullptr;
    TTF_Font* heading = nullptr;
    TTF_Font* body = nullptr;
};

// One slide: the lesson's colour band with its title and a coin, the heading, the lines, and a dot
// per slide with this one filled.
SDL_Surface* drawSlide(const json& lesson, const json& slide, size_t index, size_t count,
                       const Fonts& fonts) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Color accent = colorOf(lesson.value("color", ""));
    const SDL_Color paper{252, 249, 240, 255}, ink{40, 44, 52, 255}, white{255, 255, 255, 255};
    fill(s, SDL_Rect{0, 0, kWidth, kHeight}, paper);
    fill(s, SDL_Rect{0, 0, kWidth, 54}, accent);
    disc(s, 34, 27, 18, SDL_Color{246, 196, 64, 255});
    disc(s, 34, 27, 13, SDL_Color{232, 170, 40, 255});
    centred(s, fonts.band, lesson.value("title", ""), 12, white);
    int y = 82;
    y += centred(s, fonts.heading, slide.value("heading", ""), y, ink) + 18;
    for (const auto& line : slide.value("lines", json::array()))
        y += centred(s, fonts.body, line.get<std::string>(), y, SDL_Color{70, 74, 84, 255}) + 8;
    const int dots = int(count), gap = 22, x0 = kWidth / 2 - (dots - 1) * gap / 2;
    for (int i = 0; i < dots; ++i) {
        disc(s, x0 + i * gap, kHeight - 34, 6, size_t(i) == index ? accent : SDL_Color{210, 206, 196, 255});
    }
    return s;
}

// The lesson's slides, drawn with the shared fonts (SDL_ttf is used from one thread only).
std::vector<SDL_Surface*> drawSlides(const json& lesson, const Fonts& fonts) {
    std::vector<SDL_Surface*> drawn;
    const auto& slides = lesson.at("slides");
    for (size_t i = 0; i < slides.size(); ++i)
        drawn.push_back(drawSlide(lesson, slides[i], i, slides.size(), fonts));
    return drawn;
}

// Narrates and encodes one video from its drawn slides (which it frees); safe beside other videos.
bool makeVideo(const json& lesson, const std::vector<SDL_Surface*>& drawn, const std::string& folder,
               double& seconds) {
    struct Free {
        const std::vector<SDL_Surface*>& surfaces;
        ~Free() {
            for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
        }
    } freeAtEnd{drawn};
    const auto& slides = lesson.at("slides");
    const std::string path = folder + "/" + lesson.at("file").get<std::string>();
    std::vector<Sound> voices;
    int rate = 22050;
    for (const auto& slide : slides) {
        voices.push_back(speak(slide.value("say", ""), path + ".narration.wav"));
        if (!voices.back().samples.empty())
            rate = voices.back().rate;
    }
    lessonvideo::ClipFormat format;
    format.width = kWidth;
    format.height = kHeight;
    format.fps = kFps;
    format.sampleRate = rate;
    format.channels = 1;
    const std::string temp = path + ".part.webm";
    lessonvideo::ClipWriter clip;
    if (!clip.open(temp, format)) {
        std::fprintf(stderr, "lesson_video: %s: %s\n", path.c_str(), clip.error().c_str());
        return false;
    }
    const int perFrame = rate / kFps;
    long frame = 0;
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    // The whole video's length first, for the progress line along the bottom.
    std::vector<long> slideFrames;
    long total = 0;
    for (const Sound& v : voices) {
        const double length = std::max(kMinSlideSeconds, double(v.samples.size()) / rate + kGapSeconds);
        slideFrames.push_back(long(std::ceil(length * kFps)));
        total += slideFrames.back();
    }
    for (size_t i = 0; i < slides.size(); ++i) {
        SDL_Surface* slide = drawn[i];
        const SDL_Color accent = colorOf(lesson.value("color", ""));
        std::vector<int16_t> voice = voices[i].samples;
        voice.resize(size_t(slideFrames[i]) * size_t(perFrame), 0);
        for (long f = 0; f < slideFrames[i]; ++f, ++frame) {
            const int done = int(double(kWidth) * double(frame + 1) / double(total));
            fill(slide, SDL_Rect{0, kHeight - 6, kWidth, 6}, SDL_Color{225, 221, 210, 255});
            fill(slide, SDL_Rect{0, kHeight - 6, done, 6}, accent);
            for (int y = 0; y < kHeight; ++y)
                std::memcpy(rgba.data() + size_t(y) * kWidth * 4,
                            static_cast<uint8_t*>(slide->pixels) + size_t(y) * size_t(slide->pitch),
                            size_t(kWidth) * 4);
            if (!clip.addFrame(rgba.data()) ||
                !clip.addSound(voice.data() + size_t(f) * size_t(perFrame), size_t(perFrame))) {
                std::fprintf(stderr, "lesson_video: %s: %s\n", path.c_str(), clip.error().c_str());
                return false;
            }
        }
    }
    if (!clip.finish()) {
        std::fprintf(stderr, "lesson_video: %s: %s\n", path.c_str(), clip.error().c_str());
        return false;
    }
    std::filesystem::rename(temp, path);
    seconds = clip.videoSeconds();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: lesson_video <lessons.json> <fonts.json> <output folder>\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    av_log_set_level(AV_LOG_ERROR);
    json lessons, fontMap;
    try {
        std::ifstream(argv[1]) >> lessons;
        std::ifstream(argv[2]) >> fontMap;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lesson_video: %s\n", e.what());
        return 1;
    }
    const std::string folder = argv[3];
    std::filesystem::create_directories(folder);
    auto fontPath = [&](const std::string& name) {
        return fontMap["fonts"].value(name, fontMap.value("fallback", std::string()));
    };
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "lesson_video: %s\n", TTF_GetError());
        return 1;
    }
    Fonts fonts;
    fonts.band = TTF_OpenFont(fontPath(lessons.value("titleFont", "")).c_str(), 22);
    fonts.heading = TTF_OpenFont(fontPath(lessons.value("titleFont", "")).c_str(), 32);
    fonts.body = TTF_OpenFont(fontPath(lessons.value("bodyFont", "")).c_str(), 24);
    if (!fonts.band || !fonts.heading || !fonts.body) {
        std::fprintf(stderr, "lesson_video: cannot open the fonts: %s\n", TTF_GetError());
        return 1;
    }
    // The slides are drawn here; the narration and encoding of the videos run a few at a time.
    const auto& list = lessons.at("lessons");
    std::vector<std::vector<SDL_Surface*>> drawn;
    for (const auto& lesson : list) drawn.push_back(drawSlides(lesson, fonts));
    for (TTF_Font* f : {fonts.band, fonts.heading, fonts.body}) TTF_CloseFont(f);
    TTF_Quit();
    std::vector<double> seconds(list.size(), 0);
    std::vector<char> made(list.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < list.size(); i = next++)
            made[i] = makeVideo(list[i], drawn[i], folder, seconds[i]);
    };
    std::vector<std::thread> workers;
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    for (size_t t = 0; t < std::min(threads, list.size()); ++t) workers.emplace_back(work);
    for (std::thread& w : workers) w.join();
    json lengths = json::object();
    int status = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!made[i])
            status = 1;
        lengths[list[i].at("file").get<std::string>()] = std::round(seconds[i] * 100) / 100;
    }
    if (status == 0) {
        std::ofstream(folder + "/videos.json") << lengths.dump(2) << "\n";
        std::printf("lesson_video: %zu videos in %.1f s\n", lengths.size(),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return status;
}
