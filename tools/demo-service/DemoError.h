#pragma once
// A refusal the demo service answers with its error envelope:
// {"status":"error","message":<message>,"code":<code>} (code left out when empty).
#include <stdexcept>
#include <string>

#include "tools/demo-service/DemoRefusals.h"

namespace demo {

class DemoError : public std::runtime_error {
  public:
    DemoError(Refusal refusal, const std::string& message, int httpStatus = 200)
        : std::runtime_error(message), refusal_(refusal), httpStatus_(httpStatus) {}
    // A failure to start, never sent as an answer.
    explicit DemoError(const std::string& message) : DemoError(Refusal::None, message) {}
    Refusal refusal() const { return refusal_; }
    std::string code() const { return DemoRefusals::code(refusal_); }
    int httpStatus() const { return httpStatus_; }

  private:
    Refusal refusal_;
    int httpStatus_;
};

}  // namespace demo
