#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTestObject.h"
#include "engine/scene/Node.h"

// The start-up check that the date forms and the forward day count give the known answers.
class DateManagerTest : public engine::Node {
  public:
    using TestSets = std::map<std::string, std::vector<DateTestObject>>;

    static std::shared_ptr<DateManagerTest> create();
    bool init() override;

    // The conversion tests, then (only when they pass) the forward day counts.
    bool runAllTests();
    bool runDateConversionTests();
    bool runForwardDateCountTests();

    TestSets& testSets() { return tests_; }

  private:
    TestSets tests_;
};
