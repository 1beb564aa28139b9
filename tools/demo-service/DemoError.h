#pragma once
// A refusal the demo service answers with its error envelope:
// {"status":"error","message":<message>,"code":<code>} (code left out when empty).
#include <stdexcept>
#include <string>

namespace demo {

class DemoError : public std::runtime_error {
  public:
    explicit DemoError(const std::string& message, std::string code = "", int httpStatus = 200)
        : std::runtime_error(message), code_(std::move(code)), httpStatus_(httpStatus) {}
    const std::string& code() const { return code_; }
    int httpStatus() const { return httpStatus_; }

  private:
    std::string code_;
    int httpStatus_;
};

}  // namespace demo
