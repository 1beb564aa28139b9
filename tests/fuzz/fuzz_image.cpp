// Decoding untrusted picture bytes (downloads, pictures inline in answers) must fail cleanly.
#include <cstddef>
#include <cstdint>
#include <string>

#include <SDL.h>

#include "engine/platform/Image.h"

// SDL keeps one error buffer per thread and grows it for longer messages; make it large before the
// runs so the leak check does not count it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetError("%s", std::string(4096, 'x').c_str());
    SDL_ClearError();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image img;
    if (img.initWithImageData(data, size)) {
        // A decoded picture is whole: every pixel is readable.
        volatile uint8_t sink = img.getData()[img.getDataLen() - 1];
        (void)sink;
    }
    return 0;
}
