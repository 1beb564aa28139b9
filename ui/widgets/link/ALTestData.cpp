#include "ui/widgets/link/ALTestData.h"

#include <string>

#include "api/ALMFAData.h"
#include "engine/platform/Files.h"
#include "engine/platform/Image.h"

namespace {
const char* const kPictures[4] = {"SMBG.png", "SMBG.png", "SMBG.png", "SMBG.png"};

std::shared_ptr<engine::Image> picture(int i) {
    const auto bytes = engine::Files::shared()->readBytes(kPictures[i % 4]);
    auto image = std::make_shared<engine::Image>();
    if (bytes.empty() ||
        !image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        return nullptr;
    return image;
}
}  // namespace

std::vector<std::shared_ptr<ALMFAData>> ALTestData::getQuestions(int count) {
    std::vector<std::shared_ptr<ALMFAData>> out;
    for (int i = 0; i < count; ++i)
        out.push_back(std::make_shared<ALMFAData>("Answer", std::to_string(12345 + i), "What the what?"));
    return out;
}

std::vector<std::shared_ptr<ALMFAData>> ALTestData::getImageData(int count) {
    std::vector<std::shared_ptr<ALMFAData>> out;
    for (int i = 0; i < count; ++i)
        out.push_back(
            std::make_shared<ALMFAData>("Whichun?", "12345", "What is shown in this picture?", picture(i)));
    return out;
}

std::shared_ptr<ALMFAData> ALTestData::getImageChoice(int count) {
    ALMFAData::ImageOptions options;
    for (int i = 0; i < count; ++i) options[std::to_string(i)] = picture(i);
    return std::make_shared<ALMFAData>("Whichun", "12345", "Whichun a these is the one, yeh?",
                                       std::move(options));
}

std::shared_ptr<ALMFAData> ALTestData::getChoice() {
    std::vector<ALMFAData::OptionRow> rows = {
        {{"label", "XXX-XXX-5555"}, {"value", "0"}, {"category", ""}},
        {{"label", "XXX-XXX-4444"}, {"value", "1"}, {"category", ""}},
        {{"label", "p*****t@example.com"}, {"value", "2"}, {"category", ""}},
    };
    return std::make_shared<ALMFAData>("Whichun?", "12345", "Select an option to receive a code from your FI",
                                       std::move(rows));
}
