#include "editor/graphics/mix_key.h"

#include <gmp.h>
#include <nettle/base64.h>
#include <nettle/bignum.h>

#include <cstring>
#include <string_view>

namespace vorlex::graphics {

namespace {

// As the game stores it, under [PublicKey] key 1.
constexpr std::string_view public_key_text = "AihRvNoIbTn85FZRYNZRcT+i6KpU+maCsEqr3Q5q+LDB5tH7Tz2qQ38V";
constexpr uint32_t public_exponent = 65537;
constexpr size_t cipher_block = 40;  // bytes of one number of the key block
constexpr size_t plain_block = 39;   // bytes kept of each result

std::vector<uint8_t> decode_modulus() {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::vector<uint8_t> der(BASE64_DECODE_LENGTH(public_key_text.size()));
    size_t length = der.size();
    if (!base64_decode_update(&ctx, &length, der.data(), public_key_text.size(), public_key_text.data()) ||
        !base64_decode_final(&ctx))
        return {};
    der.resize(length);
    // DER INTEGER: tag 2, one length byte, then the number.
    if (der.size() < 2 || der[0] != 0x02 || der[1] != der.size() - 2) return {};
    return std::vector<uint8_t>(der.begin() + 2, der.end());
}

// GMP numbers released on every path.
struct Number {
    mpz_t value;
    Number() { mpz_init(value); }
    ~Number() { mpz_clear(value); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
};

}  // namespace

const std::vector<uint8_t>& mix_public_modulus() {
    static const std::vector<uint8_t> modulus = decode_modulus();
    return modulus;
}

bool mix_blowfish_key(const MixKeyBlock& block, MixBlowfishKey& key) {
    const std::vector<uint8_t>& modulus_bytes = mix_public_modulus();
    Number modulus, exponent, c, m;
    nettle_mpz_set_str_256_u(modulus.value, modulus_bytes.size(), modulus_bytes.data());
    mpz_set_ui(exponent.value, public_exponent);
    uint8_t joined[2 * plain_block] = {};
    for (size_t b = 0; b < 2; ++b) {
        mpz_import(c.value, cipher_block, -1, 1, 0, 0, block.data() + b * cipher_block);
        if (mpz_cmp(c.value, modulus.value) >= 0) return false;
        mpz_powm(m.value, c.value, exponent.value, modulus.value);
        // m is below the modulus, so it fits 40 bytes; the 40th is dropped.
        uint8_t out[cipher_block] = {};
        size_t written = 0;
        mpz_export(out, &written, -1, 1, 0, 0, m.value);
        std::memcpy(joined + b * plain_block, out, plain_block);
    }
    std::memcpy(key.data(), joined, key.size());
    return true;
}

}  // namespace vorlex::graphics
