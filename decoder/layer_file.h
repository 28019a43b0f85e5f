#pragma once
// Writing a layer file so that no partly written one can ever be seen: the
// bytes go to a new file beside it, which is renamed over the old one only
// once everything is written and flushed.
#include <cstdint>
#include <string>
#include <vector>

// Writes bytes, exactly as they are, as the file path (replacing it when it
// exists). Answers 0, or the errno value of the step that failed; then path
// is unchanged and no temporary file is left.
int write_layer_file(const std::string& path, const std::vector<uint8_t>& bytes);
