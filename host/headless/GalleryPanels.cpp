// The "panels" gallery page: three slide-in panels stacked and shrunk into one window, each opened
// as soon as the page runs: a confirmation, the step-by-step panel moved on to page 2 of 3, and the
// password gate after a wrong attempt. Everything has settled after 0.6 s.
#include <memory>
#include <string>
#include <vector>

#include "api/LoginData.h"
#include "core/MD5.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/EditBox.h"
#include "host/headless/Gallery.h"
#include "shell/SceneManager.h"
#include "ui/overlays/panels/ConfirmationOverlayBox.h"
#include "ui/overlays/panels/PassConfOverlayBox.h"
#include "ui/overlays/panels/StepByStepOB.h"

using namespace engine;

namespace {

// Shared by the confirmation and the step-by-step panel, so that both appear in the same colour.
const Color3B kSky{0, 144, 170};

// A shrunk frame for one panel: the panel's own coordinates stay those of a full-width panel.
std::shared_ptr<Node> frameFor(Scene& scene, const Size& win, float centreY, const std::string& title) {
    // A panel of 0.5 H becomes 0.3 H high at this scale. The three frames are centred 0.33 H
    // apart, at 0.83, 0.5 and 0.17, so 0.03 H remains between panels for the titles.
    constexpr float kScale = 0.6f;
    auto frame = Node::create();
    frame->setScale(kScale);
    frame->setPosition(0.5f * win.width, centreY);
    scene.addChild(frame, 1);
    if (auto label = Label::createWithTTF(title, "Archer-Semibold.otf", 0.018f * win.height)) {
        // Anchored at its left edge, so titles of different lengths start on the same line. The
        // 0.155 H above the centre is just past the shrunk panel's half height of 0.15 H.
        label->setAnchorPoint({0.f, 0.5f});
        label->setPosition(0.02f * win.width, centreY + 0.155f * win.height);
        scene.addChild(label, 2);
    }
    return frame;
}

// Makes three pages as children of the wizard and returns the steps that refer to them. A page is
// added even when its label could not be made, so there are still three steps and the prompts stay
// matched to their pages.
std::vector<Step> wizardPages(StepByStepOB& wizard, const Size& panel) {
    const char* prompts[] = {"Who gets the money?", "How much?", "What is it for?"};
    const char* texts[] = {"Ann", "$12.50", "Birthday present"};
    std::vector<Step> steps;
    for (int i = 0; i < 3; ++i) {
        auto page = Node::create();
        if (auto label = Label::createWithTTF(texts[i], "Archer-Semibold.otf", 0.06f * panel.height)) {
            label->setPosition(0, 0.05f * panel.height);
            page->addChild(label);
        }
        wizard.addChild(page, 1);
        steps.push_back(Step{page, prompts[i], {"value"}, {texts[i]}});
    }
    return steps;
}

std::shared_ptr<Scene> buildPanelsPage(const Size& win) {
    auto scene = Scene::create("Gallery: panels");
    scene->addChild(ColorLayer::create(Color4B(45, 62, 80, 255), win.width, win.height), -1);
    const Size panel(0.9f * win.width, 0.5f * win.height);
    // Half the panel's height of 0.5 H below the frame's origin, the place each panel has before
    // it slides out. It is in unshrunk units; on screen the offset is 0.6 times as large.
    const Vec2 closed(0, -0.25f * win.height);

    // The gate compares with the signed-in parent's digest; this page signs in a made-up one.
    SceneManager::setCurrentLogin(
        std::make_shared<LoginData>("parent@example.com", md5("right one"), "Droid"));

    auto confirm = ConfirmationOverlayBox::create(
        panel, "Delete Player?", "Deleting a player removes their accounts, chores and goals.", "Delete",
        "Keep", kSky, nullptr);
    confirm->setPosition(closed);
    // The scene holds the new frame through addChild, so the frame outlives this expression
    // although no variable keeps it.
    frameFor(*scene, win, 0.83f * win.height, "ConfirmationOverlayBox")->addChild(confirm);
    confirm->setConfirmSubject("Delete Ann?");

    auto wizard = StepByStepOB::create(panel, nullptr, kSky);
    // The pages must exist before hideChildren is called, and wizardPages adds them to the wizard
    // while its argument is being built.
    wizard->setSteps(wizardPages(*wizard, panel));
    wizard->hideChildren();
    wizard->setPosition(closed);
    frameFor(*scene, win, 0.5f * win.height, "StepByStepOB, page 2 of 3")->addChild(wizard);

    auto gate = PassConfOverlayBox::create(panel, nullptr, nullptr);
    gate->setPosition(closed);
    frameFor(*scene, win, 0.17f * win.height, "PassConfOverlayBox after a wrong attempt")->addChild(gate);

    // The callbacks are kept by the scene, which also holds the panels through their frames. Weak
    // pointers keep a callback from owning a panel, and one that has gone by then is skipped. The
    // [=] captures copy only the weak pointers, as nothing else is named inside.
    std::weak_ptr<ConfirmationOverlayBox> weakConfirm = confirm;
    std::weak_ptr<StepByStepOB> weakWizard = wizard;
    std::weak_ptr<PassConfOverlayBox> weakGate = gate;
    // A delay of zero still leaves the opening to the scheduler, so the panels start to slide once
    // the scene runs and not while it is being built.
    scene->scheduleOnce(
        [=](float) {
            if (auto c = weakConfirm.lock())
                c->slideOut();
            if (auto w = weakWizard.lock())
                w->slideOut();
            if (auto g = weakGate.lock())
                g->slideOut();
        },
        0.f, "openPanels");
    scene->scheduleOnce(
        [=](float) {
            // Moves the wizard from its first page to the second, as its title on this page says.
            if (auto w = weakWizard.lock())
                w->nextStep(nullptr);
            if (auto g = weakGate.lock()) {
                // Follows the order of a real attempt: text typed, editing ended, then submitted.
                // The text differs from the password signed in above, so the two digests differ
                // and the gate shows its answer to a wrong password.
                if (auto* box = g->getEditBox())
                    box->setText("wrong one");
                g->editBoxEditingDidEnd(g->getEditBox());
                g->submitCallback(nullptr);
            }
        },
        0.45f, "answerPanels");
    return scene;
}

// The made-up sign-in happens when the page is built, so merely registering it leaves the current
// login alone.
const GalleryPage page("panels", buildPanelsPage);

}  // namespace
