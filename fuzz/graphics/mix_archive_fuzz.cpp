// Feeds arbitrary bytes to the archive reader: it must refuse them or answer
// an archive whose every entry reads with its stated size and whose entries,
// tried as nested archives down to the depth bound, behave the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "editor/graphics/mix_archive.h"

using namespace vorlex::graphics;

namespace {

// Entries may all point at the same bytes, so only the first few of each
// archive are tried as nested ones: otherwise the work grows as the entry
// count to the power of the depth.
constexpr size_t nested_tries = 4;

void exercise(const MixArchive& archive) {
    size_t tried = 0;
    for (const MixEntry& entry : archive.entries()) {
        std::vector<uint8_t> bytes;
        if (!archive.read(entry, 1 << 20, bytes).ok()) {
            if (entry.size <= (1 << 20)) std::abort();
            continue;
        }
        if (bytes.size() != entry.size) std::abort();
        if (tried++ >= nested_tries) continue;
        MixArchive child;
        const MixStatus status = archive.open_nested(entry, "IN.MIX", child);
        if (status.ok() != child.is_open()) std::abort();
        if (status.ok()) {
            if (child.depth() != archive.depth() + 1 || child.depth() > mix_max_depth) std::abort();
            exercise(child);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MixArchive archive;
    const MixStatus status = MixArchive::open_bytes(std::vector<uint8_t>(data, data + size), "FUZZ.MIX", archive);
    if (status.ok() != archive.is_open()) std::abort();
    if (!status.ok()) {
        if (mix_error_message("FUZZ.MIX", status).empty()) std::abort();
        return 0;
    }
    if (archive.entries().size() > mix_max_entries) std::abort();
    exercise(archive);
    return 0;
}
