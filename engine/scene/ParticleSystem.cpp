/*
 * Simulates a particle emitter on the CPU and draws its particles as textured quads. Once the node
 * enters a running scene, each frame's update emits new particles, moves all of them and drops the
 * expired ones; draw then renders what is left. emitOne fixes a particle's random start values and
 * its per-second rates of change, so later frames only add rate times dt. The particle vector is
 * the shared state, capped by the total. The preset factories at the end only set parameters on an
 * ordinary system.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

// A soft white dot, the texture of particles that were given none.
TexturePtr defaultDot() {
    // Built on the first call and shared by every system that has no texture of its own.
    static TexturePtr dot = [] {
        Image img;
        const int n = 32;
        img.initWithColor(n, n, Color4B(255, 255, 255, 0));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Sampling at pixel centres maps columns 0 to 31 onto -0.97 to 0.97, which keeps
                // the dot symmetric.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                // Corners lie further than 1 from the centre, so the clamp keeps their alpha from
                // going negative. Squaring softens the edge: halfway out, 0.5 becomes 0.25, an
                // alpha of 63.
                float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                img.setPixel(x, y, Color4B(255, 255, 255, uint8_t(a * a * 255)));
            }
        return Texture::create(std::move(img));
    }();
    return dot;
}

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::create(int totalParticles) {
    auto p = std::make_shared<ParticleSystem>();
    if (!p->initWithTotalParticles(totalParticles))
        return nullptr;
    return p;
}

bool ParticleSystem::initWithTotalParticles(int totalParticles) {
    if (!Node::init())
        return false;
    setTotalParticles(totalParticles);
    setTexture(defaultDot());
    return true;
}

void ParticleSystem::setTexture(const TexturePtr& texture) {
    texture_ = texture;
    // A null texture is accepted; draw then skips the system while the simulation goes on.
    rect_ = texture ? Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())) : Rect();
    rotated_ = false;
}

void ParticleSystem::setTextureWithRect(const TexturePtr& texture, const Rect& rect, bool rotated) {
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
}

void ParticleSystem::setSpriteFrame(const SpriteFramePtr& frame) {
    // A null frame leaves the current texture in place.
    if (frame)
        setTextureWithRect(frame->getTexture(), frame->getRect(), frame->isRotated());
}

bool ParticleSystem::setSpriteFrame(const std::string& frameName) {
    auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame)
        return false;
    setSpriteFrame(frame);
    return true;
}

void ParticleSystem::setTotalParticles(int n) {
    // Lowering the total cuts off the most recently emitted particles at once, as new ones are
    // appended at the end. A total of 0 emits nothing.
    total_ = std::clamp(n, 0, 100000);
    if (int(particles_.size()) > total_)
        particles_.resize(size_t(total_));
}

float ParticleSystem::getEmissionRate() const {
    if (emissionRate_ > 0)
        return emissionRate_;
    // Without an explicit rate, emission just sustains a full pool: 250 particles living 3 seconds
    // need about 83 per second. The life check avoids dividing by zero.
    return life_ > 0 ? float(total_) / life_ : float(total_);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Ends emission only. Live particles keep moving in update until they expire.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Unlike stopSystem, this discards the live particles immediately. It does not schedule the
// update, so a system outside a running scene stays still until it enters one.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

float ParticleSystem::vary(float value, float variance) {
    if (variance == 0)
        return value;
    // Spreads the value evenly to both sides: 70 with variance 40 gives 30 to 110.
    return value + variance * float(random_.nextDouble() * 2.0 - 1.0);
}

void ParticleSystem::emitOne() {
    Particle p;
    // The rates below divide by life, so it must stay above zero even when the variance exceeds
    // the base value.
    p.life = std::max(0.001f, vary(life_, lifeVar_));
    p.pos = source_ + Vec2(vary(0, posVar_.x), vary(0, posVar_.y));
    // Angles run from the positive x axis towards positive y: 90 gives (0, 1) and -90 gives (0,
    // -1). This differs from node rotation and spin, which are clockwise.
    float a = vary(angle_, angleVar_) * float(M_PI) / 180.f;
    float sp = vary(speed_, speedVar_);
    p.velocity = Vec2(std::cos(a), std::sin(a)) * sp;
    p.size = std::max(0.f, vary(startSize_, startSizeVar_));
    // The marker value keeps the size constant and ignores the end size variance; it must be
    // tested before any variance is applied.
    float endSize =
        endSize_ == kStartSizeEqualToEndSize ? p.size : std::max(0.f, vary(endSize_, endSizeVar_));
    p.sizeDelta = (endSize - p.size) / p.life;
    p.spin = vary(startSpin_, startSpinVar_);
    p.spinDelta = (vary(endSpin_, endSpinVar_) - p.spin) / p.life;
    const uint8_t s[4] = {startColor_.r, startColor_.g, startColor_.b, startColor_.a};
    const uint8_t sv[4] = {startColorVar_.r, startColorVar_.g, startColorVar_.b, startColorVar_.a};
    const uint8_t e[4] = {endColor_.r, endColor_.g, endColor_.b, endColor_.a};
    const uint8_t ev[4] = {endColorVar_.r, endColorVar_.g, endColorVar_.b, endColorVar_.a};
    // Channels are held as 0 to 1 floats, since a change per frame is often below one byte step.
    // Both ends are clamped before the rate is taken, so the colour reaches its end value just as
    // life runs out.
    for (int i = 0; i < 4; ++i) {
        float start = std::clamp(vary(s[i] / 255.f, sv[i] / 255.f), 0.f, 1.f);
        float end = std::clamp(vary(e[i] / 255.f, ev[i] / 255.f), 0.f, 1.f);
        p.color[i] = start;
        p.colorDelta[i] = (end - start) / p.life;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0))
        return;
    if (active_) {
        float rate = getEmissionRate();
        if (rate > 0) {
            emitCounter_ += dt;
            float interval = 1.f / rate;
            // The counter holds unspent seconds. At 4 per second the interval is 0.25, so a step
            // of 0.6 emits two and carries 0.1 over. A full pool ends the loop early.
            while (int(particles_.size()) < total_ && emitCounter_ >= interval) {
                emitOne();
                emitCounter_ -= interval;
            }
            // A burst (rate above the frame rate) must not bank emissions it cannot make.
            if (emitCounter_ > interval)
                emitCounter_ = std::fmod(emitCounter_, interval);
        }
        elapsed_ += dt;
        // Checked after emitting, so a duration shorter than one frame still produces particles. A
        // negative duration runs until stopSystem is called.
        if (duration_ >= 0 && elapsed_ >= duration_)
            stopSystem();
    }
    // Particles emitted above also take this full step. Velocity changes before position, so
    // gravity already affects the current move.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity_ * dt;
        p.pos += p.velocity * dt;
        p.size = std::max(0.f, p.size + p.sizeDelta * dt);
        p.spin += p.spinDelta * dt;
        for (int i = 0; i < 4; ++i) p.color[i] = std::clamp(p.color[i] + p.colorDelta[i] * dt, 0.f, 1.f);
    }
    // Expired particles leave before drawing, and their slots become available to the next
    // update's emission.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // Removal may release this node; keep it alive until the update returns.
        auto keep = self();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(DrawContext& ctx, const AffineTransform& world) {
    auto* r = dynamic_cast<Renderer*>(&ctx);
    if (!r || !texture_ || particles_.empty())
        return;
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    for (const auto& p : particles_) {
        if (p.size <= 0)
            continue;
        // Positions are in node space, so live particles follow when the node moves. Spin is
        // multiplied in last and therefore applies first, turning the quad about its own centre.
        AffineTransform t = world * AffineTransform::translation(p.pos.x, p.pos.y);
        if (p.spin != 0)
            t = t * AffineTransform::rotationClockwise(p.spin);
        float h = p.size * 0.5f;
        // Particle channels are 0 to 1 and tint is 0 to 255, so products fit a byte: 0.5 times 200
        // gives 100.
        Color4B m(uint8_t(p.color[0] * tint.r), uint8_t(p.color[1] * tint.g), uint8_t(p.color[2] * tint.b),
                  uint8_t(p.color[3] * 255 * opacity));
        r->drawTexture(texture_, rect_, rotated_, t, Rect(-h, -h, p.size, p.size), Renderer::Region{}, m,
                       blend_);
    }
}

std::shared_ptr<ParticleSystem> ParticleSystem::createExplosion() {
    auto p = create(700);
    if (!p)
        return p;
    p->setDuration(0.1f);
    // 7000 per second for 0.1 seconds releases the whole pool of 700 in one burst.
    p->setEmissionRate(700 / 0.1f);
    p->setAngle(90);
    p->setAngleVar(360);
    p->setSpeed(70);
    p->setSpeedVar(40);
    p->setLife(5);
    p->setLifeVar(2);
    p->setStartSize(15);
    p->setStartSizeVar(10);
    p->setEndSize(kStartSizeEqualToEndSize);
    p->setStartColor(Color4B(179, 26, 51, 255));
    p->setStartColorVar(Color4B(128, 128, 128, 0));
    p->setEndColor(Color4B(128, 128, 128, 0));
    p->setEndColorVar(Color4B(128, 128, 128, 0));
    p->setAutoRemoveOnFinish(false);
    return p;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createFireworks() {
    auto p = create(1500);
    if (!p)
        return p;
    // A particle launched straight up at 180 slows to a stop after 2 seconds, 180 units up, then
    // falls for the rest of its life.
    p->setGravity(Vec2(0, -90));
    p->setAngle(90);
    p->setAngleVar(20);
    p->setSpeed(180);
    p->setSpeedVar(50);
    p->setLife(3.5f);
    p->setLifeVar(1);
    p->setStartSize(8);
    p->setStartSizeVar(2);
    p->setStartColor(Color4B(128, 128, 204, 255));
    p->setStartColorVar(Color4B(128, 128, 128, 26));
    p->setEndColor(Color4B(26, 26, 26, 51));
    p->setEndColorVar(Color4B(26, 26, 26, 51));
    return p;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createSun() {
    auto p = create(350);
    if (!p)
        return p;
    p->setAngle(90);
    p->setAngleVar(360);
    p->setSpeed(20);
    p->setSpeedVar(5);
    p->setLife(1);
    p->setLifeVar(0.5f);
    p->setStartSize(30);
    p->setStartSizeVar(10);
    p->setStartColor(Color4B(194, 64, 31, 255));
    p->setEndColor(Color4B(0, 0, 0, 255));
    // Added black contributes no light, so particles fade out although their end alpha stays 255.
    p->setBlendAdditive(true);
    return p;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createFire() {
    auto p = create(250);
    if (!p)
        return p;
    p->setAngle(90);
    p->setAngleVar(10);
    p->setSpeed(60);
    p->setSpeedVar(20);
    // Particles start anywhere in an 80 by 40 box centred on the source.
    p->setPosVar(Vec2(40, 20));
    p->setLife(3);
    p->setLifeVar(0.25f);
    p->setStartSize(54);
    p->setStartSizeVar(10);
    p->setStartColor(Color4B(194, 64, 31, 255));
    p->setEndColor(Color4B(0, 0, 0, 255));
    p->setBlendAdditive(true);
    return p;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createSmoke() {
    auto p = create(200);
    if (!p)
        return p;
    p->setAngle(90);
    p->setAngleVar(5);
    p->setSpeed(25);
    p->setSpeedVar(10);
    p->setPosVar(Vec2(20, 0));
    p->setLife(4);
    p->setLifeVar(1);
    p->setStartSize(60);
    p->setStartSizeVar(10);
    p->setStartColor(Color4B(204, 204, 204, 255));
    p->setStartColorVar(Color4B(5, 5, 5, 0));
    p->setEndColor(Color4B(0, 0, 0, 255));
    return p;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createRain() {
    auto p = create(1000);
    if (!p)
        return p;
    p->setGravity(Vec2(10, -10));
    p->setAngle(-90);
    p->setAngleVar(5);
    p->setSpeed(130);
    p->setSpeedVar(30);
    p->setPosVar(Vec2(300, 0));
    p->setLife(4.5f);
    p->setStartSize(4);
    p->setStartSizeVar(2);
    // Overrides the rate derived from the total: 20 per second over 4.5 seconds keeps about 90
    // alive, far below the cap of 1000.
    p->setEmissionRate(20);
    p->setStartColor(Color4B(179, 204, 255, 255));
    p->setEndColor(Color4B(179, 204, 255, 128));
    return p;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createFlower() {
    auto p = create(250);
    if (!p)
        return p;
    p->setAngle(90);
    p->setAngleVar(360);
    p->setSpeed(80);
    p->setSpeedVar(10);
    p->setLife(4);
    p->setLifeVar(1);
    p->setStartSize(30);
    p->setStartSizeVar(10);
    p->setStartColor(Color4B(128, 128, 128, 255));
    // Colour channels span the full range independently, giving mixed hues. Alpha is clamped at
    // 255, so about half the particles start fully opaque.
    p->setStartColorVar(Color4B(128, 128, 128, 128));
    p->setEndColor(Color4B(0, 0, 0, 255));
    p->setBlendAdditive(true);
    return p;
}

}  // namespace engine
