/*
 * Writes a paletted surface as an indexed PNG through libpng's simplified API. The picture goes to
 * a temporary file beside the target and takes the target's name only once it is complete, so a
 * failed write leaves no partial picture there. Built without PNG support, the function fails with
 * a reason.
 */
#include "editor/ui/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if VORLEX_HAVE_PNG
#include <png.h>
#endif

bool write_png_file(const Surface& s, const std::string& path, std::string& error) {
#if VORLEX_HAVE_PNG
    if (s.width() == 0) {
        error = "nothing to write: the surface is empty";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(s.width());
    image.height = static_cast<png_uint_32>(s.height());
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 256;
    uint8_t colours[256 * 3];
    for (int i = 0; i < 256; ++i) {
        colours[3 * i] = s.palette()[static_cast<size_t>(i)].red;
        colours[3 * i + 1] = s.palette()[static_cast<size_t>(i)].green;
        colours[3 * i + 2] = s.palette()[static_cast<size_t>(i)].blue;
    }
    const std::string temporary = path + ".tmp";
    // Pixels are one-byte palette indices in packed rows, so the stride equals the width.
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, s.pixels().data(), s.width(), colours)) {
        error = std::string("cannot write ") + path + ": " + image.message;
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // errno is read before std::remove, which may overwrite it.
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
#else
    (void)s;
    error = "cannot write " + path + ": built without PNG support";
    return false;
#endif
}
