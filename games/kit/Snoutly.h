#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/GameDataKeys.h"
#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "games/kit/SnoutlyOutfit.h"

namespace engine {
class Animation;
class Sprite;
}  // namespace engine

// The mascot figure: the blinking pig with the current player's hat, coat and accessory layered
// over it, its short animations, and the save of the outfit as the player's "Snoutly" game data.
// The holder sizes it with setPigSize, places it and calls the animations. Engine thread only.
class Snoutly : public engine::Node {
  public:
    static constexpr int kBlinkTag = 1;
    static constexpr int kTalkTag = 3;
    static constexpr int kFlashTag = 42;
    // Marks on an outfit picture during updateOutfit: kept as it is, or to be replaced.
    static constexpr int kKeepMark = 99;
    static constexpr int kReplaceMark = 0;
    static constexpr const char* kGame = GameDataKeys::kOutfitGame;
    static constexpr const char* kSheet = "snoutlyblinks.plist";
    static constexpr const char* kDebrisSheet = "SDSpriteSheet.plist";
    // The built-in pictures the mascot wears now (the game data's outfit), for the picture lists of
    // the screens that show it.
    static std::vector<std::string> outfitPictureFiles();

    static std::shared_ptr<Snoutly> create();
    ~Snoutly() override;
    bool init() override;
    virtual void checkMgrState(float dt);

    // Reads the worn values from the data manager's loaded game data (no request).
    void updateOutfitFromDB();
    // Wears these values, changing only what differs; the empty text empties a slot.
    void updateOutfit(const std::string& hat, const std::string& coat, const std::string& accessory);
    // Copies the worn values into the scene manager's outfit mirror and queues their save.
    void saveCurrentOutfit();

    const std::string& getHat() const { return values_[0]; }
    const std::string& getCoat() const { return values_[1]; }
    const std::string& getAccessory() const { return values_[2]; }
    const std::string& getFacing() const { return facing_; }

    // Scales the figure to the width (the height is ignored).
    void setPigSize(const engine::Size& size);
    void setFaceRight(float dt = 0);
    void setFaceLeft(float dt = 0);
    bool isFireProof() const { return fireProof_; }
    void setFireProof(bool fireProof);
    void setPigColor(const engine::Color3B& color);

    void playIdle();
    void playEatCandy(float dt = 0);
    void playEatWithDelay(float delay);
    void playEatWithFlip(float dt = 0);
    void playEatWithFlipWithDelay(float delay);
    void playMouthDebris(const std::string& frameName);
    void playFlip();
    void playShake();
    void playFadeOutDelay(float delay, float duration);
    void playFadeInDelay(float delay, float duration);
    void playFlash(float red, float green, float blue);
    void playAboutFaceDelay(float delay, bool toRight);
    void playRollAway(float duration, float distance);
    void playHop(float duration, float height);
    void startTalk(float dt = 0);
    void stopTalk(float dt = 0);

    engine::Sprite* getBody() const { return body_.get(); }
    // The picture worn in a slot; null while the slot shows nothing.
    engine::Sprite* getPicture(OutfitSlot slot) const { return pictures_[index(slot)].get(); }
    const std::vector<std::shared_ptr<engine::Sprite>>& getParts() const { return parts_; }

  private:
    static size_t index(OutfitSlot slot) { return static_cast<size_t>(slot); }
    OutfitPiece resolve(OutfitSlot slot) const;
    // Adds the slot's picture as at creation; none when the value names nothing or its picture
    // cannot be made.
    void place(OutfitSlot slot);
    void replaceInPlace(OutfitSlot slot);
    void removePicture(OutfitSlot slot);
    void startLoop(const std::shared_ptr<engine::Animation>& animation, int tag);
    // The slots that show something for a value the figure holds (fades and flashes run on them).
    std::vector<engine::Sprite*> wornPictures() const;
    engine::Size bodySize() const;

    bool fireProof_ = false;
    std::array<std::string, 3> values_;
    std::string facing_;
    std::shared_ptr<engine::Sprite> body_;
    std::array<std::shared_ptr<engine::Sprite>, 3> pictures_;
    std::vector<std::shared_ptr<engine::Sprite>> parts_;
    std::shared_ptr<engine::Animation> talkAnimation_;
    std::shared_ptr<engine::Animation> chewAnimation_;
    std::shared_ptr<engine::Animation> blinkAnimation_;
};
