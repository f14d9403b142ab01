/*
 * Turns bytes into Base64 text and back, three bytes to four characters at a time. Both directions
 * share one alphabet: the encoder indexes it directly, and the decoder looks characters up in a
 * reverse table built from it at compile time, so the two cannot disagree. The encoder sizes its
 * output first and fills it through a pointer, while the decoder gives up at the first character
 * it cannot accept.
 */
#include "engine/media/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Entries outside the alphabet stay -1. That includes '=', so a fill character in a wrong place
// fails the same test as any other bad character.
constexpr std::array<int, 256> MakeReverse() {
    std::array<int, 256> table{};
    for (int& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<int, 256> kReverse = MakeReverse();

}  // namespace

void Base64EncodeAppend(const std::uint8_t* data, std::size_t size, std::string& out) {
    const std::size_t start = out.size();
    // Rounds up to whole groups, so 4 bytes take (4 + 2) / 3 * 4 = 8 characters. The code below
    // must write exactly that many.
    out.resize(start + (size + 2) / 3 * 4);
    char* o = out.data() + start;
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v =
            (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    if (const std::size_t rest = size - i; rest > 0) {
        // The missing bytes count as zero bits: the single byte 0x4D becomes "TQ==".
        std::uint32_t v = std::uint32_t{data[i]} << 16;
        if (rest == 2) v |= std::uint32_t{data[i + 1]} << 8;
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *o++ = '=';
    }
}

std::string Base64Encode(const std::uint8_t* data, std::size_t size) {
    std::string out;
    Base64EncodeAppend(data, size, out);
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int fill = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++fill;
                continue;
            }
            if (fill > 0) return std::nullopt;  // data after the fill
            v[k] = kReverse[static_cast<unsigned char>(c)];
            if (v[k] < 0) return std::nullopt;
        }
        const std::uint32_t bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<std::uint8_t>(bits >> 16));
        if (fill < 2) out.push_back(static_cast<std::uint8_t>(bits >> 8));
        if (fill < 1) out.push_back(static_cast<std::uint8_t>(bits));
    }
    return out;
}

}  // namespace engine
