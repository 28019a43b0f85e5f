#pragma once
// Whole-file helpers for the model tests; read_bytes answers "" for a missing file.
#include <string>

#include "tests/support/temp_dir.h"

std::string read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::string& bytes);
bool file_exists(const std::string& path);
