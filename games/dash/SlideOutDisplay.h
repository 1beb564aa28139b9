#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/GameDataKeys.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "games/dash/HighScore.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The runner's top-5 board: a panel with the five places (gold, silver and bronze coins on the first
// three) read from the player's "Dash" game data. Its holder slides it in and out. A player without a
// board gets a blank one stored in the background; an inserted score is saved the same way and shows
// on the next load. The player is the data manager's current one, or its parent player in the parent
// section. Engine thread only.
class PictureButton;

class SlideOutDisplay : public engine::Node {
  public:
    static constexpr const char* kGame = GameDataKeys::kDashGame;
    static constexpr const char* kBlankName = "------";
    static constexpr const char* kEmptyName = "Empty";
    static constexpr int kSavePriority = 2;
    static constexpr const char* kDarkLayerName = "DarkLayer";
    static constexpr float kSlideSeconds = 0.5f;

    static std::shared_ptr<SlideOutDisplay> create();
    using Node::init;
    bool init() override;

    // Entries and row labels from the game data held in memory; a blank board is queued for saving.
    void loadScores();
    bool checkIfHighScore(const HighScore& candidate) const;
    // Places the candidate among the entries (when it beats one) and queues the save of all five
    // places, score then name per place. The row labels wait for the next load.
    void insertHighScore(const HighScore& candidate);

    // The holder's show: the rows reloaded, a veil ("DarkLayer") over the window one z-order below the
    // board in its parent, the toggle's back pictures and the slide down to (0.5 w, 0.6 h).
    void slideDown(PictureButton& toggle);
    // And its hide: the veil gone, the toggle's scores pictures and the slide back above the screen.
    void slideUp(PictureButton& toggle);
    // Where the board rests, above the screen: (0.5 w, 1.5 h).
    engine::Vec2 restingPosition() const;

    // "HSName" / "HSScore" followed by the place (1 to 5).
    static std::string nameKey(int place);
    static std::string scoreKey(int place);

    const std::vector<HighScore>& getEntries() const { return entries_; }
    engine::Label* getNameLabel(int row) const;
    engine::Label* getScoreLabel(int row) const;
    engine::Sprite* getPanel() const { return panel_.get(); }
    engine::Sprite* getHeader() const { return header_.get(); }

  private:
    // The player the board belongs to; empty without one.
    std::string playerName() const;
    void queueSave(const std::string& player, const std::string& key, const std::string& value) const;

    engine::Size winSize_;
    std::vector<std::shared_ptr<engine::Label>> nameLabels_;
    std::vector<std::shared_ptr<engine::Label>> scoreLabels_;
    std::vector<HighScore> entries_;
    std::shared_ptr<engine::Sprite> panel_;
    std::shared_ptr<engine::Sprite> header_;
};
