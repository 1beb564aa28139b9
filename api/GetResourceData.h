#pragma once
#include <memory>
#include <vector>

#include "api/CWResourceData.h"
#include "api/GenericData.h"

// Loads the owner's resources for parents ("getownerresource").
class GetResourceData : public GenericData {
  public:
    GetResourceData() = default;

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override;

    std::vector<std::shared_ptr<CWResourceData>>
        resources;  // answer order; records without an id are dropped
};
