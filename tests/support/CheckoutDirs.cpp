/*
 * Returns the folders fixed at build time, each string built on first call.
 */
#include "CheckoutDirs.h"

namespace testkit {

const std::string& sourceDir() {
    static const std::string dir = COINWICK_SOURCE_DIR;
    return dir;
}

const std::string& binaryDir() {
    static const std::string dir = COINWICK_BINARY_DIR;
    return dir;
}

}  // namespace testkit
