#pragma once
// The Blowfish key of an archive with an encrypted header. The archive
// carries it in an 80-byte key block: two 40-byte numbers, little-endian,
// each raised to the game's public exponent modulo its public modulus; the
// two 39-byte results, little-endian, joined and cut to 56 bytes are the key.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorlex::graphics {

constexpr size_t mix_key_block_size = 80;
constexpr size_t mix_blowfish_key_size = 56;

using MixKeyBlock = std::array<uint8_t, mix_key_block_size>;
using MixBlowfishKey = std::array<uint8_t, mix_blowfish_key_size>;

// The game's public modulus, big-endian, decoded from the Base64 text the
// game keeps it in (a DER INTEGER of 40 bytes).
const std::vector<uint8_t>& mix_public_modulus();

// The Blowfish key of block into key. False when a 40-byte number of the
// block is not below the modulus: the game's arithmetic refuses those, so
// no archive it reads holds one.
bool mix_blowfish_key(const MixKeyBlock& block, MixBlowfishKey& key);

}  // namespace vorlex::graphics
