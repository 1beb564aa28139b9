#pragma once
// Scripted whole-number draws for the life of the object: engine::Random::nextInt and
// SceneManager::getRandomIntInRange hand out these values in order. A scripted value outside the
// asked range, or a draw after the script ran out, fails the running test with a message naming it.
//
//   testkit::ScriptedDraws draws({3, 0, 12});
//   ... code under test draws three times ...
//   EXPECT_EQ(draws.remaining(), 0u);
#include <cstddef>
#include <vector>

namespace testkit {

class ScriptedDraws {
  public:
    explicit ScriptedDraws(std::vector<int> draws = {});
    ~ScriptedDraws();
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    // Replaces what is left of the script.
    void set(std::vector<int> draws);
    size_t remaining() const;
};

}  // namespace testkit
