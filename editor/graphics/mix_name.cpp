/*
 * Turns a file name into the number that archive lookups compare with entry ids, the sums wrapping
 * modulo 2^32.
 */
#include "editor/graphics/mix_name.h"

#include "core/ascii.h"

namespace vorlex::graphics {

uint32_t mix_name_id(std::string_view name) {
    uint32_t id = 0;
    for (size_t at = 0; at < name.size(); at += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4 && at + k < name.size(); ++k)
            word |= static_cast<uint32_t>(static_cast<uint8_t>(core::ascii_upper(name[at + k]))) << (8 * k);
        // For "abcde", 0x44434241 rotates to 0x88868482 and adding 0x45 gives 0x888684C7.
        id = ((id << 1) | (id >> 31)) + word;
    }
    return id;
}

}  // namespace vorlex::graphics
