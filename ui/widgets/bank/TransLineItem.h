#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "ui/widgets/touch/SwallowingListener.h"

class TransactionData;

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// One transaction of a list: the note button with the date under it on the left, the amount on the
// right (red for money out, green for money in). A tap on the note button calls the callback with
// the row. The row shares the record as the data manager hands it out, so nothing it shows can be
// freed under it; it redraws from scratch whenever it is given a record.
class TransLineItem : public engine::Node {
  public:
    // Receives the row itself.
    using Callback = std::function<void(TransLineItem*)>;
    static constexpr const char* kSheet = "BankSpriteSheet.plist";
    static constexpr const char* kBorder = "Bank_BtnBlackBorder.png";
    static constexpr const char* kArrow = "Bank_TealArrow.png";
    static constexpr const char* kFont = "Roboto-Regular.ttf";
    static constexpr engine::Color3B kTextColor{88, 89, 91};
    static constexpr int kNoteLength = 12;

    static std::shared_ptr<TransLineItem> create(const engine::Size& size,
                                                 std::shared_ptr<TransactionData> data, Callback callback);
    using Node::init;
    virtual bool init(const engine::Size& size, std::shared_ptr<TransactionData> data, Callback callback);
    // Builds the note button of the current record and adds it to the row.
    virtual std::shared_ptr<engine::Node> getButton();
    void addEvents();
    void onEnter() override;
    // The redraw; the row calls it itself whenever it gets a record.
    void update(float dt) override;

    // A null record leaves the row as it is.
    void setTransData(std::shared_ptr<TransactionData> data);
    const std::shared_ptr<TransactionData>& getTransData() const { return data_; }
    bool getTransType() const { return withdrawal_; }
    float getFontSize() const { return fontSizeFor(getContentSize()); }
    float getVPadding() const { return 0.12f * getContentSize().height; }
    float getAmountSize() const { return amountSizeFor(getContentSize()); }
    // The date's, the amount's and the note's font sizes in a row of this size.
    static float fontSizeFor(const engine::Size& size) { return 0.2f * size.height; }
    static float amountSizeFor(const engine::Size& size) { return 0.51f * size.height; }
    static float noteFontSize(const engine::Size& size);
    // The texts a row of this record shows.
    static std::string dateText(const TransactionData& data);
    static std::string amountText(const TransactionData& data);
    static std::string noteText(const TransactionData& data);
    // The texts a row of this size shows for the record, as Label::prepare takes them (a worker lays
    // them out ahead).
    static std::vector<engine::Label::TextSpec> textSpecs(const engine::Size& size,
                                                          const TransactionData& data);
    static engine::Color3B getColorForAmt(bool negative);

    engine::Node* getNoteButton() const { return button_.get(); }

  protected:
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

  private:
    bool onButton(engine::Touch& touch) const;

    std::shared_ptr<TransactionData> data_;
    bool withdrawal_ = false;
    std::shared_ptr<engine::Node> button_;
    Callback callback_;
    SwallowingListener listener_;
};
