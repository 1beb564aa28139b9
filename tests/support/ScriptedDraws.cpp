/*
 * Feeds a test's numbers to the one script engine::Random holds, from construction to destruction,
 * so two objects alive at once would share it.
 */
#include "support/ScriptedDraws.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"

namespace testkit {

ScriptedDraws::ScriptedDraws(std::vector<int> draws) {
    // ADD_FAILURE marks the test failed but lets it run on.
    engine::Random::setScriptFailureHandler(
        [](const std::string& message) { ADD_FAILURE() << "scripted random draws: " << message; });
    engine::Random::setScript(std::move(draws));
}

ScriptedDraws::~ScriptedDraws() {
    engine::Random::clearScript();
    engine::Random::setScriptFailureHandler({});
}

void ScriptedDraws::set(std::vector<int> draws) {
    engine::Random::setScript(std::move(draws));
}

size_t ScriptedDraws::remaining() const {
    return engine::Random::scriptRemaining();
}

}  // namespace testkit
