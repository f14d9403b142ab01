#include "orvel/protocol/ReplyReader.h"

#include "engine/reflect/JsonReflect.h"

#include <fmt/format.h>

#include <cmath>

namespace Tavik::OrvelServer {

namespace {

using engine::Json;

/// A value's type and size for a log line, never its content.
std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::string:
            return fmt::format("a text of {} bytes", j.get_ref<const std::string&>().size());
        case Json::value_t::array:
            return fmt::format("a list of {} values", j.size());
        case Json::value_t::object:
            return fmt::format("an object of {} members", j.size());
        default:
            return j.dump();  // a number prints short whatever was sent
    }
}

bool IsWholeNumber(const Json& j) {
    if (j.is_number_integer()) return true;
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    return std::isfinite(d) && std::floor(d) == d;
}

/// The parsed reply, or null with `problem` set. Nesting past the limit is cut off by the
/// parser itself, so no deep value is ever built.
Json Parse(std::string_view text, std::string& problem) {
    bool tooDeep = false;
    Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth <= kMaxReplyDepth) return true;
        tooDeep = true;
        return false;  // drop it: the whole reply is refused below
    };
    Json reply = Json::parse(text.begin(), text.end(), limitDepth, false);
    if (reply.is_discarded()) {
        problem = "it is not JSON";
        return nullptr;
    }
    if (tooDeep) {
        problem = fmt::format("it is nested deeper than {} levels", kMaxReplyDepth);
        return nullptr;
    }
    if (!reply.is_object()) {
        problem = fmt::format("it is not a JSON object (found {})", Describe(reply));
        return nullptr;
    }
    return reply;
}

/// What is wrong with the member `name` of `data` for `expected`, or "" when it is absent or
/// fits. `fits` sees the value only when it is present.
template <class Fits>
std::string MemberProblem(const Json& data, const char* name, std::string_view expected, Fits fits) {
    const auto it = data.find(name);
    if (it == data.end() || fits(*it)) return {};
    return fmt::format("\"{}\" is not {} (found {})", name, expected, Describe(*it));
}

/// Reads `record` from `reply`, keeping only the members of `data` named in `members`: the
/// shape has been checked, so the reader finds nothing to complain about.
template <class Record>
void ReadChecked(const Json& reply, std::initializer_list<const char*> members, Record& record) {
    Json clean = Json::object();
    clean["message"] = reply["message"];
    clean["data"] = Json::object();
    if (const auto data = reply.find("data"); data != reply.end())
        for (const char* name : members)
            if (const auto it = data->find(name); it != data->end()) clean["data"][name] = *it;
    engine::JsonReader reader(clean, nullptr, "sentiment service reply");
    reader.Visit(record);
}

}  // namespace

Reply ReadReply(std::string_view text) {
    Reply out;
    const Json reply = Parse(text, out.problem);
    if (!out.problem.empty()) return out;

    if (const auto message = reply.find("message"); message != reply.end()) {
        if (!message->is_string()) {
            out.problem = fmt::format("\"message\" is not a text (found {})", Describe(*message));
            return out;
        }
        out.message = message->get<std::string>();
    }
    if (out.message != "handshake" && out.message != "processed") {
        out.kind = Reply::Kind::other;
        return out;
    }

    const auto dataIt = reply.find("data");
    if (dataIt != reply.end() && !dataIt->is_object()) {
        out.problem = fmt::format("\"data\" is not an object (found {})", Describe(*dataIt));
        return out;
    }
    static const Json kNoData = Json::object();
    const Json& data = dataIt != reply.end() ? *dataIt : kNoData;
    if (out.message == "handshake") {
        out.problem = MemberProblem(data, "result", "a text", [](const Json& j) { return j.is_string(); });
        if (!out.problem.empty()) return out;
        ReadChecked(reply, {"result"}, out.handshake);
        out.kind = Reply::Kind::handshake;
        return out;
    }
    out.problem = MemberProblem(data, "sentiment", "a whole number", IsWholeNumber);
    if (out.problem.empty())
        out.problem = MemberProblem(data, "sentiment", "within 0..255", [](const Json& j) {
            return j.get<double>() >= 0 && j.get<double>() <= 255;
        });
    if (out.problem.empty())
        out.problem = MemberProblem(data, "isFaceInView", "true or false",
                                    [](const Json& j) { return j.is_boolean(); });
    if (!out.problem.empty()) return out;
    ReadChecked(reply, {"sentiment", "isFaceInView"}, out.processed);
    out.kind = Reply::Kind::processed;
    return out;
}

}  // namespace Tavik::OrvelServer
