/*
 * Reads a PNG with libpng without converting its pixels, so tests see the stored depth, colour
 * type and palette. The outer function owns the file and the inner one owns libpng's structures;
 * each failure gives a default StoredPng with read false.
 */
#include "tests/support/test_png.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

namespace {

// libpng leaves by longjmp on a bad file, so the file is opened and closed by the caller.
StoredPng read_open_png(FILE* f) {
    StoredPng out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in the calls below jumps back to this test; the structures are freed and a
    // fresh result is returned, so no half-filled one gets out.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return StoredPng{};
    }
    png_init_io(png, f);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.bit_depth = png_get_bit_depth(png, info);
    out.colour_type = png_get_color_type(png, info);
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries)) {
        out.palette_entries = entries;
        for (int i = 0; i < entries; ++i)
            out.palette.insert(out.palette.end(), {palette[i].red, palette[i].green, palette[i].blue});
    }
    // Other formats keep pixels empty, so at() may be used only for these.
    if (out.colour_type == PNG_COLOR_TYPE_PALETTE && out.bit_depth == 8) {
        png_bytepp rows = png_get_rows(png, info);
        for (int y = 0; y < out.height; ++y) out.pixels.insert(out.pixels.end(), rows[y], rows[y] + out.width);
    }
    out.read = true;
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

}  // namespace

StoredPng read_stored_png(const std::string& path) {
    std::error_code error;
    // Keeps fopen off a FIFO, which would wait for a writer.
    if (!std::filesystem::is_regular_file(path, error)) return StoredPng{};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return StoredPng{};
    StoredPng out = read_open_png(f);
    std::fclose(f);
    return out;
}
