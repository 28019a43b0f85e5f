#pragma once
#include <cstddef>

#include "core/layer_format.h"

namespace decoder {

using namespace core;

// The two packs of a scenario and their layer files.
enum class PackKind { map = 1, overlay = 2 };

constexpr size_t block_size = 8192;
constexpr size_t map_chunks = 6;
constexpr size_t overlay_chunks = 2;
// The packs hold the layer files whole, in chunks of one block.
static_assert(map_chunks * block_size == map_file_size, "the map pack is the map file");
static_assert(overlay_chunks * block_size == overlay_file_size, "the overlay pack is the overlay file");

constexpr size_t chunk_count(PackKind kind) { return kind == PackKind::map ? map_chunks : overlay_chunks; }

}  // namespace decoder
