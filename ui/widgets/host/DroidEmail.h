#pragma once

// The app's way to the host's e-mail composer and photo collection (engine::HostBridge). Without an
// installed bridge both return quietly: no caller depends on a result.
class DroidEmail {
  public:
    DroidEmail() = delete;

    // A null text is passed as an empty one.
    static void openURLEmail(const char* recipient, const char* subject, const char* body);
    // Stores the picture written at fullPath in the photos under fileName.
    static void saveImageNamed(const char* fullPath, const char* fileName);
};
