#pragma once
// Where a line of text ends. Scenario lines are short (a pack line is about
// 80 bytes), so one pass that tests sixteen bytes for CR and LF at once beats
// a library scan for each of them.
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

// The first CR or LF in text from pos, or npos.
inline size_t first_line_break(std::string_view text, size_t pos) {
    const char* const data = text.data();
    size_t i = pos;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        if (hits != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
    }
#endif
    for (; i < text.size(); ++i)
        if (data[i] == '\r' || data[i] == '\n') return i;
    return std::string_view::npos;
}

}  // namespace core
