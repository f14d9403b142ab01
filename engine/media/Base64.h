#pragma once
// Base64 text of binary data: the standard alphabet of RFC 4648 with "=" fill and no line
// breaks, as JSON messages carry images.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(const std::uint8_t* data, std::size_t size);
inline std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
    return Base64Encode(bytes.data(), bytes.size());
}
/// Appends to `out` instead of making a new string (reuses its capacity).
void Base64EncodeAppend(const std::uint8_t* data, std::size_t size, std::string& out);

/// Strict: the standard alphabet, length a multiple of 4, "=" only at the end. Nothing for
/// anything else.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
