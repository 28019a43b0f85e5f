#include "editor/scenario/scenario_digest.h"

#include <nettle/sha1.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "decoder/base64.h"
#include "core/line_break.h"
#include "decoder/pack_reader.h"

// How the game reads INI text, as far as the digest depends on it. Lenient:
// nothing is an error, a line the game cannot use is dropped.
// - Lines end at LF; every CR anywhere is dropped, so a lone CR ends no line.
// - Only the first 127 bytes of a line (CRs not counted) are read, before any
//   trimming: leading blanks use up the budget, and a "]" or "=" past it is
//   not seen.
// - A line whose trimmed text starts with "[" and holds a "]" is a header,
//   tested before any comment is cut: "[A;B]" is the section "A;B", and text
//   after the "]" (a "; comment" too) is ignored. The name is trimmed.
// - On any other line the first ";" cuts the rest, the line is split at the
//   first "=", key and value are trimmed, and the entry is dropped when either
//   is empty. Which of the ";" cut and the 127-byte cut comes first cannot
//   change an entry: both keep a prefix of the line.
// - Lines before the first header are ignored; a section without entries is
//   not kept; repeated sections and repeated keys are all kept, in file order.
// Checked on the real files: their digests match only with sections and keys
// in file order (sorting either breaks all of them), with CR LF and a blank
// line after every section, the last one included, and with the sections
// that have no entries left out (the resaved files hold empty [SHIPS] and
// the like; counting them breaks every resaved digest). Those files have no
// line longer than 127 bytes, no ";", no header with a ";" and no blanks
// around "=": no digest confirms the rules for those, they are the reader's.
//
// Key 1: every real [Digest] holds the one entry "1=" with 28 Base64
// characters, the 20 bytes of the SHA-1 padded with one "=", and that value is
// what the game compares. The line is 30 bytes, far below the 127 the game
// reads; were a digest ever longer than 125 characters, the game would see
// only that much of key 1 and refuse the file.
//
// NUL bytes are kept as ordinary bytes: real files hold none.

namespace vorlex::scenario {

namespace {

constexpr size_t line_budget = 127;  // bytes of a line the game reads
constexpr std::string_view digest_section = "Digest";
constexpr std::string_view digest_key = "1";

// Where the body of a [Digest] the game keeps stands in the text.
struct DigestBody {
    size_t begin = 0;           // the first byte after the header line
    size_t end = 0;             // the end of its last entry line, line end included
    std::string_view last_eol;  // that line's line end, empty at the end of the text
    bool kept = false;          // it has an entry
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// The line end of the raw line [begin, next): its LF and the CRs before it.
std::string_view line_end_of(std::string_view text, size_t begin, size_t next) {
    if (next == begin || text[next - 1] != '\n') return {};
    size_t start = next - 1;
    while (start > begin && text[start - 1] == '\r') --start;
    return text.substr(start, next - start);
}

// Walks text as the game reads it: header(name, next) for each header
// line, entry(entry, pos, next) for each entry line of a section; pos and
// next are where the raw line begins and where the following one does.
template <typename Header, typename Body>
void walk_as_game(std::string_view text, Header&& header, Body&& entry_line) {
    bool in_section = false;
    std::string line;
    line.reserve(line_budget);
    size_t pos = 0;
    while (pos < text.size()) {
        // The first CR or LF: in CR LF text the CR is the line's last byte.
        const size_t stop = core::first_line_break(text, pos);
        size_t lf = stop;
        if (stop != std::string_view::npos && text[stop] == '\r')
            lf = stop + 1 < text.size() && text[stop + 1] == '\n' ? stop + 1 : text.find('\n', stop);
        const size_t content_end = lf == std::string_view::npos ? text.size() : lf;
        const size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
        // The bytes the game reads of the line: its first 127 without CRs. A
        // line without a CR in them is read in place, and so is one whose
        // only CR is its last byte, as in CR LF text.
        const size_t budget_end = std::min(content_end, pos + line_budget);
        std::string_view read(text.data() + pos, budget_end - pos);
        // The first CR of the line, if any, stands at stop.
        const char* cr = stop != std::string_view::npos && text[stop] == '\r' && stop < budget_end ? text.data() + stop
                                                                                                   : nullptr;
        if (cr && static_cast<size_t>(cr - text.data()) == content_end - 1) {
            read.remove_suffix(1);
        } else if (cr) {
            line.clear();
            for (size_t i = pos; i < content_end && line.size() < line_budget; ++i)
                if (text[i] != '\r') line += text[i];
            read = line;
        }
        // Only a header needs the line trimmed; an entry's key and value are.
        size_t first = 0;
        while (first < read.size() && is_blank(read[first])) ++first;
        const size_t close = first < read.size() && read[first] == '[' ? read.find(']', first) : std::string_view::npos;
        if (close != std::string_view::npos) {
            header(trimmed(read.substr(first + 1, close - first - 1)), next);
            in_section = true;
        } else if (in_section) {
            if (const std::optional<decoder::GameEntry> entry = decoder::game_entry(read))
                entry_line(*entry, pos, next);
        }
        pos = next;
    }
}

// SHA-1 of what the game hashes, most of which stands one after another in
// the text, as CR LF text does: such a run is hashed in one update from the
// text itself instead of piece by piece.
class TextRunHasher {
public:
    explicit TextRunHasher(std::string_view text) : text_(text) { sha1_init(&sha_); }

