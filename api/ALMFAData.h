#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/ALMFAType.h"
#include "api/GenericData.h"

namespace engine {
class Image;
}

// One challenge the bank asks during an account link; the answer goes back under its guid.
//
// Pictures: the record owns its decoded pictures through shared references, so they live as long as the
// record does (and as long as a sprite built from them keeps its own reference). A picture that does not
// decode is null: the record simply has no picture.
class ALMFAData : public GenericData {
  public:
    using OptionRow = std::map<std::string, std::string>;  // exactly "label", "value" and "category"
    using ImageRef = std::shared_ptr<engine::Image>;
    using ImageOptions = std::map<std::string, ImageRef>;  // label -> picture (null when it did not decode)

    ALMFAData() = default;
    explicit ALMFAData(const json::Object& challenge);
    // Challenges built in code: TEXT, IMAGE_DATA, OPTIONS and IMAGE_OPTIONS (no type word).
    ALMFAData(std::string fieldName, std::string guid, std::string label);
    ALMFAData(std::string fieldName, std::string guid, std::string label, ImageRef picture);
    ALMFAData(std::string fieldName, std::string guid, std::string label, std::vector<OptionRow> options);
    ALMFAData(std::string fieldName, std::string guid, std::string label, ImageOptions imageOptions);

    // Fills the record from one challenge object: false when it has no "type", the type word is unknown
    // (nothing else is read), or the member the type needs is missing. Throws json::Exception "Bad cast"
    // for a "type" that is not text, "options"/"image_options" that are not arrays of objects, or an
    // "image_data" that is not text.
    using GenericData::handleLoadResponse;
    bool handleLoadResponse(const json::Object& challenge);

    virtual void buildImageOptions(const json::Array& options);
    virtual void buildOptions(const json::Array& options);

    // Exact, case-sensitive: "TEXT", "IMAGE_DATA", "IMAGE_OPTIONS", "OPTIONS", "TOKEN"; else AL_MFA_NONE.
    static ALMFAType convertStringToType(const std::string& word);
    static std::string convertTypeToString(ALMFAType type);
    std::string getTypeDesc() const;

    ALMFAType getType() const { return type_; }
    const std::string& getTypeWord() const { return typeWord_; }
    const std::string& getImageData() const { return imageData_; }
    const ImageRef& getImage() const { return image_; }
    const std::vector<OptionRow>& getOptions() const { return options_; }
    const ImageOptions& getImageOptions() const { return imageOptions_; }

    std::string field_name;
    std::string guid;
    std::string label;

  private:
    ALMFAType type_ = AL_MFA_NONE;
    std::string typeWord_;   // "type" exactly as received
    std::string imageData_;  // "image_data" as base64 text
    ImageRef image_;
    std::vector<OptionRow> options_;
    ImageOptions imageOptions_;
};
