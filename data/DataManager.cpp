#include "data/DataManager.h"

#include "api/GenericData.h"
#include "api/LoginData.h"
#include "api/RequestProgress.h"
#include "api/SubOwnerData.h"
#include "core/WebTextureNode.h"
#include "engine/base/EngineThread.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/ShellState.h"

namespace {

std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<DataManager>& instanceSlot() {
    static std::shared_ptr<DataManager> instance;
    return instance;
}

engine::Color3B colorFromText(const std::string& text, engine::Color3B fallback) {
    if (text.empty()) return fallback;
    auto parts = DataManager::parseIntoVecOnCommas(text);
    if (parts.size() < 3) return fallback;
    // Channels wrap modulo 256, as the service's colour texts have always been read.
    auto channel = [](const std::string& t) { return static_cast<uint8_t>(GenericData::leadingInt(t)); };
    return {channel(parts[0]), channel(parts[1]), channel(parts[2])};
}

}  // namespace

// --- Node life ----------------------------------------------------------------------------------------

std::shared_ptr<DataManager> DataManager::getInstance() {
    std::shared_ptr<DataManager> manager;
    bool created = false;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        if (!instanceSlot()) {
            instanceSlot() = create();
            created = true;
            std::weak_ptr<DataManager> weak = instanceSlot();
            RequestProgress::install({[weak] {
                                          if (auto dm = weak.lock()) dm->completeLoadBarTask();
                                      },
                                      [weak](const std::string& text) {
                                          if (auto dm = weak.lock()) dm->setThinkerText(text);
                                      }});
        }
        manager = instanceSlot();
    }
    if (!manager) return nullptr;
    auto arm = [weak = std::weak_ptr<DataManager>(manager), created] {
        auto dm = weak.lock();
        if (!dm) return;
        if (created && !dm->getParent()) {
            if (auto scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(dm, kZOrder);
        }
        dm->scheduleCheckState();
    };
    if (engine::isEngineThread()) {
        arm();
    } else if (created) {
        engine::runOnEngineThread(arm);
    }
    return manager;
}

std::shared_ptr<DataManager> DataManager::create() { return engine::createNode<DataManager>(); }

bool DataManager::init() {
    if (!Node::init()) return false;
    std::lock_guard<std::mutex> lock(modelMutex_);
    currentPlayer_.reset();
    return true;
}

void DataManager::scheduleCheckState() {
    if (isScheduled("DM_checkState")) return;
    schedule([this](float dt) { checkState(dt); }, 0.2f, "DM_checkState");
}

void DataManager::moveIntoScene(const std::shared_ptr<engine::Scene>& scene) {
    if (!scene) return;
    auto dm = getInstance();
    if (!dm) return;
    if (dm->getParent() != scene.get()) {
        dm->removeFromParentAndCleanup(false);
        scene->addChild(dm, kZOrder);
    }
    dm->scheduleCheckState();
}

void DataManager::destroyInstanceForTests() {
    std::shared_ptr<DataManager> old;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        old.swap(instanceSlot());
    }
    RequestProgress::install({});
    if (old) old->removeFromParentAndCleanup(true);
}

void DataManager::checkState(float) {}

// --- Current records ----------------------------------------------------------------------------------

std::shared_ptr<LoginData> DataManager::getCurrentLogin() { return ShellState::getCurrentLogin(); }

std::shared_ptr<PlayerData> DataManager::getCurrentPlayer() const {
    std::lock_guard<std::mutex> lock(modelMutex_);
    return currentPlayer_;
}

// --- Busy indicator and load bar ----------------------------------------------------------------------

void DataManager::setThinkerText(const std::string& text) {
    std::lock_guard<std::mutex> lock(textMutex_);
    thinkerText_ = text;
}

std::string DataManager::getThinkerText() const {
    std::lock_guard<std::mutex> lock(textMutex_);
    return thinkerText_;
}

void DataManager::completeLoadBarTask() { loadBarTasksDone_.fetch_add(1, std::memory_order_acq_rel); }

void DataManager::setLoadBarTasks(int count) {
    loadBarTasks_.store(count, std::memory_order_release);
    loadBarTasksDone_.store(0, std::memory_order_release);
}

// --- Sub-owners ---------------------------------------------------------------------------------------

std::vector<std::shared_ptr<SubOwnerData>> DataManager::getSubOwners() const {
    std::lock_guard<std::mutex> lock(modelMutex_);
    return subOwners_;
}

std::shared_ptr<SubOwnerData> DataManager::getSubOwnerByDisplayName(const std::string& name) const {
    std::lock_guard<std::mutex> lock(modelMutex_);
    for (const auto& owner : subOwners_) {
        if (owner && owner->display_name == name) return owner;
    }
    return nullptr;
}

void DataManager::setSubOwners(std::vector<std::shared_ptr<SubOwnerData>> subOwners) {
    std::lock_guard<std::mutex> lock(modelMutex_);
    subOwners_ = std::move(subOwners);
}

// --- Login pictures and colours -----------------------------------------------------------------------

std::shared_ptr<WebTextureNode> DataManager::getAvatarTextureByIDID(const std::string& idid) const {
    auto login = getCurrentLogin();
    if (!login) return nullptr;
    for (const auto& [key, picture] : login->avatars) {
        if (key.idKey == idid) return picture;
    }
    return nullptr;
}

std::shared_ptr<WebTextureNode> DataManager::getAvatarTextureByKey(const std::string& name) const {
    auto login = getCurrentLogin();
    if (!login) return nullptr;
    for (const auto& [key, picture] : login->avatars) {
        if (key.name == name) return picture;
    }
    return nullptr;
}

std::shared_ptr<WebTextureNode> DataManager::getClosetTextureByID(const std::string& id) const {
    auto login = getCurrentLogin();
    if (!login) return nullptr;
    auto it = login->closetPictures.find(GenericData::leadingInt(id));
    return it == login->closetPictures.end() ? nullptr : it->second;
}

engine::Color3B DataManager::getPrimColor() const {
    auto login = getCurrentLogin();
    return colorFromText(login ? login->primary_color : std::string(), {165, 30, 36});
}

engine::Color3B DataManager::getSkyColor() const {
    auto login = getCurrentLogin();
    return colorFromText(login ? login->sky_color : std::string(), {0, 144, 170});
}

// --- Text helpers -------------------------------------------------------------------------------------

std::vector<std::string> DataManager::parseIntoVecOnCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::string piece;
    for (char c : text) {
        if (c == ',') {
            parts.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) parts.push_back(piece);
    return parts;
}
