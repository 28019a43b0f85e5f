#pragma once
// Which cells hold an object of each kind, kept beside the cell records so
// that a job visits the objects a map holds, in ascending cell order,
// instead of all 16384 cells.
#include <array>
#include <cstdint>

#include "editor/scenario/cell_contents.h"
#include "editor/scenario/cell_index.h"

namespace vorlex::scenario {

enum class CellKind { terrain, smudge, structure, vehicle, infantry, ship, cell_trigger, base, waypoint };
constexpr int cell_kind_count = 9;

// A set of cells: one bit each.
class CellSet {
public:
    bool has(CellIndex cell) const { return (words_[word(cell)] >> bit(cell)) & 1; }
    void set(CellIndex cell, bool in) {
        uint64_t& w = words_[word(cell)];
        const uint64_t mask = uint64_t{1} << bit(cell);
        if (((w & mask) != 0) == in) return;
        w ^= mask;
        count_ += in ? 1 : -1;
    }
    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() {
        words_.fill(0);
        count_ = 0;
    }
    // Every cell of other joins this set.
    CellSet& operator|=(const CellSet& other) {
        if (other.count_ == 0) return *this;
        count_ = 0;
        for (size_t i = 0; i < words_.size(); ++i) {
            words_[i] |= other.words_[i];
            count_ += bits_in(words_[i]);
        }
        return *this;
    }
    // Calls f(cell) for each cell of the set, ascending.
    template <typename F>
    void for_each(F&& f) const {
        if (count_ == 0) return;
        for (size_t i = 0; i < words_.size(); ++i)
            for (uint64_t w = words_[i]; w != 0; w &= w - 1)
                f(static_cast<CellIndex>(i * 64 + static_cast<size_t>(__builtin_ctzll(w))));
    }

private:
    // The bits set in w, counted in the word itself: the build targets no
    // processor with an instruction for it.
    static int bits_in(uint64_t w) {
        w = w - ((w >> 1) & 0x5555555555555555ULL);
        w = (w & 0x3333333333333333ULL) + ((w >> 2) & 0x3333333333333333ULL);
        w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return static_cast<int>((w * 0x0101010101010101ULL) >> 56);
    }
    static size_t word(CellIndex cell) { return static_cast<size_t>(cell) / 64; }
    static unsigned bit(CellIndex cell) { return static_cast<unsigned>(cell) % 64; }
    std::array<uint64_t, map_cells / 64> words_{};
    int count_ = 0;
};

// Whether a cell's records hold an object of the kind.
bool holds(const CellContents& c, CellKind kind);

}  // namespace vorlex::scenario
