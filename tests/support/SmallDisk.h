#pragma once
#include <string>

#include "support/TempFolder.h"

namespace testkit {

// A tiny file system of its own (a tmpfs mounted on a fresh folder) that a test can fill to the last
// byte, to see what the code does on a full disk. Mounting needs root; where it is refused, available()
// is false and why() says so, for the test to skip.
//
//   testkit::SmallDisk disk;
//   if (!disk.available()) GTEST_SKIP() << disk.why();
//   ... write files under disk.path() ...
//   disk.fill();     // no byte left
//   disk.unfill();   // room again
class SmallDisk {
  public:
    explicit SmallDisk(size_t bytes = 1 << 20);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return mounted_; }
    const std::string& why() const { return why_; }
    // The mounted folder, with a trailing '/'.
    const std::string& path() const { return path_; }
    // Takes every free byte with one filler file; false when the disk still took a byte after it.
    bool fill();
    // Removes the filler.
    void unfill();

  private:
    TempFolder folder_;
    std::string path_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace testkit
