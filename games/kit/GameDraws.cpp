/*
 * Sends each draw to an installed replacement function, or to one shared generator when none is
 * installed. Seeding changes only that generator, not the replacement.
 */
#include "games/kit/GameDraws.h"

#include <cstdint>
#include <utility>

#include "engine/base/Random.h"

namespace {

// Engine thread only, as the scenes that draw from it.
engine::Random& source() {
    // Created on first use with seed 0, which holds until seedFromClock reseeds it.
    static engine::Random random(0);
    return random;
}

GameDraws::Draw& replacement() {
    static GameDraws::Draw draw;
    return draw;
}

}  // namespace

int GameDraws::draw(int low, int high) {
    if (replacement())
        return replacement()(low, high);
    return source().nextInt(low, high);
}

void GameDraws::seedFromClock(long seconds) {
    source().seed(engine::Random::seedFromTime(static_cast<uint64_t>(seconds)));
}

void GameDraws::replace(Draw draw) {
    replacement() = std::move(draw);
}
