// libFuzzer target over the image decoders. The first byte is the format hint (the kit's
// format number), the rest the file; a picture that decodes is encoded again as PNG.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/image_codec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Small pictures are enough to reach every path, and keep each run fast.
    setenv("LUMIVANE_MAX_IMAGE_PIXELS", "4000000", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    auto hint = static_cast<gfx::image_format>(data[0] % 16);
    gfx::raster image;
    std::string error;
    if (gfx::decode_image(data + 1, size - 1, hint, image, error)) {
        std::vector<uint8_t> png;
        gfx::encode_image(image, gfx::image_format::png, png, error);
    }
    return 0;
}
