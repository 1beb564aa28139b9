#pragma once
#include <string>

namespace testkit {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it when the object goes away.
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "coinwick");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path with a trailing '/'.
    const std::string& path() const { return path_; }
    // path() + name; creates the sub-folder when asked.
    std::string sub(const std::string& name, bool create = false) const;
    // Writes a file below the folder (creating parent folders) and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const;

    static void removeTree(const std::string& path);

  private:
    std::string path_;
};

}  // namespace testkit
