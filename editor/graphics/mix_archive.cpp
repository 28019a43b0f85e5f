/*
 * Reads an archive's header into a table of entries, then hands out the bytes of an entry or opens
 * an entry as an archive of its own. Both openers wrap their source in a MixStorage and pass it to
 * open_in, which checks the header against the space available before it accepts it. Nested
 * archives share the storage of the outer one and differ in where they start, so no bytes are
 * copied for them. Failures travel back as a MixStatus that mix_error_message puts into words; a
 * bad checksum is no failure but a state to ask for afterwards.
 */
#include "editor/graphics/mix_archive.h"

#include <fcntl.h>
#include <nettle/blowfish.h>
#include <nettle/sha1.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/little_endian.h"
#include "editor/graphics/mix_key.h"
#include "editor/graphics/mix_name.h"

namespace vorlex::graphics {

using core::le16;
using core::le32;

// The bytes archives are read from: a buffer, or a file read piece by piece.
class MixStorage {
public:
    // size_ is taken from the member, since the parameter has been moved from by then; this relies
    // on bytes_ being declared before size_.
    explicit MixStorage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)), size_(bytes_.size()) {}
    // Takes over fd, which the destructor closes.
    MixStorage(int fd, uint64_t size) : fd_(fd), size_(size) {}
    ~MixStorage() {
        if (fd_ >= 0) close(fd_);
    }
    // A copy would close the same descriptor a second time.
    MixStorage(const MixStorage&) = delete;
    MixStorage& operator=(const MixStorage&) = delete;

    uint64_t size() const { return size_; }

    // n bytes at at into out; errno (or EIO for a file that shrank) on failure.
    int read(uint64_t at, size_t n, uint8_t* out) const {
        // Testing at first keeps size_ - at from wrapping. With a size of 100, reading 20 bytes at
        // 90 fails because 20 is more than 10.
        if (at > size_ || n > size_ - at) return EIO;
        if (fd_ < 0) {
            // An empty vector may have a null data pointer, which memcpy must not be given.
            if (n > 0) std::memcpy(out, bytes_.data() + at, n);
            return 0;
        }
        size_t got = 0;
        while (got < n) {
            // pread takes the position as an argument and leaves the file offset alone, so
            // archives that share the descriptor do not disturb one another. It may return fewer
            // bytes than asked, hence the loop.
            const ssize_t r = pread(fd_, out + got, n - got, static_cast<off_t>(at + got));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) return errno;
            // End of file before n bytes; without this the loop would not end.
            if (r == 0) return EIO;
            got += static_cast<size_t>(r);
        }
        return 0;
    }

private:
    std::vector<uint8_t> bytes_;
    int fd_ = -1;
    uint64_t size_ = 0;
};

namespace {

constexpr uint16_t flag_checksum = 0x0001;
constexpr uint16_t flag_encrypted = 0x0002;
constexpr uint64_t flags_size = 4;  // u16 0, u16 flags
constexpr uint64_t count_size = 6;  // u16 count, u32 body size
constexpr uint64_t entry_size = 12;
constexpr uint64_t checksum_size = SHA1_DIGEST_SIZE;
constexpr uint64_t blowfish_block = BLOWFISH_BLOCK_SIZE;
// Keeps the memory for hashing at 1 MiB or less, however large the body is.
constexpr size_t hash_chunk = 1 << 20;

MixStatus failure(MixError error, int entry = -1, uint32_t id = 0) {
    MixStatus status;
    status.error = error;
    status.entry = entry;
    status.entry_id = id;
    return status;
}

MixStatus unreadable(int system_error) {
    MixStatus status = failure(MixError::unreadable);
    status.system_error = system_error;
    return status;
}

// The table must hold count * 12 bytes, which open_in has checked. Entries keep their order in the
// file, so a position can be named in an error.
std::vector<MixEntry> parse_entries(const uint8_t* table, uint32_t count) {
    std::vector<MixEntry> entries(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = table + entry_size * i;
        entries[i] = MixEntry{le32(e), le32(e + 4), le32(e + 8)};
    }
    return entries;
}

// Eight digits and the closing zero fill the nine bytes: 0xABCD becomes 0000ABCD.
std::string hex_id(uint32_t id) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", id);
    return text;
}

}  // namespace

