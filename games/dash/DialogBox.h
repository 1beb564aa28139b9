#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "games/dash/dialogItem.h"

namespace engine {
class Label;
class Menu;
}  // namespace engine

// A panel of a background picture, a title, a body and a row of picture buttons. The bank stop adds
// its bank section: the banked points after interest, and the interest itself. Engine thread only.
class DialogBox : public engine::Node {
  public:
    static constexpr const char* kFont = "Archer-Semibold.otf";

    static std::shared_ptr<DialogBox> create(std::string background, std::vector<dialogItem> items,
                                             std::string title, std::string body);
    using Node::init;
    virtual bool init(std::string background, std::vector<dialogItem> items, std::string title,
                      std::string body);

    void addBankStuff();

    const std::string& getTitle() const { return title_; }
    const std::string& getBody() const { return body_; }
    const std::vector<dialogItem>& getItems() const { return items_; }
    const engine::Size& getBoxSize() const { return boxSize_; }
    engine::Label* getTitleLabel() const { return titleLabel_.get(); }
    engine::Label* getBodyLabel() const { return bodyLabel_.get(); }
    engine::Menu* getButtons() const { return buttons_.get(); }
    engine::Node* getBankSection() const { return bankSection_.get(); }

  private:
    std::string background_;
    std::string title_;
    std::string body_;
    std::vector<dialogItem> items_;
    engine::Size boxSize_;
    std::shared_ptr<engine::Label> titleLabel_;
    std::shared_ptr<engine::Label> bodyLabel_;
    std::shared_ptr<engine::Menu> buttons_;
    std::shared_ptr<engine::Node> bankSection_;
};
