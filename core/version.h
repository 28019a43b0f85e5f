#pragma once
// The version both programs print for --version.
namespace core {

constexpr const char* program_version = "1.1";

}  // namespace core
