// JPEG 2000 files made with OpenJPEG in the tests, in layouts our own encoder never writes:
// tiles, subsampled components, other precisions, the lossy wavelet, an origin away from
// the reference grid's corner.
#pragma once

#include <openjpeg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace jpeg2000_files {

struct layout {
    int width, height;
    int components = 3;
    int precision = 8;
    bool is_signed = false;
    int step = 1;  // each component's but the first, across and down
    int tile_width = 0, tile_height = 0;  // none: the picture is one tile
    bool lossy = false;
    int left = 0, top = 0;  // the picture's origin on the reference grid
    bool codestream = false;  // a bare codestream rather than a JP2 file
    bool flat = false;  // every sample mid-grey: no coefficient to code, a file of a few bytes
};

// The value of component c's sample at (x, y), counted in its own samples.
inline int sample_value(const layout& l, int c, int x, int y) {
    const int top = (1 << l.precision) - 1;
    const int v = l.flat ? 1 << (l.precision - 1) : (x * 7 + y * 13 + c * 50 + (x * y) % 11) & top;
    return l.is_signed ? v - (1 << (l.precision - 1)) : v;
}

inline uint32_t ceil_div(uint32_t a, uint32_t b) { return (a + b - 1) / b; }

// The file's bytes, written through path (empty when OpenJPEG refuses the layout).
inline std::vector<uint8_t> make(const layout& l, const std::string& path) {
    opj_image_cmptparm_t parts[4];
    std::memset(parts, 0, sizeof parts);
    const uint32_t x0 = static_cast<uint32_t>(l.left), y0 = static_cast<uint32_t>(l.top);
    const uint32_t x1 = x0 + static_cast<uint32_t>(l.width), y1 = y0 + static_cast<uint32_t>(l.height);
    for (int c = 0; c < l.components; ++c) {
        opj_image_cmptparm_t& p = parts[c];
        p.dx = p.dy = static_cast<uint32_t>(c == 0 ? 1 : l.step);
        p.x0 = ceil_div(x0, p.dx), p.y0 = ceil_div(y0, p.dy);
        p.w = ceil_div(x1, p.dx) - p.x0, p.h = ceil_div(y1, p.dy) - p.y0;
        p.prec = static_cast<uint32_t>(l.precision);
        p.sgnd = l.is_signed;
    }
    const auto count = static_cast<uint32_t>(l.components);
    opj_image_t* image = opj_image_create(count, parts, count >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
    image->x0 = x0, image->y0 = y0, image->x1 = x1, image->y1 = y1;
    for (int c = 0; c < l.components; ++c) {
        opj_image_comp_t& comp = image->comps[c];
        for (uint32_t y = 0; y < comp.h; ++y)
            for (uint32_t x = 0; x < comp.w; ++x)
                comp.data[y * comp.w + x] = sample_value(l, c, static_cast<int>(x), static_cast<int>(y));
    }
    if (l.components == 2 || l.components == 4) image->comps[l.components - 1].alpha = 1;
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = l.lossy ? 8 : 0;
    parameters.cp_disto_alloc = 1;
    parameters.irreversible = l.lossy;
    parameters.tcp_mct = l.components >= 3 && l.step == 1;
    parameters.numresolution = 3;
    if (l.tile_width > 0) {
        parameters.tile_size_on = OPJ_TRUE;
        parameters.cp_tdx = l.tile_width, parameters.cp_tdy = l.tile_height;
    }
    opj_codec_t* codec = opj_create_compress(l.codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE);
    const bool ok = opj_setup_encoder(codec, &parameters, image) && opj_start_compress(codec, image, stream) &&
                    opj_encode(codec, stream) && opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    if (!ok) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace jpeg2000_files
