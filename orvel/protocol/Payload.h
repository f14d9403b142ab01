/*
 * Describes the bodies exchanged with the sentiment service: a handshake request about the device,
 * app and stream, and the bodies of the two replies. The strings given to Field are the JSON keys,
 * so renaming one changes the protocol even if the C++ member keeps its name. ReadReply checks a
 * reply's shape before these records are filled.
 */
#pragma once
// The records of the sentiment stream's messages. Each is written and read as compact JSON
// with its members in declaration order; when reading, missing members keep their defaults
// and undeclared ones are ignored.

#include "engine/reflect/Reflector.h"

#include <string>

namespace Tavik::OrvelServer {

struct Payload {
    struct Base {
        std::string message;
        void Reflect(engine::Reflector& r) { r.Field("message", message); }
    };

    /// A message with a body (`Base<DataType>`).
    template <class DataType>
    struct BaseOf {
        std::string message;
        // Value-initialised so that a message without a body still leaves defined values here.
        DataType data{};
        void Reflect(engine::Reflector& r) {
            r.Field("message", message);
            r.Field("data", data);
        }
    };

    struct HandshakeRequest {
        struct Device {
            std::string id;
            std::string name;
            std::string type;
            std::string version;
            void Reflect(engine::Reflector& r) {
                r.Field("id", id);
                r.Field("name", name);
                r.Field("type", type);
                r.Field("version", version);
            }
        };
        struct App {
            std::string version;
            void Reflect(engine::Reflector& r) { r.Field("version", version); }
        };
        struct Stream {
            int height = 0;
            int width = 0;
            int fps = 0;
            int colorDepth = 0;
            void Reflect(engine::Reflector& r) {
                r.Field("height", height);
                r.Field("width", width);
                r.Field("fps", fps);
                r.Field("colorDepth", colorDepth);
            }
        };

        Device device;
        App app;
        Stream stream;
        // Each part becomes a nested object under its own key, as in
        // {"device":{...},"app":{...},"stream":{...}}.
        void Reflect(engine::Reflector& r) {
            r.Field("device", device);
            r.Field("app", app);
            r.Field("stream", stream);
        }
    };

    struct HandshakeResponse {
        // ReadReply accepts a handshake without this member but refuses one whose result is not a
        // text.
        std::string result;
        void Reflect(engine::Reflector& r) { r.Field("result", result); }
    };

    struct ProcessedResponse {
        // ReadReply admits whole numbers from 0 to 255: 3.0 passes, while 3.5 and 256 are refused.
        // A missing value also reads as 0, so 0 does not prove that one was sent.
        int sentiment = 0;
        // Must arrive as a JSON true or false; ReadReply refuses the numbers 0 and 1.
        bool isFaceInView = false;
        void Reflect(engine::Reflector& r) {
            r.Field("sentiment", sentiment);
            r.Field("isFaceInView", isFaceInView);
        }
    };
};

}  // namespace Tavik::OrvelServer
