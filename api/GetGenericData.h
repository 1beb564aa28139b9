#pragma once
#include <map>
#include <string>
#include <vector>

#include "api/GenericData.h"

// A load request for every action whose body is the load head and a few plain keys and whose answer
// is one array of objects: each object becomes a row mapping member names to the member's value written
// as JSON text (a text keeps its quotes, a number reads 12.5, a list its indented JSON).
// It looks only at "status": no debug hook, no last error, no retry, no connection-lost change.
class GetGenericData : public GenericData {
  public:
    GetGenericData(std::string action, std::map<std::string, std::string> parameters, std::string resultKey);

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override { return RequestPolicy::statusOnly(); }

    const std::vector<std::map<std::string, std::string>>& getRows() const { return rows; }

    std::string action;
    std::map<std::string, std::string> parameters;
    std::string resultKey;
    // Appended to by every successful answer, in answer order.
    std::vector<std::map<std::string, std::string>> rows;
};
