// Dismissing a child's request to the parent from the notification box, through the real data manager
// and the loopback service: the status changes and no money moves, nor does a reply go out.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <memory>

#include "api/NotificationData.h"
#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudio.h"
#include "shell/SoundManager.h"
#include "support/FrameDriver.h"
#include "support/SaveActionsFixture.h"
#include "support/TouchInjector.h"
#include "ui/overlays/notices/NotificationLineItem.h"
#include "ui/overlays/notices/NotificationSlideoutBox.h"

using namespace engine;

namespace {

// Follows one dismissal end to end: a tap on the box's row queues a status change, the data
// manager sends it through the loopback service, and the reply leaves the new status in the model.
// SetUp moves the data manager into the scene, because its queue only drains while the frame
// driver runs it there. Sound goes to a recorder for the length of each test.
class NotificationDismissalServiceTest : public datakit::SaveActionsFixture {
  protected:
    void SetUp() override {
        SaveActionsFixture::SetUp();
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        driver.director().setWinSize({1080, 1920});
        scene = driver.runEmptyScene();
        SoundManager::resetForTests();
        // install hands back the audio it replaces. TearDown needs it, because the installed audio
        // outlives a single test.
        previousAudio = Audio::install(std::make_shared<RecordingAudio>());
        DataManager::moveIntoScene(scene);
    }
    void TearDown() override {
        Audio::install(previousAudio);
        SoundManager::resetForTests();
        SaveActionsFixture::TearDown();
    }
    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Audio> previousAudio;
};

TEST_F(NotificationDismissalServiceTest, DismissingARequestToTheParentMovesNoMoney) {
    auto request = std::make_shared<NotificationData>();
    request->id = "n1";
    request->type = "Request";
    request->target = "User";
    request->amount = "-25.00";
    request->note = "Spending";
    request->status = "New";
    request->playerid = "7";
    // The same record goes into the model and into the box, so the id sent by the row is one the
    // model knows.
    dm->apply([&](DataModel& m) { m.userNotifications = {request}; });
    // The reply has to be in place before the tap, since driving the frames afterwards sends the
    // request.
    service.on("updatenotification",
               R"({"status":"success","notificationstatus":"Approved","amount":"-25.00","type":"Request",)"
               R"("note":"Spending","transactionid":"","playerid":"7"})");

    auto box = NotificationSlideoutBox::create("Notifications", {756, 1344}, {request});
    ASSERT_NE(box, nullptr);
    // x 1080 is the right edge of the 1080-wide window; slideOut brings the box in from there.
    box->setPosition(1080, 200);
    scene->addChild(box, 5);
    box->slideOut();
    driver.seconds(1.1);
    auto row = box->getRows().at(0);
    const Size s = row->getContentSize();
    // A row's local x runs from its middle, so 0.4 of the width is 0.9 of the way across from the
    // left edge, inside the right-hand part that dismisses.
    EXPECT_TRUE(touch.tap(row->convertToWorldSpace({0.4f * s.width, 0})));

    // The request count alone would end the wait too early: the action may still be in the queue
    // while its reply is handled.
    ASSERT_TRUE(
        driver.until([&] { return service.count("updatenotification") == 1 && dm->getActionQueueEmpty(); }));
    // Leaves time for an unwanted follow-up request to show itself before the zero counts below
    // are checked.
    driver.seconds(1.0);
    auto sent = service.last("updatenotification");
    EXPECT_EQ(sent.field("notificationid"), "n1") << "only the id and the new status go out";
    EXPECT_EQ(sent.field("new_status"), "Approved");
    EXPECT_FALSE(sent.has("new_type"));
    EXPECT_FALSE(sent.has("new_amount"));
    EXPECT_EQ(service.count("addtransaction"), 0u);
    EXPECT_EQ(service.count("addnotification"), 0u);
    EXPECT_EQ(service.count("removetransaction"), 0u);
    EXPECT_TRUE(dm->getActionQueue().empty());
    EXPECT_EQ(dm->read([](const DataModel& m) { return m.userNotifications[0]->status; }), "Approved");
}

}  // namespace
