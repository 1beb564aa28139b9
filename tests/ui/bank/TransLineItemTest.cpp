// The transaction row: what it shows for a record, and which touches it takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/TransactionData.h"
#include "core/DateManager.h"
#include "engine/scene/Label.h"
#include "support/WidgetTest.h"
#include "ui/widgets/bank/TransLineItem.h"

namespace {

using engine::Node;

// A new object per call, so a test can hold on to one record and change rows without the records
// sharing state. Amounts stay text here, as they do in the data the row reads.
std::shared_ptr<TransactionData> record(const std::string& note, const std::string& amount,
                                        const std::string& date = "2017-03-01") {
    auto t = std::make_shared<TransactionData>();
    t->note = note;
    t->amount = amount;
    t->date = date;
    return t;
}

class TransLineItemTest : public testkit::WidgetTest {
  protected:
    // The row is built with a callback that counts taps and checks that the sender is the row
    // itself. The lambda looks up row_ when a tap arrives, not when it is created, so row_ may be
    // filled in afterwards. With several rows alive, the sender check would pass only for the one
    // made last.
    std::shared_ptr<TransLineItem> make(std::shared_ptr<TransactionData> data) {
        auto row = TransLineItem::create({800, 150}, std::move(data), [this](Node* sender) {
            EXPECT_EQ(sender, row_.get());
            ++taps;
        });
        row_ = row;
        return row;
    }
    // dynamic_cast turns a child of another type into null, which is why callers assert on the
    // result before reading the text.
    static engine::Label* label(Node& parent, const std::string& name) {
        return dynamic_cast<engine::Label*>(parent.getChildByName(name));
    }
    std::shared_ptr<TransLineItem> row_;
    int taps = 0;
};

TEST_F(TransLineItemTest, ShowsARecord) {
    struct Case {
        std::string note, amount;
        std::string button;
        bool pressable;
        std::string amountText;
        bool negative;
    };
    // Twelve characters is the longest note shown whole. At thirteen the text becomes nine
    // characters plus three dots, again twelve: "Birthday " and "...".
    const std::string twelve = "Birthday gif";     // 12 characters
    const std::string thirteen = "Birthday gift";  // 13
    // In UTF-8 "Café cr" takes 8 bytes, since é needs two, and "è" fills bytes 9 and 10.
    const std::string accented = "Café crème brûlée";
    // Button text, pressable look and sign are separate results. "0" reads Withdrawal although it
    // is not negative, and a written note "Deposit" looks pressable just like an empty note does.
    // Cents disappear when they are zero ("12.00" gives "$12") but keep both digits otherwise
    // ("-3.50" gives "-$3.50"), with the minus in front of the dollar sign.
    const std::vector<Case> cases = {
        {"", "12.00", "Deposit", true, "$12", false},
        {"", "-3.50", "Withdrawal", true, "-$3.50", true},
        {"", "0", "Withdrawal", true, "$0", false},
        {"", "abc", "Withdrawal", true, "$abc", false},
        {"Deposit", "5.25", "Deposit", true, "$5.25", false},
        {twelve, "-1.00", twelve, false, "-$1", true},
        {thirteen, "2.00", "Birthday ...", false, "$2", false},
        // Nine bytes would end inside "è": the cut goes back to a character boundary.
        {accented, "-2.10", "Café cr...", false, "-$2.10", true},
    };
    for (const auto& c : cases) {
        // All cases share one loop, so the trace names the note and amount of the one that failed.
        SCOPED_TRACE(c.note + " / " + c.amount);
        auto row = make(record(c.note, c.amount));
        ASSERT_NE(row, nullptr);
        Node* button = row->getNoteButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getParent(), row.get());
        auto* note = label(*button, "noteLabel");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->getString(), c.button);
        EXPECT_EQ(button->getChildByName("border")->isVisible(), c.pressable);
        EXPECT_EQ(button->getChildByName("arrow")->isVisible(), c.pressable);
        auto* amount = label(*row, "amountLabel");
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->getString(), c.amountText);
        // The label is compared with the widget's own colour for the sign; the two checks after
        // the loop then pin the actual values, so a wrong colour can't pass by being wrong in both
        // places.
        const engine::Color3B color = TransLineItem::getColorForAmt(c.negative);
        EXPECT_EQ(amount->getTextColor(), engine::Color4B(color.r, color.g, color.b, 255));
        EXPECT_EQ(row->getTransType(), c.negative);
    }
    EXPECT_EQ(TransLineItem::getColorForAmt(true), engine::Color3B(170, 60, 70));
    EXPECT_EQ(TransLineItem::getColorForAmt(false), engine::Color3B(100, 160, 67));
}