    // Bytes from anywhere; those that come next in the text, as a header's
    // and a section end's mostly do, only grow the run.
    void put(std::string_view piece) {
        if (in_run_ && text_.compare(run_end_, piece.size(), piece) == 0) {
            run_end_ += piece.size();
            return;
        }
        flush();
        update(piece.data(), piece.size());
    }

    // The bytes [begin, end) of the text.
    void put_text(size_t begin, size_t end) {
        if (in_run_ && begin == run_end_) {
            run_end_ = end;
            return;
        }
        flush();
        in_run_ = true;
        run_begin_ = begin;
        run_end_ = end;
    }

    // The Base64 of the SHA-1 of everything put.
    std::string digest() {
        flush();
        uint8_t hash[SHA1_DIGEST_SIZE];
        sha1_digest(&sha_, SHA1_DIGEST_SIZE, hash);
        return decoder::base64_encode(hash, sizeof hash);
    }

private:
    void update(const char* bytes, size_t size) { sha1_update(&sha_, size, reinterpret_cast<const uint8_t*>(bytes)); }
    void flush() {
        if (in_run_) update(text_.data() + run_begin_, run_end_ - run_begin_);
        in_run_ = false;
    }

    std::string_view text_;
    sha1_ctx sha_;
    bool in_run_ = false;
    size_t run_begin_ = 0, run_end_ = 0;  // the pending run of the text
};

// Whether the text holds the letters of "Digest" in order with nothing but
// CRs between them: the game drops every CR, so "[Diges\rt]" is [Digest].
bool may_name_digest(std::string_view text) {
    if (text.find(digest_section) != std::string_view::npos) return true;
    for (size_t at = text.find(digest_section[0]); at != std::string_view::npos;
         at = text.find(digest_section[0], at + 1)) {
        size_t letter = 1;
        for (size_t i = at + 1; letter < digest_section.size() && i < text.size(); ++i) {
            if (text[i] == '\r') continue;
            if (text[i] != digest_section[letter]) break;
            ++letter;
        }
        if (letter == digest_section.size()) return true;
    }
    return false;
}

// Both digests, and when bodies is given where each [Digest] body the game
// keeps stands, from one reading of the text.
DigestCheck read_digest(std::string_view text, std::vector<DigestBody>* bodies) {
    // No section the game could take for [Digest] without these letters.
    if (!may_name_digest(text)) return {};
    // One pass hashing as it reads the sections the game keeps: a section's
    // header only once it has an entry. Every [Digest] is left out: with two,
    // which one the game checks is not defined, and both are rewritten with
    // the same value.
    DigestCheck out;
    bool has_digest = false, in_digest = false, open = false;
    std::string name;
    TextRunHasher hasher(text);
    const auto put = [&hasher](std::string_view v) { hasher.put(v); };
    walk_as_game(
        text,
        [&](std::string_view header, size_t next) {
            if (open) put("\r\n");
            open = false;
            name = std::string(header);
            in_digest = header == digest_section;
            if (in_digest && bodies) {
                DigestBody body;
                body.begin = next;
                bodies->push_back(body);
            }
        },
        [&](const decoder::GameEntry& entry, size_t pos, size_t next) {
            if (in_digest) {
                has_digest = true;
                if (!out.stored && entry.key == digest_key) out.stored = std::string(entry.value);
                if (bodies) {
                    DigestBody& body = bodies->back();
                    body.kept = true;
                    body.end = next;
                    body.last_eol = line_end_of(text, pos, next);
                }
                return;
            }
            if (!open) {
                put("[");
                put(name);
                put("]\r\n");
                open = true;
            }
            // A line that stands as "key=value" CR LF, as nearly all do, is
            // what is hashed for it.
            if (entry.key.data() == text.data() + pos &&
                entry.value.data() == entry.key.data() + entry.key.size() + 1) {
                const size_t value_end = static_cast<size_t>(entry.value.data() - text.data()) + entry.value.size();
                if (value_end + 2 == next && text[value_end] == '\r' && text[value_end + 1] == '\n') {
                    hasher.put_text(pos, next);
                    return;
                }
            }
            put(entry.key);
            put("=");
            put(entry.value);
            put("\r\n");
        });
    if (open) put("\r\n");
    if (!has_digest) return {};
    out.expected = hasher.digest();
    // A section without entries is none to the game.
    if (bodies)
        bodies->erase(std::remove_if(bodies->begin(), bodies->end(), [](const DigestBody& b) { return !b.kept; }),
                      bodies->end());
    return out;
}

}  // namespace

DigestCheck check_digest(std::string_view text) { return read_digest(text, nullptr); }

std::optional<std::string> expected_digest(std::string_view text) { return check_digest(text).expected; }

std::optional<std::string> stored_digest(std::string_view text) { return check_digest(text).stored; }

std::string with_recomputed_digest(std::string_view text) {
    std::vector<DigestBody> bodies;
    const std::optional<std::string> digest = read_digest(text, &bodies).expected;
    if (!digest) return std::string(text);
    std::string out;
    out.reserve(text.size() + 64);
    size_t copied = 0;
    for (const DigestBody& body : bodies) {
        out.append(text.substr(copied, body.begin - copied));
        out.append(digest_key);
        out += '=';
        out += *digest;
        // The line end the body had, none when it ended the text, as a
        // multiplayer map written by the game does: a fresh digest then
        // leaves the file as it was, byte for byte.
        out.append(body.last_eol);
        copied = body.end;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace vorlex::scenario
