#include "tools/art/CreatureArt.h"

#include <cmath>

using engine::Color4B;

namespace art {

namespace {

constexpr float kTau = 6.2831853f;
const Color4B kInk(0x2a, 0x1e, 0x22, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kSkin(0xf5, 0xc9, 0xa6, 255);
const Color4B kBeak(0xf5, 0x9b, 0x1e, 255);
const Color4B kGold(0xf6, 0xc2, 0x1e, 255);

// Drawing in fractions of the picture, with the house outline around every part.
class Pen {
  public:
    Pen(Canvas& cv, const Box& b, float turn) : cv_(cv), b_(b), turn(turn) {
        line_ = std::max(1.2f, b.side() * 0.022f);
    }
    float X(float f) const { return b_.x + f * b_.w; }
    float Y(float f) const { return b_.y + f * b_.h; }
    float S(float f) const { return f * b_.side(); }
    // Sways between -1 and 1 through the cycle; `shift` in turns.
    float sway(float shift = 0) const { return std::sin((turn + shift) * kTau); }

    Shape E(float cx, float cy, float rx, float ry) const {
        return Shape::ellipse(X(cx), Y(cy), rx * b_.w, ry * b_.h);
    }
    Shape C(float cx, float cy, float r) const { return Shape::circle(X(cx), Y(cy), S(r)); }
    Shape R(float x, float y, float w, float h, float r) const {
        return Shape::roundRect(X(x), Y(y), w * b_.w, h * b_.h, S(r));
    }
    Shape L(float ax, float ay, float bx, float by, float half) const {
        return Shape::segment(X(ax), Y(ay), X(bx), Y(by), S(half));
    }
    Shape P(std::initializer_list<std::pair<float, float>> pts) const {
        std::vector<std::pair<float, float>> v;
        for (auto [x, y] : pts) v.push_back({X(x), Y(y)});
        return Shape::polygon(v);
    }

    // A part with its dark outline and a top-lit fill.
    void part(const Shape& s, Color4B c) {
        cv_.fill(s.grow(line_ * 0.5f), darken(c, 0.45f));
        cv_.fill(s.grow(-line_ * 0.5f), lighten(c, 0.12f), darken(c, 0.1f), s.y0, s.y1);
    }
    void flat(const Shape& s, Color4B c) { cv_.fill(s, c); }
    // A round eye: white, a pupil looking a little towards `look`, a glint.
    void eye(float x, float y, float r, float look = 0, bool closed = false) {
        if (closed) {
            cv_.fill(L(x - r * 0.8f * b_.side() / b_.w, y, x + r * 0.8f * b_.side() / b_.w, y, r * 0.18f),
                     kInk);
            return;
        }
        cv_.fill(Shape::circle(X(x), Y(y), S(r)).grow(line_ * 0.4f), kInk);
        cv_.fill(Shape::circle(X(x), Y(y), S(r)), kWhite);
        const float px = X(x) + S(r) * 0.3f * look;
        cv_.fill(Shape::circle(px, Y(y) + S(r) * 0.1f, S(r) * 0.55f), kInk);
        cv_.fill(Shape::circle(px + S(r) * 0.2f, Y(y) - S(r) * 0.15f, S(r) * 0.2f), kWhite);
    }
    // A mouth: a smile, opening into an oval as `open` rises to 1.
    void mouth(float cx, float y, float half, float open) {
        if (open > 0.08f) {
            cv_.fill(E(cx, y + half * 0.3f, half * 0.7f, half * 0.6f * open * b_.w / b_.h), kInk);
            cv_.fill(E(cx, y + half * 0.3f + half * 0.3f * open * b_.w / b_.h, half * 0.4f,
                       half * 0.22f * open * b_.w / b_.h),
                     Color4B(0xe0, 0x5a, 0x6a, 255));
            return;
        }
        const float w = 0.018f;
        cv_.fill(L(cx - half, y, cx - half * 0.4f, y + half * 0.35f * b_.w / b_.h, w)
                     .unite(L(cx - half * 0.4f, y + half * 0.35f * b_.w / b_.h, cx + half * 0.4f,
                              y + half * 0.35f * b_.w / b_.h, w))
                     .unite(L(cx + half * 0.4f, y + half * 0.35f * b_.w / b_.h, cx + half, y, w)),
                 kInk);
    }
    void cheeks(float x1, float x2, float y, float r) {
        for (float x : {x1, x2})
            cv_.fill(E(x, y, r, r * 0.6f * b_.w / b_.h), withAlpha(Color4B(0xff, 0x6f, 0x8f, 255), 0.4f));
    }
    Canvas& cv() { return cv_; }

  private:
    Canvas& cv_;
    Box b_;
    float line_;

  public:
    const float turn;
};

// The mole thief: a round brown digger in a bandit's mask, a loot sack over its shoulder, its big
// pink claws scooping in turn.
void mole(Pen& d, Color4B c) {
    const Color4B pink(0xf4, 0x9a, 0xb0, 255);
    const float dig = d.sway();
    d.part(d.E(0.8f, 0.32f, 0.15f, 0.16f), Color4B(0xd9, 0xbf, 0x8c, 255));  // the sack behind
    d.flat(d.L(0.74f, 0.2f, 0.84f, 0.18f, 0.02f), darken(Color4B(0xd9, 0xbf, 0x8c, 255), 0.4f));
    d.part(d.E(0.36f, 0.93f, 0.12f, 0.05f), pink);
    d.part(d.E(0.64f, 0.93f, 0.12f, 0.05f), pink);
    d.part(d.E(0.5f, 0.6f, 0.33f, 0.34f), c);
    d.flat(d.E(0.5f, 0.7f, 0.2f, 0.2f), lighten(c, 0.25f));
    // The mask across the eyes, its ties fluttering behind.
    d.flat(d.P({{0.8f, 0.44f}, {0.96f, 0.38f + 0.03f * dig}, {0.95f, 0.47f + 0.03f * dig}}), kInk);
    d.flat(d.R(0.24f, 0.38f, 0.56f, 0.13f, 0.06f), kInk);
    d.eye(0.39f, 0.445f, 0.045f, 0.3f);
    d.eye(0.61f, 0.445f, 0.045f, 0.3f);
    d.part(d.E(0.5f, 0.57f, 0.085f, 0.06f), pink);
    d.flat(d.E(0.5f, 0.55f, 0.04f, 0.025f), darken(pink, 0.35f));
    d.mouth(0.5f, 0.65f, 0.06f, 0);
    // Two big digging claws, one up while the other is down.
    for (int side : {-1, 1}) {
        const float x = 0.5f + side * 0.33f, y = 0.68f - side * 0.07f * dig;
        d.part(d.E(x, y, 0.1f, 0.11f), pink);
        for (float k : {-0.05f, 0.f, 0.05f})
            d.flat(d.L(x + k, y + 0.06f, x + k * 1.3f, y + 0.14f, 0.014f), Color4B(0xf7, 0xf1, 0xe8, 255));
    }
}

// A penguin waddling: flippers out and in, feet lifting in turn. The lava penguin has a glowing
// belly and a flame for a crest.
void penguin(Pen& d, Color4B c, bool lava) {
    const float step = d.sway();
    const Color4B belly = lava ? Color4B(0xff, 0xc2, 0x6a, 255) : Color4B(0xf7, 0xf9, 0xfc, 255);
    d.part(d.E(0.38f, 0.93f - 0.03f * std::max(0.f, step), 0.11f, 0.045f), kBeak);
    d.part(d.E(0.62f, 0.93f - 0.03f * std::max(0.f, -step), 0.11f, 0.045f), kBeak);
    for (int side : {-1, 1}) {
        const float tip = 0.5f + side * (0.4f + 0.05f * step * side);
        d.part(d.P({{0.5f + side * 0.22f, 0.45f},
                    {tip, 0.72f - 0.05f * step * side},
                    {0.5f + side * 0.24f, 0.7f}}),
               c);
    }
    d.part(d.E(0.5f, 0.56f, 0.27f, 0.38f), c);
    d.flat(d.E(0.5f, 0.64f, 0.18f, 0.28f), belly);
    if (lava) {
        d.part(d.P({{0.42f, 0.2f}, {0.46f, 0.02f}, {0.5f, 0.14f}, {0.56f, 0.0f}, {0.58f, 0.2f}}),
               Color4B(0xff, 0x7a, 0x1a, 255));
        d.flat(d.P({{0.46f, 0.2f}, {0.5f, 0.1f}, {0.54f, 0.2f}}), Color4B(0xff, 0xe0, 0x5a, 255));
    }
    d.flat(d.E(0.5f, 0.34f, 0.17f, 0.12f), lava ? lighten(belly, 0.2f) : kWhite);
    d.eye(0.43f, 0.32f, 0.05f, 0.2f);
    d.eye(0.57f, 0.32f, 0.05f, 0.2f);
    d.part(d.P({{0.44f, 0.4f}, {0.56f, 0.4f}, {0.5f, 0.48f}}), kBeak);
    d.cheeks(0.36f, 0.64f, 0.42f, 0.04f);
}

// Count Smashula: pale, slick black hair in a widow's peak, a high-collared cape and two fangs; his
// mouth opens and shuts as he talks.
void vampire(Pen& d, Color4B c, bool talking) {
    const float open = talking ? std::max(0.f, std::sin(d.turn * kTau / 2)) : 0.f;
    const Color4B face(0xe6, 0xe9, 0xd8, 255);
    d.part(d.P({{0.5f, 0.38f}, {0.02f, 1.f}, {0.98f, 1.f}}), Color4B(0x1f, 0x1a, 0x24, 255));  // the cape
    d.flat(d.P({{0.5f, 0.44f}, {0.14f, 1.f}, {0.86f, 1.f}}), c);                               // its lining
    d.part(d.R(0.34f, 0.5f, 0.32f, 0.5f, 0.04f), Color4B(0x2b, 0x2b, 0x33, 255));              // the suit
    d.flat(d.P({{0.42f, 0.5f}, {0.58f, 0.5f}, {0.5f, 0.68f}}), kWhite);
    d.flat(d.P({{0.46f, 0.52f}, {0.54f, 0.52f}, {0.5f, 0.57f}}), Color4B(0xc0, 0x18, 0x2a, 255));
    d.part(d.C(0.5f, 0.74f, 0.035f), kGold);
    // The high collar behind the head.
    d.part(d.P({{0.5f, 0.46f}, {0.14f, 0.18f}, {0.3f, 0.5f}}), Color4B(0xc0, 0x18, 0x2a, 255));
    d.part(d.P({{0.5f, 0.46f}, {0.86f, 0.18f}, {0.7f, 0.5f}}), Color4B(0xc0, 0x18, 0x2a, 255));
    d.part(d.E(0.5f, 0.3f, 0.2f, 0.19f), face);
    d.part(d.E(0.29f, 0.3f, 0.04f, 0.06f).unite(d.E(0.71f, 0.3f, 0.04f, 0.06f)), face);  // ears
    // Hair: a dark cap with a sharp peak at the brow.
    d.flat(d.E(0.5f, 0.18f, 0.21f, 0.1f)
               .subtract(d.P({{0.34f, 0.29f}, {0.5f, 0.19f}, {0.66f, 0.29f}}))
               .unite(d.P({{0.45f, 0.15f}, {0.55f, 0.15f}, {0.5f, 0.25f}})),
           Color4B(0x18, 0x14, 0x1c, 255));
    d.flat(d.L(0.37f, 0.25f, 0.46f, 0.28f, 0.012f).unite(d.L(0.63f, 0.25f, 0.54f, 0.28f, 0.012f)), kInk);
    d.eye(0.42f, 0.31f, 0.03f, -0.3f);
    d.eye(0.58f, 0.31f, 0.03f, -0.3f);
    d.flat(d.E(0.5f, 0.36f, 0.025f, 0.02f), darken(face, 0.15f));
    d.mouth(0.5f, 0.4f, 0.08f, open);
    const float fy = 0.405f + 0.03f * open;
    d.flat(d.P({{0.44f, fy}, {0.47f, fy}, {0.455f, fy + 0.03f}})
               .unite(d.P({{0.53f, fy}, {0.56f, fy}, {0.545f, fy + 0.03f}})),
           kWhite);
}

// Grammy Bookworm: a long worm standing in an S, grey hair in a bun, round glasses, a book.
void bookworm(Pen& d, Color4B c) {
    const float s = d.sway() * 0.03f;
    d.part(d.C(0.4f - s, 0.86f, 0.2f), c);
    d.part(d.C(0.58f + s, 0.68f, 0.19f), lighten(c, 0.05f));
    d.part(d.C(0.44f - s, 0.5f, 0.18f), c);
    d.part(d.E(0.5f, 0.28f, 0.3f, 0.2f), lighten(c, 0.08f));
    d.part(d.C(0.5f, 0.08f, 0.08f), Color4B(0xc8, 0xc8, 0xd0, 255));
    d.flat(d.E(0.5f, 0.14f, 0.24f, 0.06f), Color4B(0xc8, 0xc8, 0xd0, 255));
    d.eye(0.38f, 0.27f, 0.07f, 0.2f);
    d.eye(0.62f, 0.27f, 0.07f, 0.2f);
    for (float x : {0.38f, 0.62f})
        d.cv().fill(d.C(x, 0.27f, 0.1f).rim(d.S(0.022f)), Color4B(0x8a, 0x5a, 0x2b, 255));
    d.flat(d.L(0.46f, 0.27f, 0.54f, 0.27f, 0.012f), Color4B(0x8a, 0x5a, 0x2b, 255));
    d.mouth(0.5f, 0.37f, 0.07f, 0);
    d.cheeks(0.3f, 0.7f, 0.35f, 0.05f);
    // An open book held up in front.
    const float by = 0.6f + s;
    d.part(d.P({{0.2f, by}, {0.5f, by + 0.04f}, {0.5f, by + 0.22f}, {0.2f, by + 0.18f}}),
           Color4B(0xc0, 0x39, 0x2b, 255));
    d.part(d.P({{0.8f, by}, {0.5f, by + 0.04f}, {0.5f, by + 0.22f}, {0.8f, by + 0.18f}}),
           Color4B(0xc0, 0x39, 0x2b, 255));
    d.flat(d.P({{0.24f, by + 0.02f}, {0.49f, by + 0.055f}, {0.49f, by + 0.19f}, {0.24f, by + 0.155f}}),
           Color4B(0xfd, 0xf6, 0xe3, 255));
    d.flat(d.P({{0.76f, by + 0.02f}, {0.51f, by + 0.055f}, {0.51f, by + 0.19f}, {0.76f, by + 0.155f}}),
           Color4B(0xfd, 0xf6, 0xe3, 255));
}

// The Gobbler: a round turkey in a chef's hat, its tail fanned out behind, the fan swaying.
void gobbler(Pen& d, Color4B c) {
    const float s = d.sway() * 0.04f;
    const Color4B fan[] = {{0xd8, 0x43, 0x2b, 255}, {0xf3, 0x9c, 0x12, 255}, {0xf7, 0xd0, 0x3c, 255}, c};
    for (int i = 0; i < 7; ++i) {
        const float a = -1.3f + i * 0.43f + s;
        d.part(d.E(0.5f + 0.3f * std::sin(a), 0.55f - 0.26f * std::cos(a), 0.09f, 0.14f), fan[i % 4]);
    }
    d.part(d.E(0.35f, 0.95f, 0.08f, 0.03f).unite(d.E(0.65f, 0.95f, 0.08f, 0.03f)), kBeak);
    d.part(d.E(0.5f, 0.68f, 0.27f, 0.26f), Color4B(0x8d, 0x5a, 0x34, 255));
    d.flat(d.E(0.5f, 0.74f, 0.16f, 0.16f), Color4B(0xc6, 0x93, 0x5e, 255));
    d.part(d.E(0.5f, 0.42f, 0.15f, 0.12f), Color4B(0xa8, 0x6f, 0x45, 255));
    d.part(d.R(0.36f, 0.16f, 0.28f, 0.1f, 0.02f), kWhite);  // the chef's hat
    d.part(d.C(0.42f, 0.13f, 0.07f).unite(d.C(0.5f, 0.1f, 0.08f)).unite(d.C(0.58f, 0.13f, 0.07f)), kWhite);
    d.eye(0.44f, 0.4f, 0.04f, 0.2f);
    d.eye(0.56f, 0.4f, 0.04f, 0.2f);
    d.part(d.P({{0.45f, 0.46f}, {0.55f, 0.46f}, {0.5f, 0.52f}}), kBeak);
    d.part(d.E(0.54f, 0.55f, 0.025f, 0.05f), Color4B(0xd8, 0x23, 0x2b, 255));
}

// A person of the village: head, hands and a body in the entry's colour; the hat and what they
// carry tell who they are.
void person(Pen& d, Color4B c, const std::string& who) {
    const float wave = d.sway();
    d.part(d.R(0.32f, 0.86f, 0.14f, 0.12f, 0.03f).unite(d.R(0.54f, 0.86f, 0.14f, 0.12f, 0.03f)),
           Color4B(0x3a, 0x2e, 0x2a, 255));
    d.part(d.R(0.26f, 0.46f, 0.48f, 0.44f, 0.14f), c);
    d.part(d.L(0.28f, 0.52f, 0.14f, 0.68f, 0.05f), c);               // the still arm
    d.part(d.L(0.72f, 0.52f, 0.88f, 0.4f + 0.1f * wave, 0.05f), c);  // the waving one
    d.part(d.C(0.14f, 0.7f, 0.05f), kSkin);
    d.part(d.C(0.88f, 0.38f + 0.1f * wave, 0.05f), kSkin);
    d.part(d.E(0.5f, 0.32f, 0.2f, 0.15f), kSkin);
    d.eye(0.43f, 0.31f, 0.035f);
    d.eye(0.57f, 0.31f, 0.035f);
    d.mouth(0.5f, 0.38f, 0.06f, 0);
    d.cheeks(0.36f, 0.64f, 0.36f, 0.035f);
    if (who == "postmaster") {
        // A postal cap with its badge and a mail bag with a letter peeking out.
        d.part(d.R(0.3f, 0.14f, 0.4f, 0.09f, 0.03f), Color4B(0x1f, 0x4e, 0x8c, 255));
        d.part(d.R(0.28f, 0.21f, 0.46f, 0.035f, 0.015f), Color4B(0x15, 0x33, 0x5e, 255));
        d.part(d.C(0.5f, 0.18f, 0.025f), kGold);
        d.flat(d.L(0.3f, 0.48f, 0.7f, 0.8f, 0.025f), Color4B(0x6d, 0x4c, 0x2f, 255));
        d.part(d.R(0.56f, 0.68f, 0.26f, 0.2f, 0.03f), Color4B(0x8b, 0x5e, 0x3c, 255));
        d.part(d.P({{0.6f, 0.62f}, {0.78f, 0.62f}, {0.78f, 0.7f}, {0.6f, 0.7f}}), kWhite);
        d.flat(d.P({{0.6f, 0.62f}, {0.78f, 0.62f}, {0.69f, 0.67f}}), Color4B(0xd0, 0xd4, 0xda, 255));
    } else {
        // A candy maker: a striped paper hat, an apron, and a lollipop in the waving hand.
        d.part(d.R(0.32f, 0.1f, 0.36f, 0.12f, 0.03f), kWhite);
        for (float x : {0.38f, 0.5f, 0.62f})
            d.flat(d.R(x - 0.02f, 0.11f, 0.04f, 0.1f, 0), Color4B(0xff, 0x5f, 0xa2, 255));
        d.part(d.R(0.36f, 0.56f, 0.28f, 0.3f, 0.04f), kWhite);
        d.flat(d.L(0.88f, 0.38f + 0.1f * wave, 0.88f, 0.2f + 0.1f * wave, 0.012f), kWhite);
        d.part(d.C(0.88f, 0.17f + 0.1f * wave, 0.07f), Color4B(0xff, 0x5f, 0xa2, 255));
        d.cv().fill(d.C(0.88f, 0.17f + 0.1f * wave, 0.04f).rim(d.S(0.012f)), kWhite);
    }
}

// Teddy of the toy store: a brown bear with round ears, a light muzzle and a bow tie.
void teddy(Pen& d, Color4B c) {
    const Color4B fur(0xa8, 0x70, 0x44, 255), light(0xe3, 0xbf, 0x93, 255);
    const float wave = d.sway();
    d.part(d.E(0.36f, 0.9f, 0.12f, 0.08f).unite(d.E(0.64f, 0.9f, 0.12f, 0.08f)), fur);
    d.part(d.E(0.5f, 0.68f, 0.27f, 0.24f), fur);
    d.flat(d.E(0.5f, 0.7f, 0.15f, 0.15f), light);
    d.part(d.E(0.22f, 0.6f, 0.08f, 0.11f), fur);
    d.part(d.E(0.8f, 0.52f - 0.06f * wave, 0.08f, 0.11f), fur);
    d.part(d.C(0.27f, 0.15f, 0.1f).unite(d.C(0.73f, 0.15f, 0.1f)), fur);
    d.flat(d.C(0.27f, 0.15f, 0.05f).unite(d.C(0.73f, 0.15f, 0.05f)), light);
    d.part(d.E(0.5f, 0.32f, 0.27f, 0.2f), fur);
    d.part(d.E(0.5f, 0.39f, 0.11f, 0.07f), light);
    d.flat(d.E(0.5f, 0.36f, 0.04f, 0.025f), kInk);
    d.eye(0.4f, 0.28f, 0.04f);
    d.eye(0.6f, 0.28f, 0.04f);
    d.mouth(0.5f, 0.41f, 0.04f, 0);
    d.part(d.P({{0.5f, 0.5f}, {0.38f, 0.45f}, {0.38f, 0.55f}})
               .unite(d.P({{0.5f, 0.5f}, {0.62f, 0.45f}, {0.62f, 0.55f}})),
           c);
}

// The dinosaur docent: a green dinosaur with back spikes, a tail, little arms and a name badge.
void dino(Pen& d, Color4B c) {
    const float s = d.sway();
    d.part(d.P({{0.3f, 0.7f}, {0.02f, 0.92f - 0.04f * s}, {0.34f, 0.86f}}), c);  // the tail
    for (float y : {0.2f, 0.34f, 0.48f, 0.62f})
        d.part(d.P({{0.62f, y}, {0.8f, y + 0.05f}, {0.66f, y + 0.12f}}), Color4B(0xf3, 0x9c, 0x12, 255));
    d.part(d.R(0.34f, 0.88f, 0.12f, 0.1f, 0.03f).unite(d.R(0.54f, 0.88f, 0.12f, 0.1f, 0.03f)),
           darken(c, 0.1f));
    d.part(d.E(0.48f, 0.66f, 0.2f, 0.26f), c);
    d.flat(d.E(0.45f, 0.7f, 0.11f, 0.18f), lighten(c, 0.35f));
    d.part(d.E(0.44f, 0.26f, 0.26f, 0.16f), c);  // a big head looking ahead
    d.eye(0.38f, 0.22f, 0.05f, -0.3f);
    d.eye(0.54f, 0.2f, 0.05f, -0.3f);
    d.flat(d.C(0.26f, 0.26f, 0.015f).unite(d.C(0.32f, 0.27f, 0.015f)), darken(c, 0.45f));
    d.mouth(0.42f, 0.33f, 0.1f, 0);
    d.part(d.L(0.34f, 0.56f, 0.22f, 0.6f + 0.05f * s, 0.03f), c);
    d.part(d.L(0.6f, 0.56f, 0.7f, 0.62f - 0.05f * s, 0.03f), c);
    d.part(d.R(0.5f, 0.54f, 0.12f, 0.07f, 0.01f), kWhite);  // the docent's badge
    d.flat(d.R(0.52f, 0.565f, 0.08f, 0.012f, 0).unite(d.R(0.52f, 0.585f, 0.06f, 0.012f, 0)),
           Color4B(0x1f, 0x4e, 0x8c, 255));
}

// Professor Owl: a round owl with ear tufts, big ringed eyes and a mortarboard, wings flapping.
void owl(Pen& d, Color4B c) {
    const float flap = d.sway();
    for (int side : {-1, 1})
        d.part(d.E(0.5f + side * 0.3f, 0.6f - 0.04f * flap, 0.1f, 0.22f), darken(c, 0.15f));
    d.part(d.E(0.5f, 0.58f, 0.3f, 0.36f), c);
    d.flat(d.E(0.5f, 0.7f, 0.18f, 0.22f), lighten(c, 0.4f));
    for (float y : {0.62f, 0.7f, 0.78f})
        for (float x : {0.44f, 0.56f}) d.flat(d.E(x, y, 0.03f, 0.012f), darken(c, 0.2f));
    d.part(d.P({{0.24f, 0.3f}, {0.26f, 0.14f}, {0.36f, 0.26f}})
               .unite(d.P({{0.76f, 0.3f}, {0.74f, 0.14f}, {0.64f, 0.26f}})),
           c);
    d.flat(d.C(0.39f, 0.38f, 0.11f).unite(d.C(0.61f, 0.38f, 0.11f)), lighten(c, 0.55f));
    d.eye(0.39f, 0.38f, 0.07f);
    d.eye(0.61f, 0.38f, 0.07f);
    d.part(d.P({{0.46f, 0.45f}, {0.54f, 0.45f}, {0.5f, 0.54f}}), kBeak);
    d.part(d.E(0.4f, 0.95f, 0.07f, 0.03f).unite(d.E(0.6f, 0.95f, 0.07f, 0.03f)), kBeak);
    // The mortarboard and its swinging tassel.
    d.part(d.R(0.36f, 0.15f, 0.28f, 0.08f, 0.01f), Color4B(0x22, 0x22, 0x2a, 255));
    d.part(d.P({{0.2f, 0.14f}, {0.5f, 0.05f}, {0.8f, 0.14f}, {0.5f, 0.22f}}), Color4B(0x22, 0x22, 0x2a, 255));
    d.flat(d.L(0.5f, 0.13f, 0.7f, 0.15f, 0.01f).unite(d.L(0.7f, 0.15f, 0.72f + 0.02f * flap, 0.27f, 0.01f)),
           kGold);
    d.flat(d.C(0.72f + 0.02f * flap, 0.28f, 0.02f), kGold);
}

// The electric crab: a wide crab raising both claws, eyes on stalks, sparks crackling round it.
void crab(Pen& d, Color4B c) {
    const float s = d.sway();
    for (int side : {-1, 1})
        for (float k : {0.f, 0.08f, 0.16f})
            d.part(
                d.L(0.5f + side * 0.2f, 0.66f + k * 0.5f, 0.5f + side * (0.42f - k * 0.3f), 0.8f + k, 0.02f),
                c);
    for (int side : {-1, 1}) {
        const float lift = 0.05f * s * side;
        d.part(d.L(0.5f + side * 0.26f, 0.56f, 0.5f + side * 0.34f, 0.36f - lift, 0.035f), c);
        d.part(d.E(0.5f + side * 0.36f, 0.26f - lift, 0.12f, 0.1f)
                   .subtract(d.P({{0.5f + side * 0.36f, 0.24f - lift},
                                  {0.5f + side * 0.5f, 0.1f - lift},
                                  {0.5f + side * 0.5f, 0.3f - lift}})),
               c);
    }
    d.part(d.E(0.5f, 0.62f, 0.3f, 0.16f), c);
    d.flat(d.E(0.5f, 0.58f, 0.2f, 0.06f), lighten(c, 0.3f));
    d.part(d.L(0.42f, 0.5f, 0.4f, 0.38f, 0.02f).unite(d.L(0.58f, 0.5f, 0.6f, 0.38f, 0.02f)), c);
    d.eye(0.4f, 0.36f, 0.045f);
    d.eye(0.6f, 0.36f, 0.045f);
    d.mouth(0.5f, 0.64f, 0.07f, 0);
    // Sparks: little zigzags that jump about from frame to frame.
    const Color4B volt(0xff, 0xe6, 0x3c, 255);
    for (int i = 0; i < 3; ++i) {
        const float a = i * 2.1f + d.turn * kTau;
        const float x = 0.5f + 0.42f * std::cos(a), y = 0.55f + 0.38f * std::sin(a);
        d.part(d.L(x - 0.03f, y - 0.06f, x + 0.02f, y - 0.01f, 0.012f)
                   .unite(d.L(x + 0.02f, y - 0.01f, x - 0.02f, y + 0.01f, 0.012f))
                   .unite(d.L(x - 0.02f, y + 0.01f, x + 0.03f, y + 0.06f, 0.012f)),
               volt);
    }
}

// Catbeard: a pirate cat with a bushy beard, an eye patch and a pirate's hat, waving a paw.
void catbeard(Pen& d, Color4B c) {
    const float wave = d.sway();
    const Color4B fur(0xf0, 0x9a, 0x3e, 255), beard(0x8a, 0x4b, 0x22, 255);
    d.part(d.P({{0.72f, 0.85f}, {0.92f, 0.6f - 0.05f * wave}, {0.96f, 0.64f - 0.05f * wave}, {0.78f, 0.9f}}),
           fur);
    d.part(d.R(0.28f, 0.5f, 0.44f, 0.44f, 0.14f), c);
    d.part(d.E(0.82f, 0.48f - 0.08f * wave, 0.07f, 0.06f), fur);
    d.part(d.P({{0.22f, 0.3f}, {0.26f, 0.1f}, {0.42f, 0.2f}})
               .unite(d.P({{0.78f, 0.3f}, {0.74f, 0.1f}, {0.58f, 0.2f}})),
           fur);
    d.part(d.E(0.5f, 0.34f, 0.27f, 0.18f), fur);
    d.part(d.E(0.5f, 0.5f, 0.18f, 0.11f).unite(d.P({{0.36f, 0.5f}, {0.64f, 0.5f}, {0.5f, 0.66f}})), beard);
    d.eye(0.6f, 0.31f, 0.045f);
    d.flat(d.C(0.4f, 0.31f, 0.05f).unite(d.L(0.26f, 0.22f, 0.72f, 0.4f, 0.01f)), kInk);  // the patch
    d.part(d.P({{0.47f, 0.39f}, {0.53f, 0.39f}, {0.5f, 0.42f}}), Color4B(0xff, 0x7a, 0x9a, 255));
    for (int side : {-1, 1})
        for (float k : {-0.02f, 0.02f})
            d.flat(d.L(0.5f + side * 0.12f, 0.41f + k, 0.5f + side * 0.32f, 0.4f + 2 * k, 0.006f), kInk);
    d.part(d.P({{0.16f, 0.2f}, {0.5f, 0.02f}, {0.84f, 0.2f}, {0.5f, 0.16f}}), Color4B(0x22, 0x22, 0x2a, 255));
    d.flat(d.C(0.5f, 0.1f, 0.03f), kWhite);
}

}  // namespace

bool CreatureArt::knows(const std::string& shape) {
    static const char* names[] = {"mole",     "penguin", "lava-penguin", "vampire",    "vampire-talk",
                                  "bookworm", "gobbler", "postmaster",   "candymaker", "teddy",
                                  "dino",     "owl",     "crab",         "catbeard"};
    for (const char* n : names)
        if (shape == n)
            return true;
    return false;
}

void CreatureArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    Pen d(p.canvas(), p.bounds(), e.turn);
    const Color4B c = p.base();
    const std::string& s = e.shape;
    if (s == "mole")
        mole(d, c);
    else if (s == "penguin" || s == "lava-penguin")
        penguin(d, c, s == "lava-penguin");
    else if (s == "vampire" || s == "vampire-talk")
        vampire(d, c, s == "vampire-talk");
    else if (s == "bookworm")
        bookworm(d, c);
    else if (s == "gobbler")
        gobbler(d, c);
    else if (s == "postmaster" || s == "candymaker")
        person(d, c, s);
    else if (s == "teddy")
        teddy(d, c);
    else if (s == "dino")
        dino(d, c);
    else if (s == "owl")
        owl(d, c);
    else if (s == "crab")
        crab(d, c);
    else
        catbeard(d, c);
}

}  // namespace art
