#pragma once
#include <cstddef>

// The two packs of a scenario and their layer files.
enum class PackKind { map = 1, overlay = 2 };

constexpr size_t block_size = 8192;
constexpr size_t map_chunks = 6;
constexpr size_t overlay_chunks = 2;
constexpr size_t map_file_size = map_chunks * block_size;          // 49152
constexpr size_t overlay_file_size = overlay_chunks * block_size;  // 16384

constexpr size_t chunk_count(PackKind kind) { return kind == PackKind::map ? map_chunks : overlay_chunks; }
