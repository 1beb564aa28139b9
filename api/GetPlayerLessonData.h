#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/GenericData.h"
#include "api/PlayerLessonData.h"

// Loads one player's lesson progress ("getplayerlessons").
class GetPlayerLessonData : public GenericData {
  public:
    explicit GetPlayerLessonData(std::string playerId);

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override;

    std::string playerId;
    std::vector<std::shared_ptr<PlayerLessonData>> results;  // answer order
};
