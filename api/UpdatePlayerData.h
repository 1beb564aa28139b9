#pragma once
#include <string>

#include "api/GenericData.h"

// Changes a child's profile, or links and unlinks its bank account ("updateplayer").
class UpdatePlayerData : public GenericData {
  public:
    // Profile form: the sync fields stay empty.
    UpdatePlayerData(std::string playerName, std::string newPlayerName, std::string newBirthday,
                     std::string newHidden, std::string newAvatarId, std::string newAgeRange);
    // Link form: the profile fields stay empty.
    UpdatePlayerData(std::string playerName, std::string newSyncId, std::string newSyncName);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;
    RequestPolicy policy() const override;

    std::string playerName;
    // Sent only when not empty; after success, the service's values.
    std::string newPlayerName;
    std::string newBirthday;
    std::string newHidden;
    std::string newAvatarId;
    std::string newAgeRange;
    std::string newSyncId;
    std::string newSyncName;

  protected:
    // The answer is not shown, but a JSON error still is.
    void reportJsonError(const std::string& text) override;
};
