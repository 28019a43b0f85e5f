#pragma once
// Small archives for tests, written the way the game's tools lay them out:
// entries sorted by signed id, the body in the same order.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/graphics/mix_key.h"

struct MixFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

enum class MixLayout {
    plain,      // u16 count first
    extended,   // flags word, header in clear
    encrypted,  // flags word, key block, Blowfish-encrypted header
};

enum class MixTrailer { none, sha1 };

// The key block 01 02 ... 50, whose numbers are all below the modulus.
vorlex::graphics::MixKeyBlock counting_key_block();

std::vector<uint8_t> make_mix(const std::vector<MixFile>& files, MixLayout layout,
                              MixTrailer trailer = MixTrailer::none,
                              const vorlex::graphics::MixKeyBlock& key_block = counting_key_block());

// The bytes of a text.
std::vector<uint8_t> bytes_of(const std::string& text);