MixArchive::MixArchive() = default;
MixArchive::~MixArchive() = default;
// A copy has its own entry table but shares the storage, so a file stays open until the last
// archive that reads from it is gone.
MixArchive::MixArchive(const MixArchive&) = default;
MixArchive& MixArchive::operator=(const MixArchive&) = default;
MixArchive::MixArchive(MixArchive&&) noexcept = default;
MixArchive& MixArchive::operator=(MixArchive&&) noexcept = default;

// out is emptied first and filled after success. open_in sets some members before its last checks,
// so it works on a local archive that is dropped on failure.
MixStatus MixArchive::open_bytes(std::vector<uint8_t> bytes, std::string label, MixArchive& out) {
    out = MixArchive();
    MixArchive archive;
    archive.label_ = std::move(label);
    auto storage = std::make_shared<const MixStorage>(std::move(bytes));
    // Read before the call below, where the pointer is moved away and the order in which arguments
    // are evaluated is not fixed.
    const uint64_t size = storage->size();
    MixStatus status = archive.open_in(std::move(storage), 0, size);
    if (status.ok()) out = std::move(archive);
    return status;
}

MixStatus MixArchive::open_file(const std::string& path, std::string label, MixArchive& out) {
    out = MixArchive();
    // O_NONBLOCK so that a FIFO with no writer answers at once instead of hanging.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return unreadable(errno);
    struct stat st;
    if (fstat(fd, &st) != 0) {
        // Kept aside because close may change errno.
        const int error = errno;
        close(fd);
        return unreadable(error);
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return failure(MixError::not_regular);
    }
    MixArchive archive;
    archive.label_ = std::move(label);
    // From here the storage owns fd, so a failure in open_in closes it without further code.
    auto storage = std::make_shared<const MixStorage>(fd, static_cast<uint64_t>(st.st_size));
    MixStatus status = archive.open_in(std::move(storage), 0, static_cast<uint64_t>(st.st_size));
    if (status.ok()) out = std::move(archive);
    return status;
}

