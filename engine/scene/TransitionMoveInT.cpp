/*
 * Slides the new scene in over the old one, which stays still and is drawn first so that the new
 * one covers it.
 */
#include "engine/scene/TransitionMoveInT.h"

namespace engine {

std::shared_ptr<TransitionMoveInT> TransitionMoveInT::create(float duration,
                                                             const std::shared_ptr<Scene>& scene) {
    auto t = std::make_shared<TransitionMoveInT>();
    if (!t->init() || !t->initWithDuration(duration, scene))
        return nullptr;
    return t;
}

void TransitionMoveInT::drawScenes(DrawContext& ctx, const AffineTransform& parentToWorld, float progress) {
    if (getOutScene())
        getOutScene()->visit(ctx, parentToWorld);
    // At height 640 and progress 0.25 the offset is 480; at progress 1 it is 0, so the new scene
    // ends in place.
    const float offset = getContentSize().height * (1.f - progress);
    if (getInScene())
        getInScene()->visit(ctx, parentToWorld * AffineTransform::translation(0.f, offset));
}

}  // namespace engine
