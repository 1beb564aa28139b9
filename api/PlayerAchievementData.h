#pragma once
#include <memory>
#include <string>

#include "api/GenericData.h"

class WebTextureNode;

// One achievement of a player, with its downloaded badge picture.
class PlayerAchievementData : public GenericData {
  public:
    explicit PlayerAchievementData(const json::Object& achievement);

    bool handleLoadResponse(const json::Object& achievement);

    std::string id;
    std::string player_id;
    std::string name;
    std::string description;
    std::string image;  // address of the picture
    std::string achieved;
    std::string reward;
    std::string type;
    std::shared_ptr<WebTextureNode> picture;  // none when `image` is empty or the node could not be made
};
