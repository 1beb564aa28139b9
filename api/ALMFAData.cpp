#include "api/ALMFAData.h"

#include "engine/platform/Image.h"

namespace {

constexpr const char* kTypeWords[] = {"TEXT", "IMAGE_DATA", "IMAGE_OPTIONS", "OPTIONS", "TOKEN"};
constexpr const char* kTypeDescriptions[] = {"Question & Answer", "Image Q&A",    "Find the right Image",
                                             "Get a Code",        "Input a Code", "No Description Found"};

// A member read through the writable text access, "" when absent or not text.
std::string optionText(const json::Object& option, const char* key) {
    return GenericData::textOf(option, key);
}

}  // namespace

ALMFAData::ALMFAData(const json::Object& challenge) {
    handleLoadResponse(challenge);
}

ALMFAData::ALMFAData(std::string fieldName, std::string guidText, std::string labelText)
    : field_name(std::move(fieldName)),
      guid(std::move(guidText)),
      label(std::move(labelText)),
      type_(AL_MFA_TEXT) {}

ALMFAData::ALMFAData(std::string fieldName, std::string guidText, std::string labelText, ImageRef picture)
    : ALMFAData(std::move(fieldName), std::move(guidText), std::move(labelText)) {
    type_ = AL_MFA_IMAGE_DATA;
    image_ = std::move(picture);
}

ALMFAData::ALMFAData(std::string fieldName, std::string guidText, std::string labelText,
                     std::vector<OptionRow> options)
    : ALMFAData(std::move(fieldName), std::move(guidText), std::move(labelText)) {
    type_ = AL_MFA_OPTIONS;
    options_ = std::move(options);
}

ALMFAData::ALMFAData(std::string fieldName, std::string guidText, std::string labelText,
                     ImageOptions imageOptions)
    : ALMFAData(std::move(fieldName), std::move(guidText), std::move(labelText)) {
    type_ = AL_MFA_IMAGE_OPTIONS;
    imageOptions_ = std::move(imageOptions);
}

bool ALMFAData::handleLoadResponse(const json::Object& challenge) {
    auto typeIt = challenge.Find("type");
    if (typeIt == challenge.end())
        return false;
    typeWord_ = typeIt->element.CastTo<json::String>().Value();
    type_ = convertStringToType(typeWord_);
    if (type_ == AL_MFA_NONE)
        return false;

    walkKeysSkippingMistyped(challenge, {{"field_name", field_name}, {"guid", guid}, {"label", label}});

    switch (type_) {
        case AL_MFA_OPTIONS: {
            auto it = challenge.Find("options");
            if (it == challenge.end())
                return false;
            buildOptions(it->element.CastTo<json::Array>());
            break;
        }
        case AL_MFA_IMAGE_OPTIONS: {
            auto it = challenge.Find("image_options");
            if (it == challenge.end())
                return false;
            buildImageOptions(it->element.CastTo<json::Array>());
            break;
        }
        case AL_MFA_IMAGE_DATA: {
            auto it = challenge.Find("image_data");
            if (it == challenge.end())
                return false;
            imageData_ = it->element.CastTo<json::String>().Value();
            // The whole text goes to the decoder: a data-address prefix is not stripped.
            image_ = getImageFromBase64(imageData_);
            break;
        }
        default:
            break;
    }
    return true;
}

void ALMFAData::buildOptions(const json::Array& options) {
    for (const json::UnknownElement& element : options) {
        const json::Object& option = element.CastTo<json::Object>();
        options_.push_back({{"label", optionText(option, "label")},
                            {"value", optionText(option, "value")},
                            {"category", optionText(option, "category")}});
    }
}

void ALMFAData::buildImageOptions(const json::Array& options) {
    for (const json::UnknownElement& element : options) {
        const json::Object& option = element.CastTo<json::Object>();
        // A later option with the same label replaces the earlier picture.
        imageOptions_[optionText(option, "label")] = getImageFromBase64(optionText(option, "data_uri"));
    }
}

ALMFAType ALMFAData::convertStringToType(const std::string& word) {
    for (int i = 0; i < 5; ++i) {
        if (word == kTypeWords[i])
            return static_cast<ALMFAType>(i);
    }
    return AL_MFA_NONE;
}

std::string ALMFAData::convertTypeToString(ALMFAType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 5 ? kTypeWords[i] : "NONE";
}

std::string ALMFAData::getTypeDesc() const {
    const int i = static_cast<int>(type_);
    return kTypeDescriptions[i >= 0 && i < 5 ? i : 5];
}
