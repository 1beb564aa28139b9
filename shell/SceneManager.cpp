/*
 * Keeps the points, the birthday mark and the values games pass between screens, and offers text
 * and sound helpers. Points live in the data manager's game data with a copy in pigPoints_:
 * reading refreshes the copy, setting writes both, and saving queues the copy. The game values
 * share one record behind one mutex, while the birthday mark goes to the settings store and so is
 * kept apart from them.
 */
#include "shell/SceneManager.h"
#include "core/GameDataKeys.h"
#include "core/MoneyText.h"
#include "shell/SoundManager.h"

#include <map>
#include <mutex>
#include <optional>

#include "api/GenericData.h"
#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// The small stores that games hand between their screens.
struct ShellRecords {
    std::mutex mutex;
    std::string village = "Default";
    std::string dayOrNight = "day";
    std::string hat, coat, accessory;
    // Empty until setSMSettings is called, which lets the readers fall back to a default record.
    std::optional<SMGameSettings> memory;
};

ShellRecords& records() {
    static ShellRecords r;
    return r;
}

// The member pointer picks the field, so all the text getters share this one locked path. The
// result is copied before the lock is released.
std::string readText(std::string ShellRecords::*field) {
    std::lock_guard<std::mutex> lock(records().mutex);
    return records().*field;
}

void writeText(std::string ShellRecords::*field, const std::string& value) {
    std::lock_guard<std::mutex> lock(records().mutex);
    records().*field = value;
}

// Serves as both the game name and the key of the points datum.
constexpr const char* kPoints = GameDataKeys::kPointsKey;

}  // namespace

int SceneManager::getPigPoints() {
    auto manager = DataManager::getInstance();
    std::string text = manager ? manager->getGameDataByGameAndKey(kPoints, kPoints) : std::string();
    // Each read replaces the kept copy, even when no data manager was there to supply a text.
    pigPoints_.store(GenericData::leadingInt(text));
    return pigPoints_.load();
}

void SceneManager::setPigPoints(int points) {
    // Limits from above only; a negative number is kept as it is.
    int kept = std::min(points, GlobalConfigs::MAX_POINTS);
    pigPoints_.store(kept);
    if (auto manager = DataManager::getInstance()) {
        manager->putGameDataByGameAndKey(kPoints, kPoints, std::to_string(kept));
    }
}

void SceneManager::savePigPoints() {
    auto player = getCurrentPlayer();
    auto manager = DataManager::getInstance();
    if (!player || !manager)
        return;
    // Sends the kept copy rather than the datum, so a read or a set has to come first: until then
    // the copy is still 0.
    manager->queueDataAction(DM_ACTION(updateGame),
                             {player->playername, kPoints, kPoints, std::to_string(pigPoints_.load())}, 2);
}

bool SceneManager::getBirthdaySeen() {
    auto player = getCurrentPlayer();
    if (!player)
        return false;
    auto settings = engine::Settings::shared();
    std::string seen = settings->getString(player->playername + "Birthday", "0000-00-00");
    // The mark is the day it was set, so it lapses by itself when the date changes. The default is
    // no real date and matches no day.
    return seen == DateManager::getTodaysDateDB();
}

void SceneManager::setBirthdaySeen(bool seen) {
    auto player = getCurrentPlayer();
    // Passing false does not take back a mark already stored.
    if (!seen || !player)
        return;
    auto settings = engine::Settings::shared();
    settings->setString(player->playername + "Birthday", DateManager::getTodaysDateDB());
    settings->flush();
}

std::string SceneManager::getVillage() {
    return readText(&ShellRecords::village);
}
void SceneManager::setVillage(const std::string& village) {
    writeText(&ShellRecords::village, village);
}
std::string SceneManager::getDayorNight() {
    return readText(&ShellRecords::dayOrNight);
}
void SceneManager::setDayorNight(const std::string& value) {
    writeText(&ShellRecords::dayOrNight, value);
}
std::string SceneManager::getSnoutlyHat() {
    return readText(&ShellRecords::hat);
}
void SceneManager::setSnoutlyHat(const std::string& hat) {
    writeText(&ShellRecords::hat, hat);
}
std::string SceneManager::getSnoutlyCoat() {
    return readText(&ShellRecords::coat);
}
void SceneManager::setSnoutlyCoat(const std::string& coat) {
    writeText(&ShellRecords::coat, coat);
}
std::string SceneManager::getSnoutlyAccs() {
    return readText(&ShellRecords::accessory);
}
void SceneManager::setSnoutlyAccs(const std::string& accessory) {
    writeText(&ShellRecords::accessory, accessory);
}

void SceneManager::setSMSettings(const SMGameSettings& settings) {
    std::lock_guard<std::mutex> lock(records().mutex);
    records().memory = settings;
}

namespace {
// Returns a copy, so the getters below read it without the lock. Each getter takes its own copy,
// and a setSMSettings between two calls can give them values from different setups.
SMGameSettings heldMemorySettings() {
    std::lock_guard<std::mutex> lock(records().mutex);
    return records().memory.value_or(SMGameSettings());
}
}  // namespace

int SceneManager::getSMPlayers() {
    return heldMemorySettings().getNumPlayers();
}
int SceneManager::getSMCards() {
    return heldMemorySettings().getNumCards();
}
std::vector<std::string> SceneManager::getSMNames() {
    return heldMemorySettings().getPlayerNames();
}

void SceneManager::resetForTests() {
    resetStateForTests();
    pigPoints_.store(0);
    {
        std::lock_guard<std::mutex> lock(records().mutex);
        // These two values repeat the initialisers in ShellRecords; a change there has to be made
        // here too.
        records().village = "Default";
        records().dayOrNight = "day";
        records().hat.clear();
        records().coat.clear();
        records().accessory.clear();
        records().memory.reset();
    }
    setPickerOpen(false);
    setOverlayOpen(false);
    setThinkerOpen(false);
    setIsTransition(false);
    setMusicLoaded(false);
    resetScreensForTests();
    resetLeavingForTests();
}

// --- Text tools ---------------------------------------------------------------------------------------

std::string SceneManager::getCashFormatted(int64_t cents) {
    const std::string amount = MoneyText::cents(cents);
    // The amount of a negative sum starts with its own minus, which substr drops so that the sign
    // can stand before the dollar: -123 gives "-$1.23".
    return cents < 0 ? "-$" + amount.substr(1) : "$" + amount;
}

std::string SceneManager::removeInvalidCharacters(const std::string& text) {
    static const std::string kKeptPunctuation = "@.$ ,|'\n-*()_!/\\~#";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Plain ASCII ranges keep the result independent of the locale, and the bytes of a
        // multi-byte UTF-8 character fall outside them.
        bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (letterOrDigit || kKeptPunctuation.find(c) != std::string::npos)
            out += c;
    }
    return out;
}

bool SceneManager::getIsValidEmailAddr(const std::string& text) {
    bool seenAt = false, seenDot = false;
    for (char c : text) {
        if (c == '@') {
            if (seenAt)
                return false;
            seenAt = true;
        } else if (seenDot) {
            // Further dots are skipped, so "a@b..c" still passes at the "c".
            if (c != '.')
                return true;
        } else if (seenAt && c == '.') {
            seenDot = true;
        }
    }
    return false;
}

// The state is read from SoundManager at each call, so no copy here can fall out of step.
void SceneManager::toggleSound() {
    SoundManager::setSoundState(!SoundManager::getSoundState());
}

void SceneManager::toggleMusic() {
    SoundManager::setMusicState(!SoundManager::getMusicState());
}
