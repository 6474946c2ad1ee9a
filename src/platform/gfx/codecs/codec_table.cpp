/*
 * Gives the table that ties each image_format to its display name, its decoder factory and its
 * encoder, so callers find a format's codecs by looking them up here.
 */
#include "platform/gfx/codec_table.h"

#include "platform/gfx/codecs/codec_set.h"

namespace gfx {

// The table is static constexpr, so the returned span stays valid for the program's life, and
// every call sees the same fourteen entries.
std::span<const codec_entry> every_codec() {
    // ORDER: none; looked up by format.
    static constexpr codec_entry table[] = {
        {image_format::png, "PNG", codecs::make_png_row_decoder, codecs::encode_png},
        {image_format::jpeg, "JPEG", codecs::make_jpeg_row_decoder, codecs::encode_jpeg},
        {image_format::bmp, "BMP", codecs::make_bmp_row_decoder, codecs::encode_bmp},
        {image_format::gif, "GIF", codecs::make_gif_row_decoder, codecs::encode_gif},
        {image_format::tiff, "TIFF", codecs::make_tiff_row_decoder, codecs::encode_tiff},
        {image_format::tga, "TGA", codecs::make_tga_row_decoder, codecs::encode_tga},
        {image_format::ico, "ICO", codecs::make_ico_row_decoder, codecs::encode_ico},
        {image_format::pcx, "PCX", codecs::make_pcx_row_decoder, codecs::encode_pcx},
        {image_format::wbmp, "WBMP", codecs::make_wbmp_row_decoder, codecs::encode_wbmp},
        {image_format::pnm, "PNM", codecs::make_pnm_row_decoder, codecs::encode_pnm},
        {image_format::ras, "RAS", codecs::make_ras_row_decoder, codecs::encode_ras},
        {image_format::pgx, "PGX", codecs::make_pgx_row_decoder, codecs::encode_pgx},
        {image_format::jp2, "JP2", codecs::make_jp2_row_decoder, codecs::encode_jp2},
        {image_format::jpc, "JPC", codecs::make_jpc_row_decoder, codecs::encode_jpc},
    };
    // The array converts to a span of its full length; a new format needs a row here, and its
    // make_ and encode_ functions declared in codec_set.h.
    return table;
}

}  // namespace gfx
