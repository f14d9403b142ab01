/*
 * Records polled input as a list of changes, stores it as JSON and plays it back.
 * RecordingInputSource adds a timeline entry when a poll differs from the last entry;
 * ReplayInputSource steps through the same list and repeats the current entry until the next one
 * is due. Both count polls from 0, so each must be polled once a frame from the run's first frame
 * for the numbers to match. Between them stand Save and Load, which share one layout: what ToJson
 * leaves out, Load must accept as absent. Load checks values before they reach a replay and gives
 * up at the first bad one.
 */
#include "game/ride/RunRecording.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace {

using Json = nlohmann::ordered_json;
using engine::InputSnapshot;

// A recording holds a change list; an hour of play by hand takes a few megabytes.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

bool SameInput(const InputSnapshot& a, const InputSnapshot& b) {
    // quitRequested is left out, so a quit alone adds no timeline entry; the replay takes it from
    // the live source instead.
    return a.keysHeld == b.keysHeld && a.keysTapped == b.keysTapped && a.pointers == b.pointers &&
           a.mouse == b.mouse && a.mouseButtons == b.mouseButtons && a.mouseScroll == b.mouseScroll &&
           a.cancelTouches == b.cancelTouches;
}

Json Keys(const std::set<engine::KeyCode>& keys) {
    Json names = Json::array();
    // A name written here must be one that KeyCodeFromName turns back into a key, or ReadKeys
    // refuses the whole recording.
    for (engine::KeyCode key : keys) names.push_back(std::string(engine::KeyCodeName(key)));
    return names;
}

Json Pair(engine::Vector2 v) {
    return Json::array({v.x, v.y});
}

// Only what differs from "nothing held" is written.
Json SnapshotJson(const InputSnapshot& s) {
    // A frame with everything released becomes {}. ReadSnapshot fills a fresh snapshot, so a key
    // missing here reads back as its default.
    Json out = Json::object();
    if (!s.keysHeld.empty()) out["keys"] = Keys(s.keysHeld);
    if (!s.keysTapped.empty()) out["taps"] = Keys(s.keysTapped);
    if (!s.pointers.empty()) {
        Json pointers = Json::array();
        for (const auto& [id, at] : s.pointers) pointers.push_back(Json::array({id, at.x, at.y}));
        out["pointers"] = pointers;
    }
    if (s.mouse != engine::Vector2(0.0f)) out["mouse"] = Pair(s.mouse);
    if (s.mouseButtons != std::array<bool, 3>{false, false, false}) out["buttons"] = s.mouseButtons;
    if (s.mouseScroll != engine::Vector2(0.0f)) out["scroll"] = Pair(s.mouseScroll);
    if (s.cancelTouches) out["cancel"] = true;
    return out;
}

bool ReadFloat(const Json& j, float& out) {
    // JSON has no NaN or infinity: the library writes them as null, which is refused here as not a
    // number.
    if (!j.is_number()) return false;
    out = j.get<float>();
    return std::isfinite(out);
}

bool ReadPair(const Json& j, engine::Vector2& out) {
    return j.is_array() && j.size() == 2 && ReadFloat(j[0], out.x) && ReadFloat(j[1], out.y);
}

bool ReadKeys(const Json& j, std::set<engine::KeyCode>& out) {
    if (!j.is_array()) return false;
    for (const Json& name : j) {
        if (!name.is_string()) return false;
        const std::optional<engine::KeyCode> key = engine::KeyCodeFromName(name.get<std::string>());
        if (!key) return false;
        out.insert(*key);
    }
    return true;
}

bool ReadSnapshot(const Json& j, InputSnapshot& s) {
    if (!j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        // Stays false for an unknown key, and for a known key whose value has the wrong shape,
        // such as "buttons" with two entries. Either one refuses the whole snapshot, so a new
        // field needs a branch here as well as in SnapshotJson.
        bool ok = false;
        if (key == "keys") {
            ok = ReadKeys(v, s.keysHeld);
        } else if (key == "taps") {
            ok = ReadKeys(v, s.keysTapped);
        } else if (key == "pointers" && v.is_array()) {
            // Appends while it checks, so a bad entry leaves the earlier pointers in s. That does
            // no harm, as ReadChanges drops the value when reading fails.
            ok = std::all_of(v.begin(), v.end(), [&](const Json& p) {
                engine::Vector2 at;
                if (!p.is_array() || p.size() != 3 || !p[0].is_number_integer() || p[0].get<int>() < 0 ||
                    !ReadFloat(p[1], at.x) || !ReadFloat(p[2], at.y))
                    return false;
                s.pointers.emplace_back(p[0].get<int>(), at);
                return true;
            });
        } else if (key == "mouse") {
            ok = ReadPair(v, s.mouse);
        } else if (key == "scroll") {
            ok = ReadPair(v, s.mouseScroll);
        } else if (key == "buttons" && v.is_array() && v.size() == 3) {
            ok = std::all_of(v.begin(), v.end(), [](const Json& b) { return b.is_boolean(); });
            // ok in the loop condition keeps get<bool> from running on a value that is not a
            // boolean, which would throw.
            for (std::size_t i = 0; ok && i < 3; ++i) s.mouseButtons[i] = v[i].get<bool>();
        } else if (key == "cancel" && v.is_boolean()) {
            s.cancelTouches = v.get<bool>();
            ok = true;
        }
        if (!ok) return false;
    }
    return true;
}

