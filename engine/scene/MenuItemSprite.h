#pragma once
#include <memory>

#include "engine/scene/MenuItem.h"

namespace engine {

// A menu item shown by pictures: the normal one, and optionally others while selected and while
// disabled (the normal one stands in for a missing one). The item is the normal picture's size.
class MenuItemSprite : public MenuItem {
  public:
    using Callback = SenderCallback<MenuItemSprite>;
    static std::shared_ptr<MenuItemSprite> create(const std::shared_ptr<Node>& normal,
                                                  const std::shared_ptr<Node>& selected,
                                                  const std::shared_ptr<Node>& disabled, Callback callback);
    static std::shared_ptr<MenuItemSprite> create(const std::shared_ptr<Node>& normal,
                                                  const std::shared_ptr<Node>& selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    virtual bool initWithNormalSprite(const std::shared_ptr<Node>& normal,
                                      const std::shared_ptr<Node>& selected,
                                      const std::shared_ptr<Node>& disabled, Callback callback);

    void setNormalImage(const std::shared_ptr<Node>& image);
    void setSelectedImage(const std::shared_ptr<Node>& image);
    void setDisabledImage(const std::shared_ptr<Node>& image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    void replace(std::shared_ptr<Node>& slot, const std::shared_ptr<Node>& image);
    void updateImagesVisibility();

    std::shared_ptr<Node> normal_, selected_, disabled_;
};

}  // namespace engine
