#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "ui/widgets/touch/PassingListener.h"

class GenericButton;

namespace engine {
class Label;
class Sprite;
class Touch;
}  // namespace engine

// One card of the resources list: a picture, a bold title, a description and a button that opens the
// resource's address in the browser. Its origin is its upper-left corner: every child lies to the
// right of x 0 and below y 0.
class ResourceObject : public engine::Node {
  public:
    static constexpr const char* kDefaultPicture = "GreenCheckMark.png";
    // The picture a card of this record's picture shows.
    static std::string pictureFor(const std::string& picture) {
        return picture.empty() ? kDefaultPicture : picture;
    }
    static constexpr const char* kDefaultButtonText = "Get Started!";

    // `picture` is a file name (empty for the default picture); an empty `buttonText` keeps the
    // default label.
    static std::shared_ptr<ResourceObject> create(const std::string& title, const std::string& description,
                                                  const std::string& picture, const std::string& buttonText,
                                                  const std::string& link);
    // The texts a card of these lays out (its button's as well), at the window's size.
    static std::vector<engine::Label::TextSpec> texts(const std::string& title,
                                                      const std::string& description,
                                                      const std::string& buttonText);
    using engine::Node::init;
    virtual bool init(const std::string& title, const std::string& description, const std::string& picture,
                      const std::string& buttonText, const std::string& link);
    virtual void addEvents();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void lmURLCallback(engine::Node* sender);
    virtual void gsURLCallback(engine::Node* sender);

    // An address that does not begin with "http" gets "http://" in front (the test is case-sensitive).
    static std::string withScheme(const std::string& address);

    const std::string& getLink() const { return link_; }
    const std::string& getMoreInfoLink() const { return moreInfoLink_; }
    void setMoreInfoLink(const std::string& link) { moreInfoLink_ = link; }
    engine::Sprite* getPicture() const { return picture_.get(); }
    const std::vector<std::shared_ptr<engine::Label>>& getLabels() const { return labels_; }
    GenericButton* getActionButton() const { return actionButton_.get(); }

  private:
    // Adds the prefix to `address` (kept) and hands it to the browser.
    static void openAddress(std::string& address);
    bool touchOnMoreInfo(const engine::Touch& touch) const;

    std::string moreInfoLink_;
    std::string link_;
    std::shared_ptr<engine::Sprite> picture_;
    std::vector<std::shared_ptr<engine::Label>> labels_;
    std::shared_ptr<GenericButton> actionButton_;
    PassingListener listener_;
};
