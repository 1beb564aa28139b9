#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "ui/overlays/TipPopUpBox.h"

class PlayerData;

namespace engine {
class Event;
class Touch;
}  // namespace engine

// A first-visit tip; the value is also the tag of its bubble under the tip manager.
enum TipKey : int32_t {
    TK_NoPlayers = 0,
    TK_PlayerHome = 1,
    TK_ParentHome = 2,
    TK_PlayerBank = 3,
    TK_PlayerBankSync = 4,
    TK_ParentBank = 5,
    TK_PlayerChores = 6,
    TK_ParentAccountSync = 7,
    TK_ParentChores = 8,
    TK_ParentChoresBegin = 9,
    TK_ParentChoresRecurring = 10,
    TK_PlayerGoals = 11,
    TK_ParentResources = 12,
    TK_AccountSync = 13,
    TK_Reconcile = 14,
};

// One row of the tip table; the name starts every shown-flag key of the tip.
struct Tip {
    TipKey key;
    std::string name;
    std::string text;
};

// The first-visit tips: one node for the whole program, living in the running scene (z-order 10000)
// and moved into each new scene by the scene frame. A tip's bubble is shown until it is closed with
// its close cross, which stores true under the tip's name followed by the owner id: the parent's
// user id, or in the child section the current player's id. A touch anywhere else closes the open
// bubbles without storing anything.
//
// Engine thread only.
class TipManager : public engine::Node {
  public:
    static constexpr int kZOrder = 10000;

    // Registers the single tip manager with the shell's scene switch (start-up).
    static void install();

    // The single tip manager, built (and added to the running scene) on the first call.
    static std::shared_ptr<TipManager> getInstance();
    // A tip manager that is not the single one.
    static std::shared_ptr<TipManager> create();
    // Drops the single tip manager (tests).
    static void destroyInstanceForTests();

    // Where resetAllTips finds the family's shown players (hidden flag "False"); without one, the data
    // manager's (DataManager::getAllShownPlayersForUser).
    using ShownPlayersSource = std::function<std::vector<std::shared_ptr<PlayerData>>()>;
    static void setShownPlayersSource(ShownPlayersSource source);
    // The lowest window y a bubble may take for a target on its screen (the top of the screen frame's
    // bottom bar, which keeps its buttons in sight), 0 for none; the frame installs it.
    using FloorSource = std::function<float(const engine::Node& target)>;
    static void setFloorSource(FloorSource source);

    bool init() override;
    virtual void addEvents();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Opens the tip's bubble beside `target` unless one is open or closing, or its flag is set: on the
    // side asked for when the bubble fits there inside the window without covering the target or other
    // controls of the target's screen, else on the side that does best (TipPlacement). The tip's text
    // is made then, for the login and player of the moment.
    virtual void showTipWithKey(TipKey key, const engine::Node& target, TPUB_Orientation placement);
    // As above, for a point in window coordinates rather than a control.
    virtual void showTipWithKey(TipKey key, const engine::Vec2& position, TPUB_Orientation placement);
    // What the tip's bubble would lay out if it opened now (nothing once its flag is set), for laying it
    // out ahead on a worker.
    std::vector<engine::Label::TextSpec> textSpecs(TipKey key) const;
    // Closes every open bubble without storing its flag.
    virtual void clearAllShownTips();
    // Forgets (and removes) the bubbles opened on the screen with this title.
    virtual void clearShownTips(const std::string& sceneName);
    // Clears the flags of every tip for the parent and for each shown player.
    virtual void resetAllTips();

    const std::vector<Tip>& getTips() const { return tips_; }
    const std::vector<std::shared_ptr<TipPopUpBox>>& getShownTips() const { return shownTips_; }
    // The owner id that follows a tip's name in its flag key.
    static std::string ownerId();

  private:
    void placeTip(TipKey key, const engine::Rect& target, const std::vector<engine::Rect>& controls,
                  TPUB_Orientation placement, float floor);

    std::vector<Tip> tips_;
    std::vector<std::shared_ptr<TipPopUpBox>> shownTips_;
};
