// The packs of the real scenario files, decoded and encoded afresh: for each
// file and pack the original's size and the new one's (decoded pack bytes,
// before Base64), then the worst ratio and the totals. Run with the folder of
// the files as its argument (the configured one when there is none).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "decoder/base64.h"
#include "decoder/layer_data.h"
#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"

using namespace decoder;

namespace {

const char* const files[] = {"coop-interior-lf.mpr",
                             "mission-interior-a.ini",
                             "mission-snow-a.ini",
                             "mission-temperate-a.ini",
                             "skirmish-comments.mpr",
                             "skirmish-desert-a.mpr",
                             "skirmish-duplicate-sections.mpr",
                             "skirmish-temperate-a.mpr",
                             "small-temperate-lf.map"};

size_t encoded_size(const PackEncoding& encoding) {
    std::string text;
    // Each line is a key, an equals sign and Base64 text. Cutting at the first equals sign leaves
    // any padding at the end alone: 1=QUJD gives QUJD, which is 3 bytes. The pieces are joined
    // before decoding, so a group of four characters may run across two lines.
    for (const std::string& line : encoding.lines) text += line.substr(line.find('=') + 1);
    return base64_decode(text).size();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef VORLEX_REALDATA
    std::string folder = VORLEX_REALDATA;
#else
    std::string folder;
#endif
    // An argument wins over the configured folder. An empty one counts as no folder and ends with
    // the usage line.
    if (argc > 1) folder = argv[1];
    if (folder.empty()) {
        std::fprintf(stderr, "usage: pack_sizes FOLDER\n");
        return 2;
    }
    size_t total_before = 0, total_after = 0, files_read = 0;
    double worst = 0;
    std::string worst_name;
    // Becomes 1 when a pack cannot be decoded or encoded, and the remaining packs are still
    // measured. A missing file is reported but leaves it at 0.
    int status = 0;
    std::printf("%-34s %-13s %9s %9s %8s\n", "file", "pack", "original", "encoded", "ratio");
    for (const char* name : files) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        if (!in) {
            std::printf("%-34s (missing)\n", name);
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        ++files_read;
        for (PackKind kind : {PackKind::map, PackKind::overlay}) {
            const PackResult pack = read_pack(text.str(), kind);
            const LayerData layer = expand_pack(pack.bytes, kind);
            // The reading error is named ahead of the expanding error, because expanding works on
            // what was read. A pack that fails here is left out of the totals.
            if (pack.error != DecodeError::none || layer.error != DecodeError::none) {
                std::printf("%-34s %-13s does not decode: %s\n", name, pack_header(kind),
                            decode_error_words(pack.error != DecodeError::none ? pack.error : layer.error));
                status = 1;
                continue;
            }
            const PackEncoding encoding = encode_pack(kind, layer.bytes);
            // Zero means that every chunk was packed, so the number printed is never 0.
            if (encoding.failed_chunk != 0) {
                std::printf("%-34s %-13s chunk %zu cannot be packed\n", name, pack_header(kind), encoding.failed_chunk);
                status = 1;
                continue;
            }
            const size_t before = pack.bytes.size(), after = encoded_size(encoding);
            // Above 1 the new pack is larger than the original: 20000 bytes that become 20500 give
            // 1.0250.
            const double ratio = static_cast<double>(after) / static_cast<double>(before);
            total_before += before;
            total_after += after;
            // Among equal ratios the first one met keeps its name.
            if (ratio > worst) {
                worst = ratio;
                worst_name = std::string(name) + " " + pack_header(kind);
            }
            std::printf("%-34s %-13s %9zu %9zu %8.4f\n", name, pack_header(kind), before, after, ratio);
        }
    }
    // Without this test a run that measured no pack would divide by zero. The overall ratio is
    // taken from the sums, so large packs weigh more: 100 to 110 and 900 to 900 give 1.0100, not
    // the mean of 1.05.
    if (total_before > 0) {
        std::printf("total (%zu files)%*s %9zu %9zu %8.4f\n", files_read, 31, "", total_before, total_after,
                    static_cast<double>(total_after) / static_cast<double>(total_before));
        std::printf("worst ratio %.4f: %s\n", worst, worst_name.c_str());
    }
    return status;
}
