/*
 * Keeps a table from page names to builder functions and makes scenes out of it on request.
 * Builders are entered during static initialisation and run only when a page is asked for by name,
 * so registering a page makes no engine calls.
 */
#include "host/headless/Gallery.h"

#include <cstdio>
#include <map>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace {

// A function-local static is created on first use. Pages register from static objects in other
// source files, whose initialisation order is unspecified, so a namespace-scope map might not
// exist yet.
std::map<std::string, Gallery::PageBuilder>& pages() {
    static std::map<std::string, Gallery::PageBuilder> table;
    return table;
}

}  // namespace

void Gallery::addPage(const std::string& name, PageBuilder builder) {
    // Registering a name twice keeps the later builder and drops the earlier one without a
    // message.
    pages()[name] = std::move(builder);
}

std::shared_ptr<engine::Scene> Gallery::makePage(const std::string& name, const engine::Size& window) {
    auto it = pages().find(name);
    return it == pages().end() ? nullptr : it->second(window);
}

std::vector<std::string> Gallery::pageNames() {
    std::vector<std::string> names;
    // The map is ordered, so names come out sorted, whatever order the pages registered in.
    for (const auto& [name, builder] : pages()) names.push_back(name);
    return names;
}

void Gallery::caption(engine::Scene& scene, const std::string& text, float x, float y, float size) {
    if (auto label = engine::Label::createWithTTF(text, "Archer-Semibold.otf", size)) {
        label->setPosition(x, y);
        scene.addChild(label, 5);
    }
}

std::shared_ptr<engine::Scene> Gallery::openPage(const std::string& name, const engine::Size& window) {
    auto page = makePage(name, window);
    if (!page) {
        std::string names;
        for (const auto& known : pageNames()) names += " " + known;
        std::fprintf(stderr, "coinwick_headless: no gallery page \"%s\"; pages:%s\n", name.c_str(),
                     names.c_str());
    }
    return page;
}