// Positions count from base, and size is the extent of this archive alone, so the checks keep a
// nested archive from reaching into its neighbours. Sizes are compared before reading, which gives
// a precise error instead of a plain read failure.
MixStatus MixArchive::open_in(std::shared_ptr<const MixStorage> storage, uint64_t base, uint64_t size) {
    auto get = [&](uint64_t at, size_t n, uint8_t* to) { return storage->read(base + at, n, to); };
    uint8_t head[flags_size + count_size];
    if (size < 2) return failure(MixError::short_header);
    if (int e = get(0, 2, head)) return unreadable(e);

    uint16_t flags = 0;
    uint64_t header_at = 0;
    if (le16(head) == 0) {
        // A plain count is never 0, so a 0 there starts the extended form.
        if (size < flags_size) return failure(MixError::short_header);
        if (int e = get(0, flags_size, head)) return unreadable(e);
        // The bytes 00 00 03 00 give flags 3, both checksum and encrypted. The plain form keeps
        // flags 0 and its header at 0.
        flags = le16(head + 2);
        header_at = flags_size;
    }

    uint32_t count = 0;
    uint32_t body_size = 0;
    std::vector<uint8_t> header;
    if (flags & flag_encrypted) {
        MixKeyBlock block;
        if (size < flags_size + block.size()) return failure(MixError::key_block_outside);
        if (int e = get(flags_size, block.size(), block.data())) return unreadable(e);
        MixBlowfishKey key;
        if (!mix_blowfish_key(block, key)) return failure(MixError::key_out_of_range);
        blowfish_ctx cipher;
        // Weak keys are reported but work; the game uses whatever key it gets.
        blowfish_set_key(&cipher, key.size(), key.data());

        const uint64_t encrypted_at = flags_size + block.size();
        if (size < encrypted_at + blowfish_block) return failure(MixError::short_header);
        // The length of the table depends on the count, which is itself encrypted, so the first
        // block is decrypted alone to learn it.
        uint8_t first[blowfish_block];
        if (int e = get(encrypted_at, sizeof first, first)) return unreadable(e);
        blowfish_decrypt(&cipher, sizeof first, first, first);
        count = le16(first);
        if (count > mix_max_entries) return failure(MixError::bad_entry_count);
        const uint64_t header_size = count_size + entry_size * count;
        // Rounded up to whole cipher blocks: 3 entries make 6 + 36 = 42 bytes, stored as 48. The
        // body starts after the padding, not after the 42.
        const uint64_t stored = (header_size + blowfish_block - 1) / blowfish_block * blowfish_block;
        if (size < encrypted_at + stored) return failure(MixError::entry_table_outside);
        header.resize(stored);
        if (int e = get(encrypted_at, stored, header.data())) return unreadable(e);
        // Starts again from the first block, which was read anew; the blocks are decrypted
        // independently, so the count comes out the same.
        blowfish_decrypt(&cipher, stored, header.data(), header.data());
        body_size = le32(header.data() + 2);
        body_at_ = encrypted_at + stored;
        encrypted_ = true;
    } else {
        if (size < header_at + count_size) return failure(MixError::short_header);
        header.resize(count_size);
        if (int e = get(header_at, count_size, header.data())) return unreadable(e);
        count = le16(header.data());
        if (count > mix_max_entries) return failure(MixError::bad_entry_count);
        body_size = le32(header.data() + 2);
        const uint64_t header_size = count_size + entry_size * count;
        if (size < header_at + header_size) return failure(MixError::entry_table_outside);
        // Growing keeps the 6 bytes already read, and the entries are read in behind them.
        header.resize(header_size);
        if (int e = get(header_at + count_size, header_size - count_size, header.data() + count_size))
            return unreadable(e);
        body_at_ = header_at + header_size;
    }

    // Both branches have shown that the header fits, so the subtraction cannot wrap.
    if (size - body_at_ < body_size) return failure(MixError::body_outside);
    std::vector<MixEntry> entries = parse_entries(header.data() + count_size, count);
    for (size_t i = 0; i < entries.size(); ++i) {
        const MixEntry& e = entries[i];
        // Added in 64 bits, as 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32. An empty entry right at
        // the end of the body passes.
        if (uint64_t{e.offset} + e.size > body_size) return failure(MixError::entry_outside, static_cast<int>(i), e.id);
    }

    checksum_ = MixChecksum::absent;
    if (flags & flag_checksum) {
        const uint64_t trailer_at = body_at_ + body_size;
        if (size - trailer_at < checksum_size) {
            // Recorded without failing, like a mismatch below, so the archive still opens; a read
            // error while hashing does fail it.
            checksum_ = MixChecksum::missing;
        } else {
            uint8_t stored[checksum_size];
            if (int e = get(trailer_at, sizeof stored, stored)) return unreadable(e);
            sha1_ctx hash;
            sha1_init(&hash);
            std::vector<uint8_t> chunk(body_size < hash_chunk ? body_size : hash_chunk);
            // Hashes the body alone, without header or trailer. An empty body skips the loop and
            // gives the digest of no bytes.
            for (uint64_t done = 0; done < body_size;) {
                const size_t n = body_size - done < chunk.size() ? static_cast<size_t>(body_size - done) : chunk.size();
                if (int e = get(body_at_ + done, n, chunk.data())) return unreadable(e);
                sha1_update(&hash, n, chunk.data());
                done += n;
            }
            uint8_t digest[checksum_size];
            sha1_digest(&hash, sizeof digest, digest);
            checksum_ = std::memcmp(digest, stored, sizeof digest) == 0 ? MixChecksum::good : MixChecksum::mismatch;
        }
    }

    // Set once nothing can fail any more; read takes a null storage_ to mean that the archive is
    // not open.
    storage_ = std::move(storage);
    base_ = base;
    body_size_ = body_size;
    entries_ = std::move(entries);
    return MixStatus{};
}

