#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "shell/ScreenPictures.h"

namespace engine {
class Scene;
}

// One screen of the app, all it takes to run it: the title it shows, the builder of its scene (none for
// a row that shows another row's screen or opens nothing), the section it belongs to, the clean-up
// before the switch, the section flags its run sets, the switch effect, whether the back key ever
// returns to it, the pictures its builder loads (none listed: it loads its own as it builds) and what
// its usual way in sets and loads beyond its section's entry. Every row is run by its title
// (SceneManager::runScreen); the defaults are the common run: clean up, leave the section flags, turn
// the page forward, queue for the back key.
struct ScreenRow {
    enum class Section { None, Parent, Child };
    enum class BackQueue { Queued, NeverQueued };
    enum class Switch { Direct, Forward, Backward, Down, Plain };
    enum class SectionChange { Unchanged, Parent, Child, BothOff };
    enum class Cleanup { Scene, Keep };
    using Builder = std::function<std::shared_ptr<engine::Scene>()>;
    using Pictures = std::function<ScreenPictures()>;

    ScreenRow() = default;
    ScreenRow(std::string title, Builder builder, Section section)
        : title(std::move(title)), builder(std::move(builder)), section(section) {}

    // The facts that differ from the common run, set in the table's one line per screen.
    ScreenRow& switching(Switch how) {
        effect = how;
        return *this;
    }
    // The effect chosen by the title being left.
    ScreenRow& switchingFrom(std::function<Switch(const std::string& leaving)> choose) {
        effectFrom = std::move(choose);
        return *this;
    }
    ScreenRow& setting(SectionChange change) {
        sectionChange = change;
        return *this;
    }
    // The screen before is kept as it is (its schedules, its frames): the row's own games hand over.
    ScreenRow& keeping() {
        cleanup = Cleanup::Keep;
        return *this;
    }
    // More clean-up after the scene's, before the switch.
    ScreenRow& leaving(std::function<void()> more) {
        alsoCleanup = std::move(more);
        return *this;
    }
    // Its screen draws no frame (a game's own screen): the frame's sheet is not decoded for it, and
    // goes at its switch when nothing shown draws from it.
    ScreenRow& withoutFrame() {
        framed = false;
        return *this;
    }
    ScreenRow& neverQueued() {
        backQueue = BackQueue::NeverQueued;
        return *this;
    }
    ScreenRow& loading(Pictures list) {
        pictures = std::move(list);
        return *this;
    }
    // Its run is the run of another row: that row's screen, under that row's title.
    ScreenRow& showing(std::string other) {
        shows = std::move(other);
        return *this;
    }
    // Its run does nothing: the row is there for its title.
    ScreenRow& openingNothing() {
        opensNothing = true;
        return *this;
    }
    // Run by an operation of its own (the splash, the lost-connection screen), never by its title: the
    // back move and the title map do not know it.
    ScreenRow& runApart() {
        runByTitle = false;
        return *this;
    }

    // Whether running the row builds a screen of its own.
    bool hasOwnScreen() const { return !opensNothing && shows.empty(); }

    std::string title;
    Builder builder;
    Section section = Section::None;
    Cleanup cleanup = Cleanup::Scene;
    std::function<void()> alsoCleanup;
    SectionChange sectionChange = SectionChange::Unchanged;
    Switch effect = Switch::Forward;
    std::function<Switch(const std::string& leaving)> effectFrom;
    BackQueue backQueue = BackQueue::Queued;
    Pictures pictures;
    std::string shows;
    bool opensNothing = false;
    bool runByTitle = true;
    bool framed = true;
    // For a screen opened by its title alone (the headless host, the tests), after the sign-in and the
    // section's entry: sets and queues what the way in to it would have (the lists it reads, the
    // player it works on, what the screen before it hands over). None when the section's entry is all.
    std::function<void()> enter;
};
