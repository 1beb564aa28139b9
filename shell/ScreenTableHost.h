#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

// The sprite sheets and single pictures a screen's builder loads, so they can be decoded before it runs.
struct ScreenPictures {
    std::vector<std::string> sheets;
    std::vector<std::string> pictures;
    ScreenPictures& add(const ScreenPictures& more) {
        sheets.insert(sheets.end(), more.sheets.begin(), more.sheets.end());
        pictures.insert(pictures.end(), more.pictures.begin(), more.pictures.end());
        return *this;
    }
};

// One screen of the app: the title it shows, the scene manager's run operation for it (none for the
// splash and the lost-connection screen, which have their own), the builder of its scene (none for a
// row that shows another row's screen or nothing), the section it belongs to, whether the back key
// ever returns to it, the pictures its builder loads (none listed: it loads its own as it builds) and
// what its usual way in sets and loads beyond its section's entry.
struct ScreenRow {
    enum class Section { None, Parent, Child };
    enum class BackQueue { Queued, NeverQueued };
    ScreenRow() = default;
    ScreenRow(std::string title, void (*run)(), std::function<std::shared_ptr<engine::Scene>()> builder,
              Section section, BackQueue backQueue, std::function<ScreenPictures()> pictures = {})
        : title(std::move(title)),
          run(run),
          builder(std::move(builder)),
          section(section),
          backQueue(backQueue),
          pictures(std::move(pictures)) {}
    std::string title;
    void (*run)() = nullptr;
    std::function<std::shared_ptr<engine::Scene>()> builder;
    Section section = Section::None;
    BackQueue backQueue = BackQueue::Queued;
    std::function<ScreenPictures()> pictures;
    // For a screen opened by its title alone (the headless host, the tests), after the sign-in and the
    // section's entry: sets and queues what the way in to it would have (the lists it reads, the
    // player it works on, what the screen before it hands over). None when the section's entry is all.
    std::function<void()> enter;
};

// How the shell holds the screen table without including a screen: the layer above every screen
// installs the rows at start-up (the hosts and the test kit), and the scene manager, the frame and the
// hosts read them from here. Installed once, before the engine runs; read on any thread after that.
class ScreenTableHost {
  public:
    static void install(std::vector<ScreenRow> rows);
    // Every row in the table's order; empty before the install.
    static const std::vector<ScreenRow>& rows();
    // The row of a title; null for a title with no row.
    static const ScreenRow* find(const std::string& title);
    // The titles of the rows with a run operation, in order, and their run operations by title.
    static const std::vector<std::string>& runTitles();
    static const std::map<std::string, std::function<void()>>& runs();
};
