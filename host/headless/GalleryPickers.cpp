// The "pickers" gallery page: the picker fields closed, then the list picker's panel open (from 0.1 s)
// and, once that has closed, the date picker's panel open on today (from 1.5 s). Both panels:
//   coinwick_headless --gallery pickers --at 1,2 --out shots
#include <memory>
#include <string>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "host/headless/Gallery.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/pickers/SelectorEditBoxButton.h"

using namespace engine;

namespace {

// Captions are at order 0 and the fields at 1, so what a field draws among its own children covers
// the captions around it.
void caption(Scene& scene, const std::string& text, float x, float y, float size) {
    if (auto label = Label::createWithTTF(text, "Archer-Semibold.otf", size)) {
        label->setPosition(x, y);
        scene.addChild(label, 0);
    }
}

// Builds the fields closed and schedules the rest, so what a capture shows depends on its time:
// fields only at first, the list's panel from 0.1 s and the date panel from 1.5 s.
std::shared_ptr<Scene> buildPickersPage(const Size& win) {
    auto scene = Scene::create("Gallery: pickers");
    const float W = win.width, H = win.height;
    const float small = 0.015f * H;
    // One size for all the fields. A caption is 0.04 H below its field's centre, just clear of the
    // field's half height of 0.03 H.
    const Size field(0.8f * W, 0.06f * H);
    scene->addChild(ColorLayer::create(Color4B(0, 144, 170, 255), W, H), -1);
    caption(*scene, "Pickers", 0.5f * W, 0.965f * H, 0.03f * H);

    auto list = GenericPickerButton::create(
        "Who gave it?", "list", {"Mom", "Dad", "Grandma", "Grandpa", "Other"}, Color3B(0, 120, 70), field);
    list->setPosition(0.5f * W, 0.88f * H);
    scene->addChild(list, 1);
    caption(*scene, "GenericPickerButton \"list\"", 0.5f * W, 0.84f * H, small);

    // This overload is given the scene as host. It takes a plain pointer, which adds no owner to
    // the scene that in turn owns the field.
    auto date =
        GenericPickerButton::create(scene.get(), "When?", "anydate", {}, Color3B(246, 146, 30), field);
    date->setPosition(0.5f * W, 0.79f * H);
    scene->addChild(date, 1);
    caption(*scene, "GenericPickerButton \"anydate\" (in a host)", 0.5f * W, 0.75f * H, small);

    auto birthday = GenericPickerButton::create("Birthday", "birthday", {}, Color3B(224, 32, 39), field);
    // Year, month and day with a zero year, so the value stands for 25 December in no particular
    // year.
    birthday->setSelectedOption("0000-12-25");
    birthday->setPosition(0.5f * W, 0.70f * H);
    scene->addChild(birthday, 1);
    caption(*scene, "GenericPickerButton \"birthday\"", 0.5f * W, 0.66f * H, small);

    auto relation = SelectorEditBoxButton::create(scene.get(), field, "Relationship", {"Mom", "Dad", "Other"},
                                                  Color3B(0, 144, 170));
    relation->setPosition(0.5f * W, 0.61f * H);
    scene->addChild(relation, 1);
    auto typed = SelectorEditBoxButton::create(scene.get(), field, "Relationship", {"Mom", "Dad", "Other"},
                                               Color3B(0, 144, 170));
    // The second field is made with the same arguments as the first and differs only in this
    // switch, which shows the state after choosing Other.
    typed->toggleEditBox(false);
    typed->setPosition(0.5f * W, 0.53f * H);
    scene->addChild(typed, 1);
    caption(*scene, "SelectorEditBoxButton (list, then Other)", 0.5f * W, 0.49f * H, small);

    // Pickers open only one at a time: the list first, then the date on today.
    std::weak_ptr<GenericPickerButton> weakList = list, weakDate = date;
    // The three steps are timed so that the panels never overlap: the list is open from 0.1 s to
    // 1.2 s and the date opens at 1.5 s, leaving 0.3 s for closing. Captures at 1 s and 2 s fall
    // inside the two open spells; changed times must keep that.
    scene->scheduleOnce(
        [weakList](float) {
            // Locking gives a pointer that keeps the button alive for the length of the call, and
            // the callback does nothing if the button has gone. The button passes itself as the
            // sender.
            if (auto b = weakList.lock())
                b->openPicker(b.get());
        },
        0.1f, "openList");
    scene->scheduleOnce(
        [weakList](float) {
            if (auto b = weakList.lock())
                b->closePicker(b.get());
        },
        1.2f, "closeList");
    scene->scheduleOnce(
        [weakDate](float) {
            // Needs the list to be closed by now, as only one picker may be open; nothing closes
            // this one, so it stays up for later captures.
            if (auto b = weakDate.lock())
                b->openPicker(b.get());
        },
        1.5f, "openDate");
    return scene;
}

const GalleryPage page("pickers", buildPickersPage);

}  // namespace
