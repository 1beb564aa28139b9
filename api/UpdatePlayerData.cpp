/*
 * Serves two kinds of change to a player with one request: the profile form and the link form each
 * fill their own group of fields, and toSaveString leaves out the group that stayed empty. The
 * answer is read into both groups, whichever form was used.
 */
#include "api/UpdatePlayerData.h"

#include <utility>

#include "api/ShellState.h"

UpdatePlayerData::UpdatePlayerData(std::string playerName, std::string newPlayerName, std::string newBirthday,
                                   std::string newHidden, std::string newAvatarId, std::string newAgeRange)
    : playerName(std::move(playerName)),
      newPlayerName(std::move(newPlayerName)),
      newBirthday(std::move(newBirthday)),
      newHidden(std::move(newHidden)),
      newAvatarId(std::move(newAvatarId)),
      newAgeRange(std::move(newAgeRange)) {}

// The number of strings picks the constructor: three make a link change, six a profile change.
UpdatePlayerData::UpdatePlayerData(std::string playerName, std::string newSyncId, std::string newSyncName)
    : playerName(std::move(playerName)),
      newSyncId(std::move(newSyncId)),
      newSyncName(std::move(newSyncName)) {}

std::string UpdatePlayerData::toSaveString() {
    std::string body = saveHead("updateplayer");
    // Names the player as known before the change; a new name travels separately as
    // "new_playername".
    addKey(body, "playername", playerName);
    addOptionalKey(body, "new_playername", newPlayerName);
    addOptionalKey(body, "new_birthday", newBirthday);
    addOptionalKey(body, "new_hidden", newHidden);
    addOptionalKey(body, "new_avatarid", newAvatarId);
    addOptionalKey(body, "new_agerange", newAgeRange);
    addOptionalKey(body, "new_syncid", newSyncId);
    addOptionalKey(body, "new_syncname", newSyncName);
    return body;
}

bool UpdatePlayerData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        // After a rename the answer's name lands in newPlayerName while playerName keeps the old
        // one, so an object used again would still address the player by the old name.
        walkKeysEmptyingAbsent(root, {{"playername", newPlayerName},
                                      {"birthday", newBirthday},
                                      {"hidden", newHidden},
                                      {"avatarid", newAvatarId},
                                      {"agerange", newAgeRange},
                                      {"syncid", newSyncId},
                                      {"syncname", newSyncName}});
    });
}

RequestPolicy UpdatePlayerData::policy() const {
    return RequestPolicy::standard().noBodyHook().noAnswerHook();
}

// Still needed although policy() turns the answer hook off, since a JSON error is reported through
// this separate override.
void UpdatePlayerData::reportJsonError(const std::string& text) {
    ShellState::showString(text);
}
