#pragma once
#include <string>

#include "api/GenericData.h"

// One resource the owner offers parents, shown as a card. Its picture arrives as base64 text and is
// written to the writable folder under the resource's id.
class CWResourceData : public GenericData {
  public:
    CWResourceData() = default;
    explicit CWResourceData(const json::Object& resource);

    using GenericData::handleLoadResponse;
    virtual bool handleLoadResponse(const json::Object& resource);

    // An id names a file only when it is made of letters, digits, "-" and "_".
    static bool isSafeFileId(const std::string& id);

    std::string id;
    std::string title;
    std::string description;
    std::string url2;
    std::string url1;
    std::string email;
    std::string image;      // base64 text as received
    std::string imagePath;  // set only once the picture was decoded and saved

  private:
    void writePicture();
};
