#include "editor/ui/gfx/png_file.h"

#include <cstring>

#include "core/atomic_writer.h"

#if VORLEX_HAVE_PNG
#include <png.h>
#endif

namespace vorlex::ui {

using namespace core;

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
    // Encoded in memory first, then written like every other file: whole or
    // not at all. The buffer has room for the largest file the picture can
    // give, so it is encoded once rather than once to measure and once to write.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, s.pixels().data(), s.width(), colours)) {
        error = std::string("cannot write ") + path + ": " + image.message;
        return false;
    }
    bytes.resize(size);
    const WriteResult written = write_file_atomically(path, bytes);
    if (!written.ok) error = written.reason;
    return written.ok;
#else
    (void)s;
    error = "cannot write " + path + ": built without PNG support";
    return false;
#endif
}

}  // namespace vorlex::ui
