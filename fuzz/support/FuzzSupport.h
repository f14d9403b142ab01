#pragma once
// What every harness shares: a quiet console and a check on every log line (a value from
// the input must never be written out whole).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzzsupport {

/// Once per process, before the first input: silences the console and starts checking log
/// lines. Safe to call on every input. The asset store reads the shipped assets folder.
void Start();

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzsupport
