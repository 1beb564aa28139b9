#pragma once
#include <memory>
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// A particle emitter. Particles are born at the emitter (within the position variance), fly at an
// angle and speed under gravity, change size, spin and colour over their life and fade with their
// colour's alpha. Particles live in the emitter's own coordinates. Each value has a variance: the
// value drawn is v + var * r with r even in [-1, 1].
class ParticleSystem : public Node {
  public:
    static constexpr float kDurationInfinity = -1.f;
    static constexpr float kStartSizeEqualToEndSize = -1.f;

    static std::shared_ptr<ParticleSystem> create(int totalParticles);
    // Presets with the usual looks; every property can be changed after.
    static std::shared_ptr<ParticleSystem> createExplosion();  // one burst, then done
    static std::shared_ptr<ParticleSystem> createFireworks();  // a fountain falling back
    static std::shared_ptr<ParticleSystem> createSun();        // a glowing stream in place
    static std::shared_ptr<ParticleSystem> createFire();
    static std::shared_ptr<ParticleSystem> createSmoke();
    static std::shared_ptr<ParticleSystem> createRain();
    static std::shared_ptr<ParticleSystem> createFlower();

    virtual bool initWithTotalParticles(int totalParticles);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(DrawContext& ctx, const AffineTransform& world) override;

    // Emission.
    void setTotalParticles(int n);
    int getTotalParticles() const { return total_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    // Particles a second; 0 means total / life (a steady stream).
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const;
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }

    // Motion.
    void setLife(float v) { life_ = v; }
    void setLifeVar(float v) { lifeVar_ = v; }
    void setAngle(float degrees) { angle_ = degrees; }  // counter-clockwise from +x
    void setAngleVar(float v) { angleVar_ = v; }
    void setSpeed(float v) { speed_ = v; }
    void setSpeedVar(float v) { speedVar_ = v; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    void setSourcePosition(const Vec2& p) { source_ = p; }
    void setStartSpin(float v) { startSpin_ = v; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    void setEndSpin(float v) { endSpin_ = v; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }

    // Look.
    void setStartSize(float v) { startSize_ = v; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    void setEndSize(float v) { endSize_ = v; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    void setStartColor(const Color4B& c) { startColor_ = c; }
    void setStartColorVar(const Color4B& c) { startColorVar_ = c; }
    void setEndColor(const Color4B& c) { endColor_ = c; }
    void setEndColorVar(const Color4B& c) { endColorVar_ = c; }
    // The whole texture is each particle's picture.
    void setTexture(const TexturePtr& texture);
    // Only `rect` of the texture (texture pixels from its top-left corner, stored a quarter turn
    // clockwise when rotated) is each particle's picture: a frame of a sprite sheet, not the sheet.
    void setTextureWithRect(const TexturePtr& texture, const Rect& rect, bool rotated = false);
    void setSpriteFrame(const SpriteFramePtr& frame);
    // From the frame cache; false (picture unchanged) when it has no such frame.
    bool setSpriteFrame(const std::string& frameName);
    const TexturePtr& getTexture() const { return texture_; }
    // The region drawn; the whole texture unless a rectangle or frame was given.
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    void setBlendAdditive(bool on) { blend_ = on ? BlendMode::Additive : BlendMode::Normal; }
    bool isBlendAdditive() const { return blend_ == BlendMode::Additive; }

    // Tests seed the source so runs repeat.
    void setRandomSeed(uint64_t seed) { random_.seed(seed); }

    struct Particle {
        Vec2 pos, velocity;
        float life = 0, age = 0;
        float size = 0, sizeDelta = 0;
        float spin = 0, spinDelta = 0;
        float color[4] = {}, colorDelta[4] = {};
    };
    const std::vector<Particle>& getParticles() const { return particles_; }

  private:
    float vary(float value, float variance);
    void emitOne();

    Random random_;
    std::vector<Particle> particles_;
    int total_ = 0;
    float duration_ = kDurationInfinity;
    float elapsed_ = 0, emitCounter_ = 0;
    float emissionRate_ = 0;
    bool active_ = true, autoRemove_ = false;
    float life_ = 1, lifeVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    Vec2 gravity_, posVar_, source_;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float startSize_ = 10, startSizeVar_ = 0, endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
    Color4B startColor_ = Color4B::white(), startColorVar_ = Color4B::transparent();
    Color4B endColor_ = Color4B(255, 255, 255, 0), endColorVar_ = Color4B::transparent();
    TexturePtr texture_;
    Rect rect_;
    bool rotated_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
