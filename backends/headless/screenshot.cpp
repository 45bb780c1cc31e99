#include "backends/headless/driver.h"

namespace headless {

// Filled in once the software renderer lands.
bool Driver::Screenshot(const std::string& file, std::string& error) {
    error = "screenshots are not available in this build (" + file + ")";
    return false;
}

}  // namespace headless
