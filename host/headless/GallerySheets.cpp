// The "sheets" gallery page: the goal-met certificate open over its coins, then the chore score card,
// then the notification box slid out with its rows. Best seen at three moments:
//   coinwick_headless --gallery sheets --seconds 10 --at 2,6.5,9.5
// Without --at the last frame shows the notification box.
#include <memory>
#include <string>

#include "api/AccountData.h"
#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/LoginData.h"
#include "api/NotificationData.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "host/headless/Gallery.h"
#include "shell/SceneManager.h"
#include "ui/overlays/notices/NotificationSlideoutBox.h"
#include "ui/overlays/sheets/ChoreScoreFOO.h"
#include "ui/overlays/sheets/GoalMetFOO.h"

using namespace engine;

namespace {

// The counts are given as numbers and stored as decimal text, so 12 becomes "12".
std::shared_ptr<ChoreData> galleryChore(const std::string& player, int assigned, int submitted,
                                        int approved) {
    auto c = std::make_shared<ChoreData>();
    c->playername = player;
    c->assigned = std::to_string(assigned);
    c->submitted = std::to_string(submitted);
    c->approved = std::to_string(approved);
    return c;
}

// The amount is passed as text and stored unchanged, so its sign and decimals are the caller's, as
// in "-2.00".
std::shared_ptr<NotificationData> galleryNote(const std::string& id, const std::string& type,
                                              const std::string& amount, const std::string& text) {
    auto n = std::make_shared<NotificationData>();
    n->id = id;
    n->type = type;
    n->amount = amount;
    n->note = text;
    return n;
}

// Creates all three overlays up front, then leaves their movements to five one-shot callbacks. The
// certificate shows from 0.05 s to 3 s, the card from 4.6 s to 7 s and the box from 8.5 s, so
// stills at 2, 6.5 and 9.5 s each fall inside one of these spans. Changing a delay here means
// checking those moments again.
std::shared_ptr<Scene> buildSheetsPage(const Size& win) {
    auto scene = Scene::create("Gallery: sheets");
    const float W = win.width, H = win.height;
    scene->addChild(ColorLayer::create(Color4B(0, 144, 170, 255), W, H), -1);
    if (auto title = Label::createWithTTF("Sheets and boxes", "Archer-Semibold.otf", 0.03f * H)) {
        title->setPosition(0.5f * W, 0.965f * H);
        scene->addChild(title, 1);
    }
    // The sentences start with the signed-in parent's nickname.
    if (!SceneManager::getCurrentLogin()) {
        // Set only when nobody is signed in; an existing login keeps its own nickname, and the
        // sentences then start with that.
        auto login = std::make_shared<LoginData>("gallery@example.com", "", "Droid");
        login->nickname = "Mom";
        SceneManager::setCurrentLogin(login);
    }

    // Shared by both sheets; the height also decides how far below the window they are parked.
    const Size sheetSize{0.95f * W, 0.75f * H};
    auto account = std::make_shared<AccountData>();
    account->type = "Savings";
    account->goal = "25.00";
    account->note = "Bike";
    auto certificate = GoalMetFOO::create(sheetSize, account);
    auto card =
        ChoreScoreFOO::create(sheetSize, {galleryChore("Amy", 12, 11, 11), galleryChore("Ben", 8, 6, 5)});
    auto box = NotificationSlideoutBox::create(
        "Notifications", {0.7f * W, 0.7f * H},
        {galleryNote("1", "Income", "5.00", "Allowance"), galleryNote("2", "Approval", "1.50", "Dishes"),
         galleryNote("3", "Decline", "0.00", "Raking leaves"), galleryNote("4", "Income", "-2.00", "Snacks"),
         galleryNote("5", "Request", "0.00", "do my missed Laundry")});
    // If one overlay is missing, the page stays a background with its title, and nothing is
    // scheduled.
    if (!certificate || !card || !box)
        return scene;

    // Parked out of sight below the bottom edge: in a window 1000 high the sheet is 750 high and
    // waits at y = -750.
    certificate->setPosition(0.5f * W, -sheetSize.height);
    scene->addChild(certificate, 15);
    certificate->addCoins();
    card->setPosition(0.5f * W, -sheetSize.height);
    scene->addChild(card, 15);
    box->setPosition(W, 0.1f * H);
    scene->addChild(box, 10);  // its tab waits under the sheets

    const Vec2 centre{0.5f * W, 0.5f * H};
    // The scene holds the callbacks as well as the overlays, so they capture weak pointers: a
    // callback does not keep a removed overlay alive, and does nothing if its overlay is gone when
    // it fires.
    std::weak_ptr<GoalMetFOO> c = certificate;
    std::weak_ptr<ChoreScoreFOO> k = card;
    std::weak_ptr<NotificationSlideoutBox> b = box;
    scene->scheduleOnce(
        [c, centre](float) {
            if (auto s = c.lock())
                s->flyToPoint(centre);
        },
        0.05f, "certificateIn");
    scene->scheduleOnce(
        [c](float) {
            if (auto s = c.lock())
                s->foldClose(0);
        },
        3.f, "certificateOut");
    // The 1.6 s after the certificate starts to fold give it time to clear the centre, where the
    // card flies too.
    scene->scheduleOnce(
        [k, centre](float) {
            if (auto s = k.lock())
                s->flyToPoint(centre);
        },
        4.6f, "cardIn");
    scene->scheduleOnce(
        [k](float) {
            if (auto s = k.lock())
                s->foldClose(0);
        },
        7.f, "cardOut");
    scene->scheduleOnce(
        [b](float) {
            if (auto s = b.lock())
                s->slideOut();
        },
        8.5f, "boxOut");
    return scene;
}

// Passes the builder itself, not a scene, so nothing is built during static initialization.
const GalleryPage page("sheets", buildSheetsPage);

}  // namespace
