#pragma once
#include <memory>
#include <string>

namespace engine {
class Image;
}

// One picture question: the challenge's guid and wording, its picture (owned by the challenge record)
// and what the parent typed.
struct ALMFAImageDataInfo {
    std::string guid;
    std::string label;
    std::shared_ptr<engine::Image> image;
    std::string answer;
};
