#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/overlays/panels/OverlayBox.h"

class BirthdayBalloon;

namespace engine {
class Label;
}

// The child's birthday greeting: "Happy Birthday, <name>!" over a line asking the child to have a
// parent take them to deposit their birthday checks (or the parent's own birthday note), while
// balloons shoot up from the bottom of the panel in waves of a fifth of the balloons, one wave
// every 2.6 s while the panel is open. The top strip closes it. The balloons take their own touches
// (a touched one pops); the panel only places, shows, rotates and moves them.
class BirthdayOverlayBox : public OverlayBox {
  public:
    static std::shared_ptr<BirthdayOverlayBox> create(const engine::Size& size, int balloonCount);
    virtual bool init(const engine::Size& size, int balloonCount);
    using OverlayBox::init;

    // The top strip closes the panel; only an open picker refuses it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Stops further waves; balloons in flight finish their moves.
    void slideIn() override;

    // Trumpets, the opening, a wave at once and then one every 2.6 s.
    void slideOutWithBalloons();
    void playBalloonChaos(float dt);
    // The next wave: the first count / 5 balloons still waiting in this cycle (the cycle restarts
    // from the first balloon when fewer are left).
    std::vector<std::shared_ptr<BirthdayBalloon>> getBalloonsShooting();
    void resetBalloonsToShoot(float dt);

    // The greeting and message for a player name, login nickname, birthday note and institution name.
    static std::string titleFor(const std::string& playerName);
    static std::string messageFor(const std::string& nickname, const std::string& note,
                                  const std::string& institution);

    const std::vector<std::shared_ptr<BirthdayBalloon>>& getAllBalloons() const { return allBalloons_; }
    const std::vector<std::shared_ptr<BirthdayBalloon>>& getFlyingBalloons() const { return flyingBalloons_; }
    engine::Node* getBalloonLayer() const { return balloonLayer_.get(); }
    engine::Label* getTitleLabel() const { return title_.get(); }
    engine::Label* getMessageLabel() const { return message_.get(); }

    static constexpr float kWaveSeconds = 2.6f;
    static constexpr const char* kWaveKey = "playBalloonChaos";
    static constexpr engine::Color3B kAccent{139, 197, 65};

  private:
    int balloonCount_ = 0;
    std::shared_ptr<engine::Node> balloonLayer_;
    std::vector<std::shared_ptr<BirthdayBalloon>> allBalloons_;
    std::vector<std::shared_ptr<BirthdayBalloon>> flyingBalloons_;
    std::vector<std::shared_ptr<BirthdayBalloon>> waitingBalloons_;
    std::shared_ptr<engine::Label> title_;
    std::shared_ptr<engine::Label> message_;
};
