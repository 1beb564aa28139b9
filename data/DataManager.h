#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

class LoginData;
class PlayerData;
class SubOwnerData;
class WebTextureNode;

namespace engine {
class Scene;
}

// The single data manager: a scene-graph node that lives across scenes (held by a static shared_ptr, so
// moving it between scenes never destroys it), owns the in-memory model and runs the data actions.
//
// Threads: the engine thread runs the state check and every node operation; the request records call
// in from the worker (getInstance, getCurrentLogin, completeLoadBarTask, setThinkerText, ...). Worker
// calls never touch a node: node work is posted to the engine thread. Model lists are guarded by one
// model mutex and handed out as copies of shared_ptr lists.
class DataManager : public engine::Node {
public:
    static constexpr int kZOrder = 10000;

    // --- Node life ------------------------------------------------------------------------------------
    // The single manager: created on first use and added to the running scene at z-order 10000; every
    // call re-arms the state check. From another thread, the scene work is posted to the engine thread.
    static std::shared_ptr<DataManager> getInstance();
    static std::shared_ptr<DataManager> create();
    bool init() override;
    // Schedules the state check every 0.2 s under "DM_checkState" unless it is already scheduled.
    void scheduleCheckState();
    // Engine thread: moves the manager's node into `scene` at z-order 10000 and re-arms the state check.
    static void moveIntoScene(const std::shared_ptr<engine::Scene>& scene);
    // Drops the single manager (tests).
    static void destroyInstanceForTests();

    // --- Current records ------------------------------------------------------------------------------
    // The current login: the same record as SceneManager::getCurrentLogin(); null while nobody is signed in.
    static std::shared_ptr<LoginData> getCurrentLogin();
    std::shared_ptr<PlayerData> getCurrentPlayer() const;

    // --- Busy indicator and load bar ------------------------------------------------------------------
    void setThinkerText(const std::string& text);
    std::string getThinkerText() const;
    // Advances the load bar by one completed task (carried over to the engine thread).
    void completeLoadBarTask();
    // Tasks completed since the bar was last set up.
    int getLoadBarTasksDone() const { return loadBarTasksDone_.load(std::memory_order_acquire); }
    void setLoadBarTasks(int count);

    // --- Sub-owners -----------------------------------------------------------------------------------
    std::vector<std::shared_ptr<SubOwnerData>> getSubOwners() const;
    // The first sub-owner whose display name equals the text byte for byte; null when none.
    std::shared_ptr<SubOwnerData> getSubOwnerByDisplayName(const std::string& name) const;
    void setSubOwners(std::vector<std::shared_ptr<SubOwnerData>> subOwners);

    // --- Login pictures and colours -------------------------------------------------------------------
    // The current login's avatar picture whose ID key ("ID" + id) equals the text; null without a login.
    std::shared_ptr<WebTextureNode> getAvatarTextureByIDID(const std::string& idid) const;
    // The current login's avatar picture whose name equals the text; null without a login.
    std::shared_ptr<WebTextureNode> getAvatarTextureByKey(const std::string& key) const;
    // The closet picture stored under the text's leading integer (0 when none); null without a login.
    std::shared_ptr<WebTextureNode> getClosetTextureByID(const std::string& id) const;
    // The login's "primary_color" / "sky_color" ("r,g,b"); defaults 165,30,36 and 0,144,170.
    engine::Color3B getPrimColor() const;
    engine::Color3B getSkyColor() const;

    // --- Text helpers ---------------------------------------------------------------------------------
    // Pieces between commas, spaces kept: "a,,b" -> a, "", b; ",a" -> "", a; "a," -> a; "" -> none.
    static std::vector<std::string> parseIntoVecOnCommas(const std::string& text);

protected:
    // The state check, every 0.2 s on the engine thread.
    virtual void checkState(float dt);

    mutable std::mutex modelMutex_;
    std::shared_ptr<PlayerData> currentPlayer_;                 // guarded by modelMutex_
    std::vector<std::shared_ptr<SubOwnerData>> subOwners_;      // guarded by modelMutex_

    mutable std::mutex textMutex_;
    std::string thinkerText_ = "Working...";  // guarded by textMutex_
    std::atomic<int> loadBarTasks_{0};
    std::atomic<int> loadBarTasksDone_{0};
};
