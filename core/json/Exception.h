#pragma once
#include <stdexcept>
#include <string>

namespace json {

// Every failure of the document model and the reader is one of these; callers catch this one class.
class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace json