// Reads [[frame, value]...] with frames rising inside [0, frames).
template <typename T, typename Read>
bool ReadChanges(const Json& j, std::int64_t frames, std::vector<std::pair<std::int64_t, T>>& out,
                 Read read) {
    if (!j.is_array()) return false;
    // Starting at -1 lets frame 0 in.
    std::int64_t last = -1;
    for (const Json& entry : j) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer()) return false;
        const std::int64_t frame = entry[0].get<std::int64_t>();
        // Strictly rising frames are what the binary search in FrameTimeAt and the forward walk in
        // ReplayInputSource rely on. With 100 frames, 0 then 5 passes, a second 5 is refused, and
        // so is 100.
        if (frame <= last || frame >= frames) return false;
        T value{};
        if (!read(entry[1], value)) return false;
        out.emplace_back(frame, std::move(value));
        last = frame;
    }
    return true;
}

}  // namespace

float RunRecording::FrameTimeAt(std::int64_t frame) const {
    // Finds the first change after `frame`; the one before it is in force. With changes at 10
    // (0.02) and 30 (0.016), frame 9 gets the starting frameTime, 10 to 29 get 0.02, and 30
    // onwards 0.016.
    const auto after = std::upper_bound(frameTimes.begin(), frameTimes.end(), frame,
                                        [](std::int64_t f, const auto& change) { return f < change.first; });
    return after == frameTimes.begin() ? frameTime : std::prev(after)->second;
}

nlohmann::ordered_json RunRecording::ToJson() const {
    Json out;
    out["format"] = kFormat;
    out["version"] = version;
    out["seed"] = seed;
    out["frameTime"] = frameTime;
    out["frames"] = frames;
    Json times = Json::array();
    for (const auto& [frame, seconds] : frameTimes) times.push_back(Json::array({frame, seconds}));
    out["frameTimes"] = times;
    Json changes = Json::array();
    for (const auto& [frame, snapshot] : timeline)
        changes.push_back(Json::array({frame, SnapshotJson(snapshot)}));
    out["timeline"] = changes;
    if (heldWeather) out["heldWeather"] = *heldWeather;
    // Both lists are written even if one is empty, because Load refuses a "face" that lacks
    // either.
    if (!faceSteers.empty() || !faceAnswers.empty()) {
        Json steers = Json::array(), answers = Json::array();
        for (const auto& [frame, on] : faceSteers) steers.push_back(Json::array({frame, on}));
        for (const auto& [frame, target] : faceAnswers) answers.push_back(Json::array({frame, target}));
        out["face"] = Json{{"steers", steers}, {"answers", answers}};
    }
    if (!ghost.empty()) out["ghost"] = ghost.ToJson();
    return out;
}

bool RunRecording::Save(const std::filesystem::path& file) const {
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The flush is checked too, since buffered text may fail to reach the file only then, as
        // on a full disk. The block closes the stream before the rename.
        if (!(out << ToJson().dump() << '\n') || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, file, error);
    return !error;
}

