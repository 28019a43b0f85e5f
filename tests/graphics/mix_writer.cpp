/*
 * Builds a whole archive in memory from a list of named byte strings. make_mix sorts the files,
 * writes the header and the body into two separate buffers, then joins them behind whatever the
 * layout puts first. Keeping them apart lets the header be padded and encrypted alone and the
 * digest cover the body alone.
 */
#include "tests/graphics/mix_writer.h"

#include <nettle/blowfish.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <stdexcept>

#include "editor/graphics/mix_name.h"

using namespace vorlex::graphics;

namespace {

// Low byte first, so 0x1234 becomes 34 12; put32 relies on this and writes its low half first.
void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, static_cast<uint16_t>(v));
    put16(b, static_cast<uint16_t>(v >> 16));
}

}  // namespace

MixKeyBlock counting_key_block() {
    MixKeyBlock block;
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i + 1);
    return block;
}

std::vector<uint8_t> bytes_of(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> make_mix(const std::vector<MixFile>& files, MixLayout layout, MixTrailer trailer,
                              const MixKeyBlock& key_block) {
    std::vector<const MixFile*> sorted;
    for (const MixFile& f : files) sorted.push_back(&f);
    // Ids compare as signed numbers, so 0x80000000 comes before 0. Files with equal ids keep the
    // caller's order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const MixFile* a, const MixFile* b) {
        return static_cast<int32_t>(mix_name_id(a->name)) < static_cast<int32_t>(mix_name_id(b->name));
    });
    std::vector<uint8_t> header, body;
    put16(header, static_cast<uint16_t>(files.size()));
    size_t body_size = 0;
    for (const MixFile* f : sorted) body_size += f->bytes.size();
    put32(header, static_cast<uint32_t>(body_size));
    for (const MixFile* f : sorted) {
        put32(header, mix_name_id(f->name));
        // The offset counts from the start of the body: files of 3 and 5 bytes get offsets 0 and
        // 3.
        put32(header, static_cast<uint32_t>(body.size()));
        put32(header, static_cast<uint32_t>(f->bytes.size()));
        body.insert(body.end(), f->bytes.begin(), f->bytes.end());
    }

    std::vector<uint8_t> out;
    if (layout != MixLayout::plain) {
        // A zero word stands where a plain archive has its count. The flags add up: 1 for the
        // trailer, 2 for encryption.
        put16(out, 0);
        put16(out,
              static_cast<uint16_t>((trailer == MixTrailer::sha1 ? 1 : 0) | (layout == MixLayout::encrypted ? 2 : 0)));
    } else if (trailer != MixTrailer::none) {
        throw std::logic_error("a plain archive has no flags for a trailer");
    }
    if (layout == MixLayout::encrypted) {
        MixBlowfishKey key;
        if (!mix_blowfish_key(key_block, key)) throw std::logic_error("key block above the modulus");
        blowfish_ctx cipher;
        blowfish_set_key(&cipher, key.size(), key.data());
        // Blowfish takes whole 8-byte blocks, so zeros fill the header up: one file gives 6 + 12 =
        // 18 bytes, padded to 24.
        header.resize((header.size() + 7) / 8 * 8, 0);
        blowfish_encrypt(&cipher, header.size(), header.data(), header.data());
        out.insert(out.end(), key_block.begin(), key_block.end());
    }
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), body.begin(), body.end());
    if (trailer == MixTrailer::sha1) {
        sha1_ctx hash;
        sha1_init(&hash);
        sha1_update(&hash, body.size(), body.data());
        uint8_t digest[SHA1_DIGEST_SIZE];
        sha1_digest(&hash, sizeof digest, digest);
        out.insert(out.end(), digest, digest + sizeof digest);
    }
    return out;
}
