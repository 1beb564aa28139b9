/*
 * Draws a page turn as a flat effect: one scene lies whole underneath, the other is clipped at a
 * moving vertical edge, and two plain strips at that edge stand for the curled page.
 */
#include "engine/scene/TransitionPageTurn.h"

#include <algorithm>

#include "engine/scene/Renderer.h"

namespace engine {
namespace {

// The turned page shows its back as a pale strip beside the fold.
constexpr Color4B kPageBack{232, 232, 228, 255};
constexpr Color4B kFoldShadow{0, 0, 0, 70};

}  // namespace

std::shared_ptr<TransitionPageTurn> TransitionPageTurn::create(float duration,
                                                               const std::shared_ptr<Scene>& scene,
                                                               bool backwards) {
    auto t = std::make_shared<TransitionPageTurn>();
    if (!t->init() || !t->initWithDuration(duration, scene))
        return nullptr;
    t->backwards_ = backwards;
    return t;
}

void TransitionPageTurn::drawScenes(DrawContext& ctx, const AffineTransform& parentToWorld, float progress) {
    auto* r = dynamic_cast<Renderer*>(&ctx);
    const Size& size = getContentSize();
    const float w = size.width, h = size.height;
    // Forwards the old page shrinks towards the left edge; backwards the new one grows from it.
    const auto& under = backwards_ ? getOutScene() : getInScene();
    const auto& page = backwards_ ? getInScene() : getOutScene();
    // With a width of 1000 and progress 0.25 the edge is at 750 forwards and at 250 backwards.
    const float edge = backwards_ ? w * progress : w * (1.f - progress);
    if (under)
        under->visit(ctx, parentToWorld);
    if (!page || edge <= 0.f)
        return;
    if (!r) {
        if (progress < 0.5f)
            page->visit(ctx, parentToWorld);
        return;
    }
    r->pushClip(parentToWorld, Rect(0, 0, edge, h));
    page->visit(ctx, parentToWorld);
    // The clip must end before the strips are drawn, because the shadow lies to the right of the
    // edge and would be cut away.
    r->popClip();
    // Width 1000 and edge 750 give a strip of 87.5, from 662.5 to 750. At edge 100 the cap holds
    // it to 100, so it does not pass the left side.
    const float back = std::min(edge, (w - edge) * 0.35f);
    if (back > 0.f) {
        r->drawRect(parentToWorld, Rect(edge - back, 0, back, h), kPageBack);
        r->drawRect(parentToWorld, Rect(edge, 0, std::min(back * 0.25f, w - edge), h), kFoldShadow);
    }
}

}  // namespace engine
