#pragma once
#include <memory>
#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace engine {

// A menu item from picture files or sprite-sheet frame names. A picture that cannot be found is
// logged and shown as nothing; the item still works (with no size it takes no touch).
class MenuItemImage : public MenuItemSprite {
  public:
    using Callback = SenderCallback<MenuItemImage>;
    static std::shared_ptr<MenuItemImage> create(const std::string& normalFile,
                                                 const std::string& selectedFile, Callback callback);
    static std::shared_ptr<MenuItemImage> create(const std::string& normalFile,
                                                 const std::string& selectedFile,
                                                 const std::string& disabledFile, Callback callback);
    static std::shared_ptr<MenuItemImage> createWithSpriteFrameNames(const std::string& normalFrame,
                                                                     const std::string& selectedFrame,
                                                                     Callback callback);
    virtual bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                               const std::string& disabledFile, bool frames, Callback callback);
};

}  // namespace engine
