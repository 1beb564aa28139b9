// The "wizards" gallery page: four step-by-step transaction panels shrunk into one window, each
// opened as soon as the page runs and moved on to a telling page: the parent's wizard at the
// confirmation of a weekly allowance, the wallet panel's choices of money received, a savings
// withdrawal's confirmation and the giving panel with its "Other" source chosen, for a made-up child.
// Everything has settled after 0.8 s.
#include <memory>
#include <string>

#include "api/AccountData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/MD5.h"
#include "data/DataManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "host/headless/Gallery.h"
#include "shell/SceneManager.h"
#include "ui/overlays/transactions/SbSParentTransOB.h"
#include "ui/overlays/transactions/SbSPlayerGivingOB.h"
#include "ui/overlays/transactions/SbSPlayerSavingsOB.h"
#include "ui/overlays/transactions/SbSPlayerWalletOB.h"
#include "ui/widgets/forms/MultipleChoice.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"

using namespace engine;

namespace {

// A shrunk frame for one panel: the panel's own coordinates stay those of a full-width panel.
std::shared_ptr<Node> frameFor(Scene& scene, const Size& win, const Vec2& centre, const std::string& title) {
    constexpr float kScale = 0.5f;
    auto frame = Node::create();
    frame->setScale(kScale);
    frame->setPosition(centre);
    scene.addChild(frame, 1);
    if (auto label = Label::createWithTTF(title, "Archer-Semibold.otf", 0.016f * win.height)) {
        label->setPosition(centre.x, centre.y + 0.145f * win.height);
        scene.addChild(label, 2);
    }
    return frame;
}

// A button press without a finger: the sender carries the button's tag.
void choose(SbSTransactionOB& panel, TransType value, bool registerButton = false) {
    auto carrier = Node::create();
    carrier->setTag(static_cast<int>(value));
    if (auto* parent = dynamic_cast<SbSParentTransOB*>(&panel); parent && registerButton)
        parent->chooseAcctType(carrier.get());
    else
        panel.chooseType(carrier.get());
}

std::shared_ptr<AccountData> account(const std::string& balance) {
    auto a = std::make_shared<AccountData>();
    a->balance = balance;
    return a;
}

std::shared_ptr<Scene> buildWizardsPage(const Size& win) {
    auto scene = Scene::create("Gallery: wizards");
    // The child panels read the current child's balances and the parent's nickname.
    auto child = std::make_shared<PlayerData>();
    child->playername = "Ann";
    child->spendingAccount = account("12.30");
    child->savingsAccount = account("40.10");
    DataManager::getInstance()->setCurrentPlayer(child);
    auto login = std::make_shared<LoginData>("parent@example.com", md5("gallery"), "Droid");
    login->nickname = "Dad";
    SceneManager::setCurrentLogin(login);

    scene->addChild(ColorLayer::create(Color4B(45, 62, 80, 255), win.width, win.height), -1);
    const Size panel(0.9f * win.width, 0.5f * win.height);
    const Vec2 closed(0, -0.25f * win.height);

    auto parent = SbSParentTransOB::create(panel, nullptr, "Ann");
    auto wallet = SbSPlayerWalletOB::create(panel, nullptr);
    auto savings = SbSPlayerSavingsOB::create(panel, nullptr);
    auto giving = SbSPlayerGivingOB::create(panel, nullptr);
    if (!parent || !wallet || !savings || !giving)
        return scene;
    const struct {
        std::shared_ptr<SbSTransactionOB> panel;
        Vec2 centre;
        const char* title;
    } frames[] = {
        {parent, {0.25f * win.width, 0.73f * win.height}, "Parent: an allowance"},
        {wallet, {0.75f * win.width, 0.73f * win.height}, "Wallet: money received"},
        {savings, {0.25f * win.width, 0.25f * win.height}, "Savings: a withdrawal"},
        {giving, {0.75f * win.width, 0.25f * win.height}, "Giving: from somewhere"},
    };
    for (const auto& f : frames) {
        f.panel->setPosition(closed);
        frameFor(*scene, win, f.centre, f.title)->addChild(f.panel);
    }

    std::weak_ptr<SbSParentTransOB> weakParent = parent;
    std::weak_ptr<SbSPlayerWalletOB> weakWallet = wallet;
    std::weak_ptr<SbSPlayerSavingsOB> weakSavings = savings;
    std::weak_ptr<SbSPlayerGivingOB> weakGiving = giving;
    scene->scheduleOnce(
        [=](float) {
            auto p = weakParent.lock();
            auto w = weakWallet.lock();
            auto s = weakSavings.lock();
            auto g = weakGiving.lock();
            if (!p || !w || !s || !g)
                return;
            for (SbSTransactionOB* panel :
                 {static_cast<SbSTransactionOB*>(p.get()), static_cast<SbSTransactionOB*>(w.get()),
                  static_cast<SbSTransactionOB*>(s.get()), static_cast<SbSTransactionOB*>(g.get())})
                panel->slideOut();
            choose(*p, TransType::Spending, true);
            choose(*p, TransType::Deposit);
            w->setType(TransType::Deposit);
            s->setType(TransType::Withdraw);
            s->setAmount(4);
            choose(*g, TransType::Other);
        },
        0.f, "openWizards");
    // The pages take the widgets' values a frame after a change; each Next waits for them.
    scene->scheduleOnce(
        [=](float) {
            if (auto p = weakParent.lock()) {
                p->nextStep(nullptr);
                p->nextStep(nullptr);
                p->setAmount(15);
            }
            if (auto s = weakSavings.lock())
                s->nextStep(nullptr);
        },
        0.45f, "moveWizardsOn");
    scene->scheduleOnce(
        [=](float) {
            if (auto p = weakParent.lock()) {
                p->nextStep(nullptr);
                p->getActivitySelector()->setSelectedItem("Allowance");
            }
        },
        0.5f, "chooseActivity");
    scene->scheduleOnce(
        [=](float) {
            if (auto p = weakParent.lock()) {
                p->nextStep(nullptr);
                p->getRecurChoice()->setSelected("Weekly");
            }
        },
        0.55f, "chooseRepetition");
    scene->scheduleOnce(
        [=](float) {
            if (auto p = weakParent.lock())
                p->nextStep(nullptr);
        },
        0.6f, "confirmAllowance");
    return scene;
}

const GalleryPage page("wizards", buildWizardsPage);

}  // namespace
