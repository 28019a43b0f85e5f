#pragma once
// A small SHA-256, enough to compare layer files with published digests.
#include <cstddef>
#include <cstdint>
#include <string>

// The SHA-256 of the bytes, as 64 lower-case hex digits.
std::string sha256_hex(const uint8_t* data, size_t size);
