#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace testkit {

// Captures every log line (after redaction) while alive, and restores the default sink after.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    std::string joined() const;  // every line, each followed by '\n'
    bool contains(const std::string& needle) const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace testkit
