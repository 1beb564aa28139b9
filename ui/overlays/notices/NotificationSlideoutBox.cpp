/*
 * Builds the notification list inside the sliding box and runs its dismissals. init turns each
 * record into a row with its sentence. A trash press or the "Clear All" words set busy_, queue the
 * change with DataManager, start the rows' own animation and schedule updateScrollView. That
 * re-layout clears busy_ again, so it has to run after each dismissal or the box would refuse all
 * later ones. rows_ holds just the rows not yet dismissed, while a dismissed row stays a child of
 * the list until its animation removes it.
 */
#include "ui/overlays/notices/NotificationSlideoutBox.h"

#include <algorithm>

#include "api/LoginData.h"
#include "api/NotificationData.h"
#include "core/TouchTarget.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Text.h"
#include "shell/SceneManager.h"
#include "ui/overlays/notices/NotificationLineItem.h"

using namespace engine;

namespace {

constexpr const char* kFont = "Archer-Semibold.otf";

}  // namespace

// init calls shared_from_this, so the box must already be owned by a shared_ptr when init runs.
// Listeners are attached only after init succeeds.
std::shared_ptr<NotificationSlideoutBox> NotificationSlideoutBox::create(
    const std::string& header, const Size& size, const RecordList<NotificationData>& notifications) {
    auto box = std::make_shared<NotificationSlideoutBox>();
    if (!box->init(header, size, notifications))
        return nullptr;
    box->addEvents();
    return box;
}

// A null record, or a type not handled below, yields just the nickname and a space; without a
// login the nickname is empty. For nickname "Ace", type "Approval", note "Bike" and amount "5.00"
// the result is "Ace approved Bike for $5.00".
std::string NotificationSlideoutBox::parseNotificationCallback(const NotificationData* n) const {
    auto login = SceneManager::getCurrentLogin();
    std::string line = (login ? login->nickname : std::string()) + " ";
    if (!n)
        return line;
    if (n->type == "Income") {
        if (n->amount.find('-') != std::string::npos)
            line += "withdrew $" + n->amount + " for " + n->note;
        else
            line += "sent me $" + n->amount + " for " + n->note;
    } else if (n->type == "Approval" || n->type == "Decline") {
        line += (n->type == "Approval" ? "approved " : "declined ") + n->note;
        // Compared as text, so only the exact spelling "0.00" leaves the sum out.
        if (n->amount != "0.00")
            line += " for $" + n->amount;
    } else if (n->type == "Request") {
        line += "requests I " + n->note;
    }
    return line;
}

