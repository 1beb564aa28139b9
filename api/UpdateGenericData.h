#pragma once
#include <map>
#include <string>

#include "api/GenericData.h"

// A save request for actions with a plain body whose answer gives at most one text (under the result
// key, which may be empty). Like GetGenericData it looks only at "status".
class UpdateGenericData : public GenericData {
  public:
    UpdateGenericData(std::string action, std::map<std::string, std::string> parameters,
                      std::string resultKey);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;
    RequestPolicy policy() const override { return RequestPolicy::statusOnly(); }

    const std::string& getResult() const { return result; }

    std::string action;
    std::map<std::string, std::string> parameters;
    std::string resultKey;
    std::string result;
};
