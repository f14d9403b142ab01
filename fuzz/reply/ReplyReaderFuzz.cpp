// Feeds arbitrary bytes to the reader of the sentiment service's replies, as if each were one
// text message off the network, and checks what the client relies on: nothing crashes or
// hangs, the reader itself never logs, a score is always within 0..255, a malformed reply
// always says why, and what the client would log of the text is one short printable line.

#include "engine/core/Log.h"
#include "engine/net/UntrustedText.h"
#include "orvel/protocol/ReplyReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using Tavik::OrvelServer::Reply;

int linesLogged = 0;

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "reply reader: %s\n", what);
    std::abort();
}

bool IsOneShortPrintableLine(std::string_view line, std::size_t limit) {
    if (line.size() > limit) return false;
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::LogLevel::error);
    engine::Log::AddListener([](engine::LogLevel, std::string_view) { ++linesLogged; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    linesLogged = 0;
    const Reply reply = Tavik::OrvelServer::ReadReply(text);
    Require(linesLogged == 0, "the reader wrote to the log");

    switch (reply.kind) {
        case Reply::Kind::malformed:
            Require(!reply.problem.empty(), "a malformed reply without a reason");
            Require(IsOneShortPrintableLine(reply.problem, 200),
                    "a reason that is not one short printable line");
            break;
        case Reply::Kind::processed:
            Require(reply.processed.data.sentiment >= 0 && reply.processed.data.sentiment <= 255,
                    "a score outside 0..255");
            Require(reply.message == "processed", "a score from another message");
            break;
        case Reply::Kind::handshake:
            Require(reply.message == "handshake", "a handshake answer from another message");
            break;
        case Reply::Kind::other:
            Require(reply.message != "processed" && reply.message != "handshake",
                    "a known message left unread");
            break;
    }
    if (reply.kind != Reply::Kind::malformed) Require(reply.problem.empty(), "a reason for a sound reply");

    // What the client writes of the reply and of its texts.
    const std::size_t limit = 160;
    Require(IsOneShortPrintableLine(engine::EscapeUntrustedText(text, limit), limit + 32),
            "the logged reply");
    Require(IsOneShortPrintableLine(engine::EscapeUntrustedText(reply.message, 32), 32 + 32),
            "the logged message name");
    Require(IsOneShortPrintableLine(engine::EscapeUntrustedText(reply.handshake.data.result, 64), 64 + 32),
            "the logged handshake result");
    return 0;
}
