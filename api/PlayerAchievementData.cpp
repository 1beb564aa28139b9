/*
 * Copies one achievement's texts from a JSON object and then makes the badge picture node from its
 * image address.
 */
#include "api/PlayerAchievementData.h"

#include "core/WebTextureNode.h"

PlayerAchievementData::PlayerAchievementData(const json::Object& achievement) {
    handleLoadResponse(achievement);
}

bool PlayerAchievementData::handleLoadResponse(const json::Object& achievement) {
    walkKeysSkippingMistyped(achievement, {{"id", id},
                                           {"player_id", player_id},
                                           {"name", name},
                                           {"description", description},
                                           {"image", image},
                                           {"achieved", achieved},
                                           {"reward", reward},
                                           {"type", type}});
    // The picture comes after the key walk because it needs both image and id; id "7" gives the
    // name "ACH7". Without an image, picture is left untouched.
    if (!image.empty()) {
        picture = WebTextureNode::create(image, "ACH" + id);
    }
    return true;
}
