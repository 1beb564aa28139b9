#pragma once
#include <functional>
#include <memory>
#include <string>

class GenericSelectorButton;
class WebTextureNode;
namespace engine {
class Node;
}

// One entry of the paged avatar row: its picture, caption and the callback to call when it comes to
// the centre. A plain value, copied whole; the downloaded picture is shared.
struct GenericPageSelectorData {
    std::string imageName;
    std::shared_ptr<WebTextureNode> textureNode;
    std::string caption;                                   // key of the lookups by name and of selectOption
    int imageKind = 0;                                     // as GenericSelectorData::ImageKind
    std::function<void(GenericSelectorButton*)> callback;  // receives the avatar come to the centre
};
