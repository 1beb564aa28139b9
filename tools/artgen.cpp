// Draws the app's art from art.json: one PNG per picture and, per sprite sheet, a packed texture
// with a property list of its frames. Each entry is drawn by its kind (tools/art/).
//   artgen <art.json> <output folder> [assets folder for fonts.json] [--debug-labels]
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Files.h"
#include "tools/art/ArtBook.h"
#include "tools/art/SheetWriter.h"

using nlohmann::json;

// Turns the art manifest into image files in three stages: read and complete the JSON, load it
// into an ArtBook, then draw and write each entry on worker threads. The threads share the book,
// the job list and one atomic counter, so the book is fully set up before they start. Errors are
// kept per job and looked at after all threads have joined. The exit code is 2 for bad usage, 1
// for a failed load or job and 0 on success.
int main(int argc, char** argv) {
    std::vector<std::string> args;
    bool debugLabels = false;
    for (int i = 1; i < argc; ++i) {
        // The flag may stand anywhere; the other arguments keep their order, so their positions
        // hold with or without it.
        if (std::strcmp(argv[i], "--debug-labels") == 0)
            debugLabels = true;
        else
            args.push_back(argv[i]);
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: artgen <art.json> <output folder> [assets folder] [--debug-labels]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    if (args.size() > 2)
        engine::Files::shared()->addSearchPath(args[2], true);
    std::ifstream in(args[0]);
    // With exceptions off, a parse failure gives a discarded value. A file that cannot be opened
    // reads as empty and ends in the same message.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::fprintf(stderr, "artgen: %s is not valid JSON\n", args[0].c_str());
        return 1;
    }
    // A manifest of its own (the demo service's pictures) may take the house style of another.
    if (doc.contains("styleFrom") && !doc.contains("style")) {
        // The path is taken relative to the manifest's own folder, not the working directory.
        const auto from = std::filesystem::path(args[0]).parent_path() / doc.value("styleFrom", "");
        std::ifstream styleIn(from);
        json styleDoc = json::parse(styleIn, nullptr, false);
        if (styleDoc.is_discarded() || !styleDoc.is_object() || !styleDoc.contains("style")) {
            std::fprintf(stderr, "artgen: %s has no style to take\n", from.string().c_str());
            return 1;
        }
        doc["style"] = styleDoc["style"];
    }
    art::ArtBook book;
    std::string error;
    if (!book.load(doc, &error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    book.setDebugLabels(debugLabels);
    const std::filesystem::path out(args[1]);
    std::error_code ec;
    // The error code is not examined here; a folder that could not be made shows up later as a job
    // that cannot write.
    std::filesystem::create_directories(out, ec);
    // Each picture and each sheet is one job; jobs run on a few threads, largest first. Every job
    // writes its own files, so the output is the same whatever the order.
    struct Job {
        // Exactly one of the two pointers is set, and neither is owned: the book must outlive the
        // jobs.
        const art::ArtEntry* picture = nullptr;
        const art::ArtSheet* sheet = nullptr;
        long pixels = 0;
        std::string error;
    };
    std::vector<Job> jobs;
    for (const auto& e : book.pictures()) jobs.push_back({&e, nullptr, long(e.width) * e.height, {}});
    for (const auto& s : book.sheets()) {
        long px = 0;
        for (const auto& f : s.frames) px += long(f.width) * f.height;
        jobs.push_back({nullptr, &s, px, {}});
    }
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Only indices are sorted, so jobs stays in book order: sizes 10, 40, 40 give the order 1, 2,
    // 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return jobs[a].pixels > jobs[b].pixels; });
    // Runs on several threads at once without a lock, as each call stores its error only in its
    // own job.
    auto run = [&](Job& job) {
        std::string err;
        if (job.picture) {
            engine::Image img;
            if (!book.draw(*job.picture, img, &err)) {
                job.error = err;
                return;
            }
            std::error_code ec2;
            std::filesystem::create_directories((out / job.picture->name).parent_path(), ec2);
            if (!img.saveToFile((out / job.picture->name).string()))
                job.error = "cannot write " + job.picture->name;
            return;
        }
        std::vector<art::SheetWriter::Frame> frames;
        for (const auto& f : job.sheet->frames) {
            engine::Image img;
            if (!book.draw(f, img, &err)) {
                job.error = job.sheet->name + ": " + err;
                return;
            }
            // Finished images wait here until the whole sheet is drawn, so a frame that fails
            // leaves its sheet unwritten.
            frames.push_back({&f, std::move(img)});
        }
        if (!art::SheetWriter::write(job.sheet->name, std::move(frames), out))
            job.error = "cannot write sheet " + job.sheet->name;
    };
    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0 when unknown, which becomes 1 thread; 16 becomes 4.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // fetch_add hands out each index once. With 3 jobs, the thread that draws index 3
            // stops.
            for (size_t i; (i = next.fetch_add(1)) < order.size();) run(jobs[order[i]]);
        });
    for (auto& t : pool) t.join();
    int count = 0;
    // One failure does not stop the other jobs, but only the first in book order is reported,
    // pictures before sheets.
    for (const auto& job : jobs) {
        if (!job.error.empty()) {
            std::fprintf(stderr, "artgen: %s\n", job.error.c_str());
            return 1;
        }
        count += job.picture ? 1 : static_cast<int>(job.sheet->frames.size());
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    std::printf("artgen: %d pictures and frames written to %s in %lld ms\n", count, out.string().c_str(),
                static_cast<long long>(ms));
    return 0;
}
