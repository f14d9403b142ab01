#pragma once
// Reads one text message from the sentiment service into what the client acts on. It needs
// no connection and writes nothing to the log: everything the client logs about a reply comes
// from the fields below, in words of our own or escaped.

#include "orvel/protocol/Payload.h"

#include <string>
#include <string_view>

namespace Tavik::OrvelServer {

struct Reply {
    enum class Kind {
        handshake,  ///< the handshake's answer; `handshake.data.result` holds it
        processed,  ///< a score; `processed.data` holds it
        other,      ///< a well-formed object with another (or no) "message": nothing to do
        malformed,  ///< not a JSON object of the expected shape; `problem` says why
    };
    Kind kind = Kind::malformed;
    /// The reply's "message" as received (untrusted text: escape it before logging it).
    std::string message;
    Payload::BaseOf<Payload::HandshakeResponse> handshake;
    Payload::BaseOf<Payload::ProcessedResponse> processed;
    /// What is wrong with a malformed reply, in our own words (types and sizes, never the
    /// value itself), safe to log as it is.
    std::string problem;
};

/// Deeper replies are refused before anything walks them: no reply of ours needs more than
/// two levels, and every walk of a JSON value (copying, comparing, printing) recurses.
constexpr int kMaxReplyDepth = 32;

/// Missing members keep their defaults and members the records do not declare are ignored;
/// members that are present must have the record's type (a score within 0..255).
Reply ReadReply(std::string_view text);

}  // namespace Tavik::OrvelServer
