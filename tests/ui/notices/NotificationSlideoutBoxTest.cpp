// The notification box: its sentences, the empty list, dismissing one row or all of them, the busy
// window, and which taps on a row count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/NotificationData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Text.h"
#include "support/TouchInjector.h"
#include "ui/notices/NoticeTest.h"
#include "ui/overlays/notices/NotificationLineItem.h"
#include "ui/overlays/notices/NotificationSlideoutBox.h"

using namespace engine;

namespace {

// Runs the notification box over a data manager that never works through its queue, so a tap's
// effect is read straight from queued(). Most tests open the box with showBox, which waits until
// the slide and the list's scroll are over, and then tap points worked out by onRow. Dismissing a
// row takes it out of getRows() at once, detaches its node about half a second later and lays the
// list out again within a further tenth; the box is busy until then, so the time steps between the
// checks matter.
const Size kBox{756, 1344};  // 0.7 by 0.7 of the design box

// Sets just the fields these tests depend on; the others, status among them, keep their defaults.
std::shared_ptr<NotificationData> note(const std::string& id, const std::string& type,
                                       const std::string& amount, const std::string& text) {
    auto n = std::make_shared<NotificationData>();
    n->id = id;
    n->type = type;
    n->amount = amount;
    n->note = text;
    return n;
}

// Row i gets the id "n" plus i, so a test can name the dismissal it expects from a row's index.
RecordList<NotificationData> several(int count) {
    RecordList<NotificationData> list;
    for (int i = 0; i < count; ++i)
        list.push_back(note("n" + std::to_string(i), "Income", "2.00", "chore " + std::to_string(i)));
    return list;
}

class NotificationSlideoutBoxTest : public testkit::NoticeTest {
  protected:
    // Placed at the right edge and slid out, as the child's home screen shows it.
    std::shared_ptr<NotificationSlideoutBox> showBox(const RecordList<NotificationData>& list) {
        auto box = NotificationSlideoutBox::create("Notifications", kBox, list);
        EXPECT_NE(box, nullptr);
        box->setPosition(1080, 200);
        scene->addChild(box, 5);
        box->slideOut();
        driver.seconds(1.1);  // slide and the list's scroll to the top
        return box;
    }
    // A window point on a row, x as a fraction of its width from its left edge.
    Vec2 onRow(const NotificationLineItem& row, float fx) const {
        // Local x 0 is the middle of the row, hence the shift by half the width: on a row 700
        // wide, fx 0.1 gives -350 + 70 = -280.
        const Size s = row.getContentSize();
        return row.convertToWorldSpace({-0.5f * s.width + fx * s.width, 0});
    }
    // Counts the additively blended sprites that are direct children of the box; sprites nested
    // deeper are not looked at.
    int glows(const NotificationSlideoutBox& box) const {
        int n = 0;
        for (const auto& child : box.getChildren()) {
            auto* s = dynamic_cast<Sprite*>(child.get());
            // The test yields a bool, which adds 1 or 0; the null check comes first because most
            // casts may fail.
            n += s && s->getBlendMode() == BlendMode::Additive;
        }
        return n;
    }
    // The queue entry one dismissed row should leave: its id, the new status, three parameters
    // left blank and priority 2. Clearing the whole list is queued with priority 1 instead.
    Queued dismissal(const std::string& id) const {
        return {"updateNotification", {id, "Approved", "", "", ""}, 2};
    }
};

TEST_F(NotificationSlideoutBoxTest, SentencesByType) {
    auto box = NotificationSlideoutBox::create("Notifications", kBox, {});
    ASSERT_NE(box, nullptr);
    struct Case {
        std::string type, amount, text, sentence;
    };
    // The pairs sit on the edges of the rules. The sign of an Income amount picks "withdrew" or
    // "sent me", and the minus stays in the text. For Approval and Decline a zero amount drops the
    // "for $" part, while 0.01 is enough to keep it. Types match by exact case, so "income" ends
    // like an unknown type, with the name alone.
    const std::vector<Case> cases = {
        {"Income", "-5.00", "Snacks", "Mom withdrew $-5.00 for Snacks"},
        {"Income", "5.00", "Snacks", "Mom sent me $5.00 for Snacks"},
        {"Approval", "0.00", "Dishes", "Mom approved Dishes"},
        {"Approval", "0.01", "Dishes", "Mom approved Dishes for $0.01"},
        {"Decline", "0.00", "Dishes", "Mom declined Dishes"},
        {"Decline", "3.00", "Dishes", "Mom declined Dishes for $3.00"},
        {"Request", "0.00", "do my missed Dishes", "Mom requests I do my missed Dishes"},
        {"income", "5.00", "Snacks", "Mom "},
        {"Birthday", "5.00", "Snacks", "Mom "},
    };
    for (const auto& c : cases) {
        auto n = note("n1", c.type, c.amount, c.text);
        // The leading "Mom" is the nickname of the login that the base fixture signs in.
        EXPECT_EQ(box->parseNotificationCallback(n.get()), c.sentence) << c.type << " " << c.amount;
    }
}

TEST_F(NotificationSlideoutBoxTest, AnEmptyList) {
    auto box = showBox({});
    EXPECT_TRUE(box->getEmptyLabel()->isVisible());
    EXPECT_EQ(box->getEmptyLabel()->getString(), "No new notifications...");
    EXPECT_FALSE(box->getClearAllButton()->isVisible());
    EXPECT_FALSE(box->getClearAllButton()->isEnabled());
    EXPECT_EQ(glows(*box), 0);
    EXPECT_EQ(box->getListView()->getName(), "notificationsView");
}

TEST_F(NotificationSlideoutBoxTest, DismissingTheLastRow) {
    auto box = showBox({note("n7", "Request", "-25.00", "Bike")});
    EXPECT_EQ(glows(*box), 1);
    ASSERT_EQ(box->getRows().size(), 1u);
    // Fetched before the tap, because getRows() loses the row at once while its node is still
    // checked further down.
    auto row = box->getRows()[0];
    EXPECT_EQ(row->getLine(), "Mom requests I Bike");
    EXPECT_FALSE(box->getEmptyLabel()->isVisible());

    EXPECT_TRUE(touch.tap(onRow(*row, 0.9f)));
    EXPECT_EQ(queued(), (std::vector<Queued>{dismissal("n7")})) << "only the new status, in the background";
    EXPECT_TRUE(box->getRows().empty());
    EXPECT_TRUE(box->getEmptyLabel()->isVisible()) << "at once";
    EXPECT_TRUE(box->getIsBusy());
    // The row's node is gone by 0.52 s but the list has not been laid out again; the next step, to
    // 0.62 s, crosses that point as well.
    driver.seconds(0.52);
    EXPECT_EQ(row->getParent(), nullptr);
    EXPECT_TRUE(box->getClearAllButton()->isVisible()) << "until the re-layout";
    driver.seconds(0.1);
    EXPECT_FALSE(box->getClearAllButton()->isVisible());
    EXPECT_FALSE(box->getIsBusy());
    EXPECT_EQ(glows(*box), 1) << "the glow stays";
}

TEST_F(NotificationSlideoutBoxTest, TheBusyWindowAndMiddleTaps) {
    auto box = showBox(several(3));
    // Both rows are held from the start, since the first dismissal shifts the indexes in
    // getRows().
    auto first = box->getRows()[0], second = box->getRows()[1];
    EXPECT_TRUE(touch.tap(onRow(*first, 0.1f)));
    ASSERT_EQ(box->getRows().size(), 2u);
    // 0.3 s falls inside the busy window, so neither the second row nor the clear button may add
    // to the queue.
    driver.seconds(0.3);
    EXPECT_TRUE(touch.tap(onRow(*second, 0.1f))) << "claimed";
    EXPECT_EQ(box->getRows().size(), 2u) << "and ignored";
    EXPECT_TRUE(touch.tap(box->getClearAllButton()->convertToWorldSpace({5, 5})));
    EXPECT_EQ(queued().size(), 1u);
    // Brings the total to 0.65 s, just past the end of the busy window.
    driver.seconds(0.35);
    EXPECT_FALSE(box->getIsBusy());
    // The re-layout moved the rows up; the middle of a row does nothing.
    for (float fx : {0.31f, 0.5f, 0.74f}) touch.tap(onRow(*second, fx));
    EXPECT_EQ(box->getRows().size(), 2u);
    EXPECT_EQ(queued().size(), 1u);
    // 0.29 counts where 0.31 did not, which puts the edge of the left-hand part between them. On
    // the right the edge lies somewhere after 0.74, as 0.9 dismisses in another test.
    EXPECT_TRUE(touch.tap(onRow(*second, 0.29f)));
    EXPECT_EQ(queued().back(), dismissal("n1"));
}

TEST_F(NotificationSlideoutBoxTest, ClearAllActsOnThePressAndStaggersTheRows) {
    auto box = showBox(several(3));
    auto rows = box->getRows();
    // Press and release are sent apart to show which of them acts; a tap would hide the
    // difference.
    touch.begin(box->getClearAllButton()->convertToWorldSpace({5, 5}));
    // One action without parameters covers the whole list, rather than one status change for each
    // row.
    EXPECT_EQ(queued(), (std::vector<Queued>{{"clearNotifications", {}, 1}}));
    touch.end();
    EXPECT_EQ(queued().size(), 1u) << "the release is ignored";
    EXPECT_TRUE(box->getRows().empty());
    // The nodes leave half a second apart: the first by 0.52 s, the second by 1.02 s and the third
    // by 1.52 s. Busy lasts until the re-layout, here over by 1.62 s, although getRows() was empty
    // from the press on.
    driver.seconds(0.52);
    EXPECT_EQ(rows[0]->getParent(), nullptr);
    EXPECT_NE(rows[1]->getParent(), nullptr);
    driver.seconds(0.5);
    EXPECT_EQ(rows[1]->getParent(), nullptr);
    EXPECT_NE(rows[2]->getParent(), nullptr);
    EXPECT_TRUE(box->getClearAllButton()->isVisible());
    driver.seconds(0.5);
    EXPECT_EQ(rows[2]->getParent(), nullptr);
    EXPECT_TRUE(box->getIsBusy());
    driver.seconds(0.1);
    EXPECT_FALSE(box->getIsBusy());
    EXPECT_FALSE(box->getClearAllButton()->isVisible());
    EXPECT_TRUE(box->getEmptyLabel()->isVisible());
}

TEST_F(NotificationSlideoutBoxTest, ARowScrolledOutOfTheListTakesNoTouch) {
    auto box = showBox(several(6));
    auto hidden = box->getRows()[5];
    // Worked out from where the sixth row lies, even though the list's window cuts it off there.
    const Vec2 point = onRow(*hidden, 0.1f);
    const Rect view = box->getListView()->getBoundingBox();
    // The point is converted to the box's space because the list's bounding box is given in it. If
    // six rows ever fitted in the window, the test would prove nothing, so it stops here.
    ASSERT_LT(box->convertToNodeSpace(point).y, view.getMinY()) << "below the list's window";
    // A claimed tap does not mean a dismissal; the unchanged queue and row count below are what
    // show that the row stayed out of it.
    EXPECT_TRUE(touch.tap(point)) << "the box's body still swallows it";
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(box->getRows().size(), 6u);
    // Rows inside the window still work.
    EXPECT_TRUE(touch.tap(onRow(*box->getRows()[0], 0.1f)));
    EXPECT_EQ(queued(), (std::vector<Queued>{dismissal("n0")}));
}

}  // namespace
