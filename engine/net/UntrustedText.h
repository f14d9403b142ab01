#pragma once
// Text that came from outside (a peer's message, a URL from the settings file) on its way into
// the log. The log is read on terminals and by tools that split it into lines, so such text is
// reduced to printable ASCII with escapes: a peer can neither colour the terminal nor start a
// line of its own.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// `text` as one line of printable ASCII: backslash, line breaks, tabs and every byte outside
/// 0x20..0x7e are written as escapes (\\, \n, \r, \t, \xNN). The escaped text is cut before it
/// grows past `maxBytes`; a cut one ends in "... (N bytes)", N the size of all of `text`.
std::string EscapeUntrustedText(std::string_view text, std::size_t maxBytes = 160);

}  // namespace engine