bool NotificationSlideoutBox::init(const std::string& header, const Size& size,
                                   const RecordList<NotificationData>& notifications) {
    if (!TipSlideoutBox::init(header, "helicopter.png", "right", size))
        return false;
    // Kept because updateScrollView works out the row layout again from the same size.
    size_ = size;
    const float w = size.width, h = size.height;
    const Size rowSize{0.995f * 0.9f * w, 0.08f * h};
    const float rh = rowSize.height;

    listView_ = ScrollView::create();
    listView_->setDirection(ScrollView::Direction::VERTICAL);
    listView_->setAnchorPoint({0, 0});
    listView_->setPosition(0.05f * w, 0.05f * h);
    listView_->setContentSize({0.9f * w, 0.75f * h});
    listView_->setTouchEnabled(true);
    listView_->setBounceEnabled(true);
    listView_->setEnabled(true);
    listView_->setName("notificationsView");
    listView_->addEventListener(
        [this](Node* sender, ScrollView::EventType type) { scrollViewListener(sender, type); });
    // Rows stand 2.5 row heights apart, which is 0.2 h. With h = 1000, three records need 600 and
    // are raised to the window's 750; five need 1000 and scroll.
    const Size inner{0.9f * w, std::max(2.5f * rh * notifications.size(), 0.75f * h)};
    listView_->setInnerContainerSize(inner);
    addChild(listView_, 5);

    // Weak, because the box owns the rows and the button that store these callbacks; a strong
    // pointer would form a cycle and the box would never be freed.
    std::weak_ptr<NotificationSlideoutBox> weak =
        std::static_pointer_cast<NotificationSlideoutBox>(shared_from_this());
    for (size_t i = 0; i < notifications.size(); ++i) {
        const auto& n = notifications[i];
        // A null record still gets a row, with empty id and type, so the index i and the row
        // positions stay in step.
        auto row = NotificationLineItem::create(parseNotificationCallback(n.get()), n ? n->id : "",
                                                n ? n->type : "", rowSize, [weak](NotificationLineItem* row) {
                                                    if (auto box = weak.lock())
                                                        box->trashCallback(row);
                                                });
        if (!row)
            return false;
        // Measured down from the top of the inner container to the row's centre. With h = 1000 a
        // row is 80 high, so the first centre lies 40 below the top and the second 240.
        row->setPosition(inner.width / 2, inner.height - 0.5f * rh - 2.5f * rh * i);
        listView_->addChild(row, 1);
        rows_.push_back(row);
    }
    listView_->scrollToTop(1.f, true);

    clearAll_ = Text::create("Clear All", kFont, 0.035f * h);
    if (!clearAll_)
        return false;
    clearAll_->setTextColor(Color4B(255, 255, 255, 255));
    // The words are a line high; the press area around them is a finger tall.
    if (Label* words = clearAll_->getLabel()) {
        words->setVerticalAlignment(TextVAlignment::CENTER);
        clearAll_->setTextAreaSize(Size(clearAll_->getContentSize().width + 2,
                                        std::max(clearAll_->getContentSize().height, TouchTarget::kMinSide)));
    }
    // The width is read after the text area was widened, so this line has to follow the resizing.
    clearAll_->setPosition(0.95f * w - clearAll_->getContentSize().width / 2, 0.835f * h);
    clearAll_->setTouchEnabled(true);
    // Every event of the touch calls it; the press sets busy, so the rest are ignored.
    clearAll_->addTouchEventListener([weak](Node* sender, Widget::TouchEventType) {
        if (auto box = weak.lock())
            box->clearAllNotifications(sender);
    });
    addChild(clearAll_, 0);

    emptyLabel_ = Label::createWithTTF("No new notifications...", kFont, 0.5f * rh);
    if (!emptyLabel_)
        return false;
    emptyLabel_->setAnchorPoint({0.5f, 0.5f});
    emptyLabel_->setTextColor(Color4B(255, 255, 255, 255));
    // The list's position is its lower-left corner, so half a width and half a height lead to the
    // middle of its window. The label is a child of the box, not of the list, and therefore does
    // not scroll.
    emptyLabel_->setPosition(listView_->getPosition() + Vec2{rowSize.width / 2, 0.75f * h / 2});
    emptyLabel_->setVisible(false);
    addChild(emptyLabel_, 6);

    if (notifications.empty()) {
        clearAll_->setEnabled(false);
        clearAll_->setVisible(false);
        emptyLabel_->setVisible(true);
    } else {
        // Needs the icon made by TipSlideoutBox::init, and is called once here because each call
        // adds another mark.
        addGlowEffect(DataManager::getInstance()->getSkyColor());
    }
    return true;
}

void NotificationSlideoutBox::trashCallback(NotificationLineItem* row) {
    if (busy_ || !row)
        return;
    busy_ = true;
    // Only the new status: a dismissal never answers a request.
    DataManager::getInstance()->queueDataAction(
        DataQueueItem(DM_ACTION(updateNotification), {row->getNotificationID(), "Approved", "", "", ""}, 2));
    // The erase below gives up the box's own reference while row is still used after it, so a hold
    // is taken first.
    auto hold = row->self();
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [row](const auto& r) { return r.get() == row; }),
                rows_.end());
    row->runTrashAnimation();
    if (rows_.empty())
        emptyLabel_->setVisible(true);
    // The row's slide takes 0.5 s; the remaining rows close the gap 0.1 s after it.
    scheduleOnce([this](float dt) { updateScrollView(dt); }, 0.6f, "updateScrollView");
}

void NotificationSlideoutBox::clearAllNotifications(Node*) {
    if (busy_)
        return;
    busy_ = true;
    // Counted before rows_ is emptied, since the delay below still needs the number: four rows
    // give 2.1 s.
    const size_t n = rows_.size();
    DataManager::getInstance()->queueDataAction(DataQueueItem(DM_ACTION(clearNotifications), {}, 1));
    for (size_t i = 0; i < n; ++i) rows_[i]->runTrashAnimationWithDelay(0.5f * i);
    rows_.clear();
    scheduleOnce([this](float dt) { updateScrollView(dt); }, 0.5f * n + 0.1f, "updateScrollView");
}

// Does nothing unless a dismissal is pending. The factors repeat init's layout: 0.08 h is the row
// height, 0.04 h half of it and 0.2 h the step between rows, so a change to the spacing must be
// made in both places.
void NotificationSlideoutBox::updateScrollView(float) {
    if (!busy_)
        return;
    busy_ = false;
    const float w = size_.width, h = size_.height;
    const Size inner{0.9f * w, std::max(2.5f * 0.08f * h * rows_.size(), 0.8f * h)};
    listView_->setInnerContainerSize(inner);
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->setPosition(inner.width / 2, inner.height - 0.04f * h - 0.2f * h * i);
    if (rows_.empty()) {
        emptyLabel_->setVisible(true);
        clearAll_->setEnabled(false);
        clearAll_->setVisible(false);
    }
    listView_->scrollToTop(1.f, true);
}

void NotificationSlideoutBox::scrollViewListener(Node*, ScrollView::EventType) {}