// With duplicate ids the first entry wins. The pointer leads into entries_, so it is valid as long
// as this archive's table is.
const MixEntry* MixArchive::find_id(uint32_t id) const {
    for (const MixEntry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

// The table holds ids and no names, so two names with the same id find the same entry.
const MixEntry* MixArchive::find(std::string_view name) const { return find_id(mix_name_id(name)); }

// entry must be an element of this archive's own table, as its index comes from its address. out
// is empty on failure, and the limit is tested before memory is taken for the bytes.
MixStatus MixArchive::read(const MixEntry& entry, size_t limit, std::vector<uint8_t>& out) const {
    out.clear();
    if (!storage_) return failure(MixError::not_found, -1, entry.id);
    const int index = static_cast<int>(&entry - entries_.data());
    if (entry.size > limit) return failure(MixError::entry_too_large, index, entry.id);
    if (uint64_t{entry.offset} + entry.size > body_size_) return failure(MixError::entry_outside, index, entry.id);
    std::vector<uint8_t> bytes(entry.size);
    // Three offsets add up: the archive in the storage, the body in the archive, the entry in the
    // body. With 1000, 30 and 200 the read starts at 1230.
    if (int e = storage_->read(base_ + body_at_ + entry.offset, bytes.size(), bytes.data())) {
        MixStatus status = unreadable(e);
        status.entry = index;
        status.entry_id = entry.id;
        return status;
    }
    out = std::move(bytes);
    return MixStatus{};
}

MixStatus MixArchive::read(std::string_view name, size_t limit, std::vector<uint8_t>& out) const {
    out.clear();
    const MixEntry* entry = is_open() ? find(name) : nullptr;
    MixStatus status = entry ? read(*entry, limit, out) : failure(MixError::not_found, -1, mix_name_id(name));
    // Set on success too, which does no harm, since mix_error_message gives an empty text then.
    status.entry_name = std::string(name);
    return status;
}

MixStatus MixArchive::open_nested(std::string_view name, MixArchive& out) const {
    out = MixArchive();
    if (const MixEntry* entry = is_open() ? find(name) : nullptr) return open_nested(*entry, name, out);
    MixStatus status = failure(MixError::not_found, -1, mix_name_id(name));
    status.entry_name = std::string(name);
    return status;
}

// out must be another archive than this one, because it is emptied before this one is looked at.
MixStatus MixArchive::open_nested(const MixEntry& entry, std::string_view name, MixArchive& out) const {
    out = MixArchive();
    // Bounds the nesting, so an archive that holds archives cannot be followed without end.
    if (!is_open() || depth_ >= mix_max_depth) {
        MixStatus status = failure(is_open() ? MixError::too_deep : MixError::not_found, -1, entry.id);
        status.entry_name = std::string(name);
        return status;
    }
    if (uint64_t{entry.offset} + entry.size > body_size_) {
        MixStatus status = failure(MixError::entry_outside, -1, entry.id);
        status.entry_name = std::string(name);
        return status;
    }
    MixArchive child;
    child.label_ = std::string(name) + " in " + label_;
    child.depth_ = depth_ + 1;
    // The child's offsets count from its own body, inside this one's.
    MixStatus status = child.open_in(storage_, base_ + body_at_ + entry.offset, entry.size);
    if (status.ok())
        out = std::move(child);
    else
        status.where = child.label_;
    return status;
}

// status.where, when set, replaces the name the caller asked for. An entry is described by its
// name if known, else by index and id, as in entry 3 (id 0000ABCD), else left out.
std::string mix_error_message(const std::string& asked, const MixStatus& status) {
    const std::string& label = status.where.empty() ? asked : status.where;
    std::string what;
    if (!status.entry_name.empty())
        what = "entry " + status.entry_name;
    else if (status.entry >= 0)
        what = "entry " + std::to_string(status.entry) + " (id " + hex_id(status.entry_id) + ")";
    switch (status.error) {
        case MixError::none: return "";
        case MixError::unreadable:
            // A status without a system error is worded as EIO, since strerror(0) would speak of
            // success.
            return label + ": " + (what.empty() ? "" : what + ": ") +
                   std::strerror(status.system_error ? status.system_error : EIO);
        case MixError::not_regular: return label + ": not a regular file";
        case MixError::short_header: return label + ": file ends inside the header";
        case MixError::bad_entry_count: return label + ": entry count above " + std::to_string(mix_max_entries);
        case MixError::key_block_outside: return label + ": key block runs past the end of the file";
        case MixError::key_out_of_range: return label + ": key block is not one the game's key can read";
        case MixError::entry_table_outside: return label + ": entry table runs past the end of the file";
        case MixError::body_outside: return label + ": body runs past the end of the file";
        case MixError::entry_outside: return label + ": " + what + " runs past the end of the body";
        case MixError::not_found: return label + ": no " + what;
        case MixError::entry_too_large: return label + ": " + what + " is too large";
        case MixError::too_deep:
            return label + ": " + what + " nests archives deeper than " + std::to_string(mix_max_depth) + " levels";
    }
    return label + ": cannot be read";
}

// Empty when there is nothing to report. A warning does not mean that the archive is closed: its
// entries can still be read.
std::string mix_checksum_warning(const MixArchive& archive) {
    switch (archive.checksum()) {
        case MixChecksum::mismatch: return archive.label() + ": SHA-1 of the body does not match its trailer";
        case MixChecksum::missing: return archive.label() + ": file ends before the SHA-1 trailer its flags announce";
        case MixChecksum::absent:
        case MixChecksum::good: return "";
    }
    return "";
}

}  // namespace vorlex::graphics
