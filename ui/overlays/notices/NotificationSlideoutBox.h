#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/DataModel.h"
#include "engine/widgets/ScrollView.h"
#include "ui/overlays/notices/TipSlideoutBox.h"

class NotificationData;
class NotificationLineItem;

namespace engine {
class Text;
}

// The child's notifications in a side box at the right edge, behind a helicopter tab that glows while
// there are any: a scrolling list of rows whose trash zones dismiss one notification (in the
// background) and a "Clear All" that dismisses them all. While a dismissal runs the box is busy and
// ignores further ones until its re-layout. The records are read when the box is built, never kept.
class NotificationSlideoutBox : public TipSlideoutBox {
  public:
    static std::shared_ptr<NotificationSlideoutBox> create(const std::string& header,
                                                           const engine::Size& size,
                                                           const RecordList<NotificationData>& notifications);
    virtual bool init(const std::string& header, const engine::Size& size,
                      const RecordList<NotificationData>& notifications);

    // The row's sentence: the account's nickname, a space and what happened.
    std::string parseNotificationCallback(const NotificationData* notification) const;
    void trashCallback(NotificationLineItem* row);
    void clearAllNotifications(engine::Node* sender);
    void updateScrollView(float dt);
    void scrollViewListener(engine::Node* sender, engine::ScrollView::EventType type);

    bool getIsBusy() const { return busy_; }
    engine::Text* getClearAllButton() const { return clearAll_.get(); }
    engine::Label* getEmptyLabel() const { return emptyLabel_.get(); }
    engine::ScrollView* getListView() const { return listView_.get(); }
    const std::vector<std::shared_ptr<NotificationLineItem>>& getRows() const { return rows_; }

  private:
    bool busy_ = false;
    std::shared_ptr<engine::Text> clearAll_;
    std::shared_ptr<engine::Label> emptyLabel_;
    std::vector<std::shared_ptr<NotificationLineItem>> rows_;
    std::shared_ptr<engine::ScrollView> listView_;
    engine::Size size_;
};
