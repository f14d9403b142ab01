/*
 * Turns argv into an AppOptions and holds the help text. Two tables built over the caller's
 * options drive the parsing: one maps plain switches to bools, the other maps options with a value
 * to setters that check and store it. One pass looks each argument up, switches first, and stops
 * at the first bad one with a message in `error`. Rules that tie two options together are checked
 * after the pass, so their order on the command line does not matter.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace {

bool ParseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    // An empty text also leaves `end` at a '\0', hence the separate check for it; "1.5s" stops at
    // the 's' and fails. The finite check turns away "inf", "nan" and an overflow such as "1e999".
    // `out` is written even when the result is false.
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out);
}

bool ParseUint32(const std::string& text, std::uint32_t& out) {
    // from_chars takes no sign and no leading blanks: "-1" fails instead of wrapping round,
    // 4294967296 is out of range, and "12a" fails because `ptr` stops before the end.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// Written by hand apart from the parser's tables, so a new option has to be added in both places.
std::string UsageText() {
    return "usage: moodslope [options]\n"
           "  --headless             run without a window, GPU or sound card\n"
           "  --seconds N            stop after N seconds of frames\n"
           "  --frame-time S         headless frame length in seconds (default 1/60)\n"
           "  --realtime             pace a headless run to the wall clock\n"
           "  --audio                open the sound device in a headless run too\n"
           "  --seed N               seed the random generator (same seed, same ride; a run without\n"
           "                         one logs the seed it drew)\n"
           "  --autoplay[=STYLE]     a scripted player rides: good (the default) dives on the\n"
           "                         downhills, none never dives, bad dives up the climbs\n"
           "  --stats-json FILE      write the run's figures to FILE at the end\n"
           "  --record FILE          write the seed, frame times and input of the run to FILE\n"
           "  --replay FILE          ride a recording again: same seed, frames and input\n"
           "  --screenshot FILE      write the last frame as PNG and exit (not with --headless)\n"
           "  --screenshot-on-flash[=N]  take that picture at the first frame of the Nth screen\n"
           "                         flash (default the first) and end the run there\n"
           "  --settings FILE        stored settings file (default: the user's config folder)\n"
           "  --scene NAME           start in this scene\n"
           "  --assets DIR           read authored content from DIR\n"
           "  --camera none|synthetic:DIR|v4l2[:DEVICE]   camera source for the sentiment link\n"
           "  --sentiment-url URL    sentiment service endpoint (wss:// only)\n"
           "  --sentiment-ca FILE    extra certificate authority to trust for it\n"
           "  --window WxH           window size (default 1280x720)\n"
           "  --weather X            hold the weather intensity at X (0 calm .. 1 full weather)\n"
           "                         from the start, whatever the sentiment link says\n"
           "  --help                 this text\n";
}

// Fields are written as the arguments are read, so a false return may leave `options` partly
// filled. When an option is repeated, the last value stands.
bool ParseCommandLine(int argc, char** argv, AppOptions& options, std::string& error) {
    using Setter = std::function<bool(const std::string&)>;
    auto text = [](std::string& field) -> Setter {
        // Holds a reference to the options field, which has to outlive the table. An empty value,
        // as in "--scene=", is refused.
        return [&field](const std::string& value) {
            field = value;
            return !value.empty();
        };
    };
    const std::map<std::string, Setter> withValue = {
        {"--seconds",
         [&](const std::string& v) { return ParseDouble(v, options.seconds) && options.seconds >= 0; }},
        {"--frame-time",
         [&](const std::string& v) {
             double d = 0;
             // Zero is refused because such frames would never bring a run nearer to its --seconds
             // limit.
             if (!ParseDouble(v, d) || d <= 0.0 || d > 1.0) return false;
             options.frameTime = static_cast<float>(d);
             return true;
         }},
        {"--window",
         [&](const std::string& v) {
             // "1280x720" splits at index 4 into 1280 and 720. "1280x" fails on the empty height,
             // and a second 'x' fails as part of the height's digits.
             const auto x = v.find('x');
             if (x == std::string::npos) return false;
             std::uint32_t w = 0, h = 0;
             if (!ParseUint32(v.substr(0, x), w) || !ParseUint32(v.substr(x + 1), h)) return false;
             if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
             options.windowWidth = static_cast<int>(w);
             options.windowHeight = static_cast<int>(h);
             return true;
         }},
        {"--seed",
         [&](const std::string& v) {
             std::uint32_t seed = 0;
             if (!ParseUint32(v, seed)) return false;
             options.seed = seed;
             return true;
         }},
        {"--autoplay",
         [&](const std::string& v) {
             const std::optional<AutoplayStyle> style = ParseAutoplayStyle(v);
             if (!style) return false;
             options.autoplay = true;
             options.autoplayStyle = *style;
             return true;
         }},
        {"--weather",
         [&](const std::string& v) {
             double d = 0;
             if (!ParseDouble(v, d) || d < 0.0 || d > 1.0) return false;
             options.weather = static_cast<float>(d);
             return true;
         }},
        {"--screenshot-on-flash",
         [&](const std::string& v) {
             std::uint32_t n = 0;
             // 0 is refused because in the field it means the last frame, not a flash.
             if (!ParseUint32(v, n) || n < 1 || n > 1000000) return false;
             options.screenshotOnFlash = static_cast<int>(n);
             return true;
         }},
        {"--stats-json", text(options.statsJson)},
        {"--record", text(options.recordFile)},
        {"--replay", text(options.replayFile)},
        {"--screenshot", text(options.screenshot)},
        {"--settings", text(options.settingsFile)},
        {"--scene", text(options.scene)},
        {"--assets", text(options.assetsDir)},
        {"--camera", text(options.camera)},
        {"--sentiment-url", text(options.sentimentUrl)},
        {"--sentiment-ca", text(options.sentimentCa)},
    };
    // --autoplay stands in both tables: bare, it is found here and leaves the style as it was;
    // "--autoplay=bad" goes to its setter.
    const std::map<std::string, bool*> switches = {
        {"--headless", &options.headless}, {"--autoplay", &options.autoplay},
        {"--realtime", &options.realtime}, {"--audio", &options.audio},
        {"--help", &options.help},
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only the first '=' splits, so a value may hold more of them, as a URL's query does.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // The bare form never takes the next argument: in "--screenshot-on-flash 3" the 3 is read
        // as an option of its own and refused.
        if (arg == "--screenshot-on-flash" && !inlineValue) {
            options.screenshotOnFlash = 1;
            continue;
        }
        // A switch given a value, such as "--headless=1", falls through to the other table and
        // ends as an unknown option.
        if (auto s = switches.find(arg); s != switches.end() && !inlineValue) {
            *s->second = true;
            continue;
        }
        auto w = withValue.find(arg);
        if (w == withValue.end()) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = "option '" + arg + "' needs a value";
                return false;
            }
            // Stepping `i` here keeps the loop from reading the value as an option.
            value = argv[++i];
        }
        if (!w->second(value)) {
            error = "bad value '" + value + "' for option '" + arg + "'";
            return false;
        }
    }
    if (options.headless && !options.screenshot.empty()) {
        error = "--screenshot needs a window: a headless run draws nothing, so there is no picture to take";
        return false;
    }
    if (options.screenshotOnFlash > 0 && options.screenshot.empty()) {
        error = "--screenshot-on-flash needs --screenshot FILE to write the picture to";
        return false;
    }
    return true;
}