TEST_F(TransLineItemTest, LaysOutAroundItsCentre) {
    auto row = make(record("", "12.00"));
    // Children are placed by offsets from the row's centre, as fractions of its size: the button
    // lands at -236 across and 24 up, the date at -42, the amount at 376.
    EXPECT_FLOAT_EQ(row->getNoteButton()->getPositionX(), -0.295f * 800);
    EXPECT_FLOAT_EQ(row->getNoteButton()->getPositionY(), 0.16f * 150);
    auto* date = label(*row, "dateLabel");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->getString(), DateManager::formatDateDoWMonthDayYear("2017-03-01"));
    EXPECT_NEAR(date->getPositionY(), -0.28f * 150, 1e-3);
    EXPECT_FLOAT_EQ(label(*row, "amountLabel")->getPositionX(), 0.47f * 800);
    EXPECT_FLOAT_EQ(row->getFontSize(), 30);
    EXPECT_FLOAT_EQ(row->getAmountSize(), 0.51f * 150);
}

TEST_F(TransLineItemTest, OnlyTheButtonTakesTouches) {
    auto list = Node::create();
    list->setPosition(540, 960);
    scene->addChild(list);
    auto row = make(record("", "12.00"));
    list->addChild(row);
    // The same fractions as in the layout test, so the point moves with the button if both are
    // changed together.
    const engine::Vec2 onButton = at(*row, -0.295f * 800, 0.16f * 150);

    EXPECT_TRUE(touch.tap(onButton));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(touch.tap(at(*row, 0.4f * 800, 0)));              // the amount
    EXPECT_FALSE(touch.tap(at(*row, -0.4f * 800, -0.28f * 150)));  // the date
    // A press on the button that is released 320 right of the centre is taken at the start but
    // does not count as a tap, so taps stays at 1.
    EXPECT_TRUE(touch.begin(onButton));
    touch.end(at(*row, 0.4f * 800, 0));
    EXPECT_EQ(taps, 1);

    // The parent is hidden, not the row, whose own visible flag stays true. The row has to take
    // its ancestors into account to refuse this touch.
    list->setVisible(false);
    EXPECT_FALSE(touch.tap(onButton));
    list->setVisible(true);

    // A redraw builds a new button in the same place; the row still answers.
    auto kept = row->getTransData();
    // A null record is ignored: the old record and the drawn button both stay.
    row->setTransData(nullptr);
    EXPECT_EQ(row->getTransData(), kept);
    EXPECT_EQ(label(*row->getNoteButton(), "noteLabel")->getString(), "Deposit");
    row->setTransData(record("Toys", "-4.00"));
    EXPECT_EQ(label(*row->getNoteButton(), "noteLabel")->getString(), "Toys");
    // "Toys" is a written note, and the tap still reaches the callback. The count is 2 because the
    // slide off the button and the tap on the hidden list added nothing.
    EXPECT_TRUE(touch.tap(onButton));
    EXPECT_EQ(taps, 2);
}

TEST_F(TransLineItemTest, TheRowKeepsItsRecordAlive) {
    auto data = record("Toys", "-4.00");
    // Taken before the move, because data is null afterwards. With the test's own pointer given
    // away, the record can only survive through the row.
    std::weak_ptr<TransactionData> weak = data;
    auto row = make(std::move(data));
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(row->getTransData()->note, "Toys");
}

}  // namespace
