#pragma once
#include <memory>
#include <string>

#include "api/GenericData.h"
#include "api/TipData.h"

// Loads the day's money tip ("getdailytip"); its body does not go to the debug hook.
class GetDailyTip : public GenericData {
  public:
    std::string toLoadString() override { return loadHead("getdailytip"); }
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override { return RequestPolicy::standard().noBodyHook(); }

    // Set by a successful load.
    std::shared_ptr<TipData> tip;
};
