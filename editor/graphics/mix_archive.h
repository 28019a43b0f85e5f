#pragma once
// One of the game's archives (.MIX): a table of entries, each an id (see
// mix_name.h), an offset into the body and a size, then the body. Strict:
// every count, offset and size is checked when the archive is opened, and an
// archive whose table or entries run outside it is refused, naming what.
//
// Layout (little-endian):
//   plain     u16 count (1..32767), u32 body size, count x entry; body after
//   extended  u16 0, u16 flags, then the plain form, either in clear or, with
//             flag 2, an 80-byte key block (mix_key.h) and the plain header
//             Blowfish-ECB encrypted, padded to whole 8-byte blocks
//   entry     i32 id, u32 offset from the body start, u32 size
// Flag 1: the 20-byte SHA-1 of the body follows it. A mismatch is only a
// warning: the game checks it only when it loads a whole archive at once.
// Entries are stored sorted by signed id (the game binary-searches); this
// reader scans and does not depend on the order.
//
// An archive opened from a file reads its bytes when asked, so a large
// archive costs only its table in memory; nested archives share the file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorlex::graphics {

struct MixEntry {
    uint32_t id = 0;
    uint32_t offset = 0;  // from the start of the body
    uint32_t size = 0;
};

// Why an archive, or an entry of it, could not be read.
enum class MixError {
    none,
    unreadable,           // the file could not be opened or read (system_error holds errno)
    not_regular,          // a FIFO, a device or a folder
    short_header,         // fewer bytes than the header's first fields
    bad_entry_count,      // the count is above 32767 (negative in the game)
    key_block_outside,    // the key block runs past the end
    key_out_of_range,     // a number of the key block is not below the modulus
    entry_table_outside,  // the entry table runs past the end
    body_outside,         // the body runs past the end
    entry_outside,        // an entry runs past the end of the body
    not_found,            // no entry has the name's id
    entry_too_large,      // an entry is larger than the caller's cap
    too_deep,             // archives nested deeper than mix_max_depth
};

// The state of the SHA-1 trailer.
enum class MixChecksum {
    absent,    // the flags announce none
    good,      // present and equal to the body's SHA-1
    mismatch,  // present and different: the archive is still read
    missing,   // announced, but the file ends before it
};

// A failure with what it concerns, for a message.
struct MixStatus {
    MixError error = MixError::none;
    int entry = -1;          // index in the table of the entry concerned, or -1
    uint32_t entry_id = 0;   // its id, when entry >= 0 or a name was asked
    std::string entry_name;  // the name asked for, when there was one
    int system_error = 0;    // errno for unreadable
    std::string where;       // the nested archive at fault, when not the one asked

    bool ok() const { return error == MixError::none; }
};

// Archives inside archives deeper than this are refused: the game's own go
// two levels deep, and a crafted one could otherwise nest without end.
constexpr int mix_max_depth = 4;

// The largest entry count the game's signed 16-bit count allows.
constexpr uint32_t mix_max_entries = 32767;

class MixStorage;

class MixArchive {
public:
    MixArchive();
    ~MixArchive();
    MixArchive(const MixArchive&);
    MixArchive& operator=(const MixArchive&);
    MixArchive(MixArchive&&) noexcept;
    MixArchive& operator=(MixArchive&&) noexcept;

    // Opens the archive held in bytes; label names it in messages. On
    // failure out is left empty and the reason is answered.
    static MixStatus open_bytes(std::vector<uint8_t> bytes, std::string label, MixArchive& out);
    // Opens the archive in the file at path (only a regular file); its bytes
    // are read as they are needed. label is what messages call it.
    static MixStatus open_file(const std::string& path, std::string label, MixArchive& out);

    // Opens the entry called name as an archive of its own, labelled
    // "NAME in LABEL". not_found when there is no such entry, too_deep past
    // mix_max_depth levels; a fault of the nested archive itself is answered
    // as open_bytes does, with where set to its label.
    MixStatus open_nested(std::string_view name, MixArchive& out) const;
    // The same for entry (one of entries()), called name in its label.
    MixStatus open_nested(const MixEntry& entry, std::string_view name, MixArchive& out) const;

    // The entry whose id is that of name, or nullptr. Among several with the
    // same id, the first in the table.
    const MixEntry* find(std::string_view name) const;
    const MixEntry* find_id(uint32_t id) const;

    // The bytes of entry (one of entries()) into out; entry_too_large when
    // it holds more than limit bytes, unreadable when the file fails.
    MixStatus read(const MixEntry& entry, size_t limit, std::vector<uint8_t>& out) const;
    // The bytes of the entry called name; not_found when there is none.
    MixStatus read(std::string_view name, size_t limit, std::vector<uint8_t>& out) const;

    const std::vector<MixEntry>& entries() const { return entries_; }
    const std::string& label() const { return label_; }
    bool is_open() const { return storage_ != nullptr; }
    bool encrypted() const { return encrypted_; }
    MixChecksum checksum() const { return checksum_; }
    int depth() const { return depth_; }  // 0 for an archive opened from a file or bytes

private:
    MixStatus open_in(std::shared_ptr<const MixStorage> storage, uint64_t base, uint64_t size);

    std::shared_ptr<const MixStorage> storage_;
    uint64_t base_ = 0;     // where the archive starts in the storage
    uint64_t body_at_ = 0;  // where its body starts, from base_
    uint64_t body_size_ = 0;
    std::vector<MixEntry> entries_;
    std::string label_;
    bool encrypted_ = false;
    MixChecksum checksum_ = MixChecksum::absent;
    int depth_ = 0;
};

// The message for a failure of the archive called label (or of the nested
// archive status.where), such as
// "MAIN.MIX: entry table runs past the end of the file" or
// "MAIN.MIX: entry 3 (id 1A2B3C4D) runs past the end of the body".
std::string mix_error_message(const std::string& label, const MixStatus& status);

// The warning for a checksum that is not good or absent, such as
// "MAIN.MIX: SHA-1 of the body does not match its trailer"; empty otherwise.
std::string mix_checksum_warning(const MixArchive& archive);

}  // namespace vorlex::graphics
