#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace engine {
class ColorLayer;
}  // namespace engine

// The square card of one transaction while the parent matches the register against the bank's
// transactions: a header line and, below it, the amount with a black outline; the id, date and
// note are kept alongside for the screen to read back. Side: the design box's width; texts are
// centred on the origin horizontally.
class SyncWindow : public engine::Node {
  public:
    static constexpr const char* kFont = "Archer-Bold-Pro.otf";

    static std::shared_ptr<SyncWindow> create(const std::string& header, const std::string& date,
                                              const std::string& amount, const std::string& note);
    // What a card of this header and amount lays out (header, amount), for laying it out ahead on a
    // worker; its amounts change later, so the amount's font comes with all its letters.
    static std::vector<engine::Label::TextSpec> texts(const std::string& header, const std::string& amount);
    using Node::init;
    virtual bool init(const std::string& header, const std::string& date, const std::string& amount,
                      const std::string& note);

    // Stored only; the card shows neither.
    virtual void setTransID(const std::string& text) { transID_ = text; }
    virtual void setDate(const std::string& text) { date_ = text; }
    virtual void setNote(const std::string& text) { note_ = text; }
    virtual void setHeader(const std::string& text);
    virtual void setAmount(const std::string& text);
    virtual void setMatchColor(const engine::Color3B& colour);
    virtual std::string getTransID() const { return transID_; }
    virtual std::string getHeader() const { return header_; }
    virtual std::string getDate() const { return date_; }
    virtual std::string getAmount() const { return amount_; }
    virtual std::string getNote() const { return note_; }
    // The backing panel's colour: white.
    virtual engine::Color3B getMatchColor() const;
    virtual void updateLabelPositions();
    void setOpacity(uint8_t opacity) override;

    engine::Label* getHeaderLabel() const { return headerLabel_.get(); }
    engine::Label* getAmountLabel() const { return amountLabel_.get(); }

  private:
    float side() const { return getContentSize().width; }

    std::string transID_, header_, date_, amount_, note_;
    std::shared_ptr<engine::Label> headerLabel_;
    std::shared_ptr<engine::Label> amountLabel_;
    std::shared_ptr<engine::ColorLayer> backingPanel_;
};