std::optional<RunRecording> RunRecording::Load(const std::filesystem::path& file, const std::string& version,
                                               std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) {
        error = "no such file";
        return std::nullopt;
    }
    // Checked before the text is read into memory. If the size cannot be had, file_size returns
    // the largest value, so that file is refused here as well.
    if (std::filesystem::file_size(file, code) > kMaxFileBytes) {
        error = "too large to be a recording";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off: broken text comes back as a discarded value.
    const Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        error = "not a whole recording (cut short, or not one at all)";
        return std::nullopt;
    }
    // is_object has to come first, as value() throws on anything but an object. A missing "format"
    // yields null, which does not match.
    if (!j.is_object() || j.value("format", Json()) != kFormat) {
        error = "not a recording";
        return std::nullopt;
    }
    RunRecording r;
    const Json& v = j.value("version", Json());
    r.version = v.is_string() ? v.get<std::string>() : std::string();
    if (r.version != version) {
        error = "recorded by version '" + r.version + "', this is " + version;
        return std::nullopt;
    }
    const auto bad = [&](const char* what) {
        error = std::string("its ") + what + " is unusable";
        return std::nullopt;
    };
    const Json& seed = j.value("seed", Json());
    // The parser holds whole numbers from 0 up as unsigned, so negative and fractional seeds fail.
    // The range is tested in 64 bits before narrowing: 4294967296 would otherwise wrap to seed 0.
    if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > UINT32_MAX) return bad("seed");
    r.seed = seed.get<std::uint32_t>();
    if (!ReadFloat(j.value("frameTime", Json()), r.frameTime) || r.frameTime <= 0.0f || r.frameTime > 1.0f)
        return bad("frame time");
    const Json& frames = j.value("frames", Json());
    if (!frames.is_number_integer() || frames.get<std::int64_t>() < 0) return bad("frame count");
    // Must be set before the lists below are read, as ReadChanges uses it as their upper bound.
    r.frames = frames.get<std::int64_t>();
    const auto readLength = [](const Json& e, float& out) {
        return ReadFloat(e, out) && out > 0.0f && out <= 1.0f;
    };
    // The list is required even when it has no entries: a missing key yields null, which is not an
    // array.
    if (!ReadChanges(j.value("frameTimes", Json()), r.frames, r.frameTimes, readLength))
        return bad("frame times");
    if (!ReadChanges(j.value("timeline", Json()), r.frames, r.timeline, ReadSnapshot))
        return bad("input timeline");
    // This part, "face" and "ghost" may be absent, but one that is present and unusable refuses
    // the recording.
    if (j.contains("heldWeather")) {
        float held = 0.0f;
        if (!ReadFloat(j["heldWeather"], held) || !(held >= 0.0f && held <= 1.0f)) return bad("held weather");
        r.heldWeather = held;
    }
    if (j.contains("face")) {
        const Json& face = j["face"];
        const auto readOn = [](const Json& e, bool& out) {
            if (!e.is_boolean()) return false;
            out = e.get<bool>();
            return true;
        };
        const auto readTarget = [](const Json& e, float& out) { return ReadFloat(e, out) && out >= 0.0f && out <= 1.0f; };
        if (!face.is_object() || !ReadChanges(face.value("steers", Json()), r.frames, r.faceSteers, readOn) ||
            !ReadChanges(face.value("answers", Json()), r.frames, r.faceAnswers, readTarget))
            return bad("face timeline");
    }
    // FromJson fills in `error` itself, so bad is not used here.
    if (j.contains("ghost") && !GhostTrack::FromJson(j["ghost"], r.ghost, error)) return std::nullopt;
    return r;
}

// The recording is held by reference and written on each poll, so it must outlive this source.
RecordingInputSource::RecordingInputSource(std::shared_ptr<engine::InputSource> inner,
                                           RunRecording& recording)
    : inner_(std::move(inner)), recording_(recording) {}

void RecordingInputSource::Poll(InputSnapshot& now) {
    if (inner_) inner_->Poll(now);
    const InputSnapshot nothing;
    // An empty timeline counts as nothing held, so a run that begins without input gets no entry
    // until something changes.
    const InputSnapshot& before = recording_.timeline.empty() ? nothing : recording_.timeline.back().second;
    // A key tapped in frame 7 alone gives two entries, 7 with the tap and 8 without it. `before`
    // may point into the timeline, and emplace_back can move its storage, so it must not be used
    // after this line.
    if (!SameInput(now, before)) recording_.timeline.emplace_back(frame_, now);
    // Updated on each poll, so the count is right whenever the run stops, and it stays above the
    // frame number of each entry just noted.
    recording_.frames = ++frame_;
}

ReplayInputSource::ReplayInputSource(RunRecording recording, std::shared_ptr<engine::InputSource> live)
    : recording_(std::move(recording)), live_(std::move(live)) {}

void ReplayInputSource::Poll(InputSnapshot& now) {
    bool quit = false;
    if (live_) {
        // The live source is polled for its quit request; whatever else it put into `now` is
        // overwritten below.
        live_->Poll(now);
        quit = now.quitRequested;
    }
    // With entries at 2 and 5, polls 0 and 1 give an empty snapshot, 2 to 4 the first entry and 5
    // onwards the second. The last entry stays held after the list runs out.
    while (next_ < recording_.timeline.size() && recording_.timeline[next_].first <= frame_)
        held_ = recording_.timeline[next_++].second;
    now = held_;
    now.quitRequested = quit;
    ++frame_;
}
