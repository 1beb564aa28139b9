#pragma once
// The demo service's pictures: PNGs the art kit draws at build time from assets/demo-art.json into a
// folder of the build tree, read from there by plain file name.
#include <string>

namespace demo {

class DemoPictures {
  public:
    explicit DemoPictures(std::string folder) : folder_(std::move(folder)) {}

    // The PNG named ("avatar-1.png"); empty when the name is not a plain PNG file name of the folder.
    std::string png(const std::string& name) const;
    static bool isPlainName(const std::string& name);
    static std::string base64(const std::string& bytes);

  private:
    std::string folder_;
};

}  // namespace demo
