#pragma once
#include <functional>
#include <memory>
#include <string>

class GenericSelectorButton;
class WebTextureNode;
namespace engine {
class Node;
}

// The record of one avatar: what picture to show, its caption, what the entry stands for and what to
// call when it is chosen. A plain value, copied whole; the downloaded picture is shared, so a copy
// never points at a freed node.
struct GenericSelectorData {
    // How imageName (or textureNode) is read.
    enum ImageKind : int {
        kPictureFile = 0,
        kSpriteFrame = 1,
        kTexture = 2,  // the texture of textureNode
    };

    std::string imageName;
    std::shared_ptr<WebTextureNode> textureNode;
    std::string caption;  // also the key by which rows find a button
    std::string kind;     // "Player", "Parent", "New Player"; only a "Player" may be deleted
    int imageKind = kPictureFile;
    std::function<void(GenericSelectorButton*)> callback;  // receives the avatar chosen
};
