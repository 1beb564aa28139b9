#pragma once
#include <string>

namespace testkit {

// The checkout's source folder and the build folder the tests run from. Kept out of the test files'
// own compile lines so their objects are the same in every checkout.
const std::string& sourceDir();
const std::string& binaryDir();

}  // namespace testkit
