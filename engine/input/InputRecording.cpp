/*
 * Turns an input recording into text and back, one JSON object per line: a header with the start
 * state, then clock steps and events in frame order, then an end line with the frame count.
 * Reading goes from Load through FromText to a Reader, which stops at the first bad line and gives
 * either a whole recording or an error text. Writing goes from Save through ToText. Both
 * directions share the line format, so a changed key or order has to change in both.
 */
#include "engine/input/InputRecording.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/detail/EventJson.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "mixsip input";
constexpr int kMaxSide = 8192;

/// Reads a recording line by line, keeping the number of the line for its error.
class Reader {
public:
    explicit Reader(std::string name) : name_(std::move(name)) {}

    // Works once per Reader, since the header flag and last frame are not reset and the result is
    // moved out.
    InputRecording::Loaded Read(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        bool ended = false;
        while (std::getline(in, raw)) {
            ++lineNumber_;
            if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
            if (ended) return Fail("there is more after the end line");
            json line = json::parse(raw, nullptr, false);
            if (line.is_discarded() || !line.is_object()) return Fail("not a JSON object");
            // The first non-blank line must be the header; after it, an "end" key closes the
            // recording and other lines are entries. Each of the three leaves its reason in error_
            // when it returns false.
            bool ok = !header_               ? Header(line)
                      : line.contains("end") ? End(line, ended)
                                             : Entry(line);
            if (!ok) return Fail(error_);
        }
        if (!header_) return Fail("empty: no header line", false);
        if (!ended) return Fail("it stops before its end line (was the session cut short?)", false);
        return {std::move(recording_), {}};
    }

private:
    InputRecording::Loaded Fail(const std::string& what, bool atLine = true) {
        std::string where = atLine ? " line " + std::to_string(lineNumber_) : "";
        return {std::nullopt, "bad recording " + name_ + where + ": " + what};
    }

    // Checks the required fields before storing them, and sets header_ last so that the next line
    // is read as an entry or the end.
    bool Header(const json& line) {
        if (line.value("recording", std::string()) != kFormat) {
            error_ = "not an input recording (the first line has no \"recording\": \"" +
                     std::string(kFormat) + "\")";
            return false;
        }
        auto version = line.find("version");
        if (version == line.end() || !version->is_number_integer() || version->get<int>() < 1) {
            error_ = "\"version\" needs a whole number from 1";
            return false;
        }
        if (version->get<int>() > InputRecording::kVersion) {
            error_ = "made by a newer program (version " + std::to_string(version->get<int>()) +
                     "); this one reads version " + std::to_string(InputRecording::kVersion);
            return false;
        }
        auto seed = line.find("seed");
        auto screen = line.find("screen");
        auto clock = line.find("wallClock");
        // Compared as 64 bits, so that narrowing to uint32_t further down cannot cut the value.
        if (seed == line.end() || !seed->is_number_unsigned() ||
            seed->get<uint64_t>() > UINT32_MAX) {
            error_ = "\"seed\" needs a whole number from 0 to " + std::to_string(UINT32_MAX);
            return false;
        }
        auto side = [](const json& v) {
            return v.is_number_integer() && v.get<int64_t>() >= 1 && v.get<int64_t>() <= kMaxSide;
        };
        if (screen == line.end() || !screen->is_array() || screen->size() != 2 ||
            !side((*screen)[0]) || !side((*screen)[1])) {
            error_ = "\"screen\" needs [width, height], each from 1 to " + std::to_string(kMaxSide);
            return false;
        }
        // Types other than string are tested as integers. It dereferences clock, so the end() test
        // has to come before the first call.
        auto has = [&](const char* key, json::value_t type) {
            return clock->is_object() && clock->contains(key) &&
                   (type == json::value_t::string ? clock->at(key).is_string()
                                                  : clock->at(key).is_number_integer());
        };
        if (clock == line.end() || !has("utcMs", json::value_t::number_integer) ||
            !has("zoneOffset", json::value_t::number_integer) ||
            !has("zone", json::value_t::string)) {
            error_ = "\"wallClock\" needs utcMs, zoneOffset and zone";
            return false;
        }
        recording_.seed = seed->get<uint32_t>();
        recording_.screenWidth = (*screen)[0].get<int>();
        recording_.screenHeight = (*screen)[1].get<int>();
        recording_.utcMilliseconds = clock->at("utcMs").get<int64_t>();
        recording_.zoneOffsetSeconds = clock->at("zoneOffset").get<int>();
        recording_.zoneName = clock->at("zone").get<std::string>();
        if (auto start = line.find("start"); start != line.end() && start->is_object()) {
            recording_.start = *start;
        }
        header_ = true;
        return true;
    }

    /// The frame of an entry: whole, from 0, never before the previous entry's.
    bool Frame(const json& line, int64_t& frame) {
        auto it = line.find("frame");
        // Several entries can share a frame: after frame 12 another 12 passes and 11 fails.
        if (it == line.end() || !it->is_number_integer() || it->get<int64_t>() < lastFrame_) {
            error_ = lastFrame_ == 0
                         ? "\"frame\" needs a whole number from 0"
                         : "\"frame\" needs a whole number from " + std::to_string(lastFrame_) +
                               " (entries come in frame order)";
            return false;
        }
        frame = lastFrame_ = it->get<int64_t>();
        return true;
    }

    bool Entry(const json& line) {
        int64_t frame = 0;
        if (!Frame(line, frame)) return false;
        if (auto step = line.find("step"); step != line.end()) {
            // A frame of more than a second is cut by the runtime anyway; refuse it as damage.
            if (!step->is_number() || !(step->get<double>() >= 0) || step->get<double>() > 1) {
                error_ = "\"step\" needs seconds from 0 to 1";
                return false;
            }
            recording_.steps.push_back({frame, step->get<double>()});
            return true;
        }
        InputEvent event;
        if (!detail::EventFromJson(line, event, error_)) return false;
        recording_.events.push_back({frame, event});
        return true;
    }

    bool End(const json& line, bool& ended) {
        auto end = line.find("end");
        // Equality is allowed: frames count from 0, so an event at frame 5 may precede an end of
        // 5, one past the last frame that ran.
        if (!end->is_number_integer() || end->get<int64_t>() < lastFrame_) {
            error_ = "\"end\" needs the number of frames, at least the last entry's frame (" +
                     std::to_string(lastFrame_) + ")";
            return false;
        }
        recording_.frames = end->get<int64_t>();
        // StepAt gives 0 before the first step, so frames ahead of it would not advance the clock.
        // A recording of 0 frames needs no step.
        if (recording_.frames > 0 && (recording_.steps.empty() || recording_.steps[0].frame != 0)) {
            error_ = "no frame step from frame 0";
            return false;
        }
        ended = true;
        return true;
    }

    std::string name_;
    int lineNumber_ = 0;
    bool header_ = false;
    int64_t lastFrame_ = 0;
    std::string error_;
    InputRecording recording_;
};

}  // namespace

// A step holds until the next one: with 0.016 from frame 0 and 0.033 from frame 3, frame 2 gives
// 0.016 and frame 3 gives 0.033. The early break relies on steps in ascending frame order.
double InputRecording::StepAt(int64_t frame) const {
    double seconds = 0;
    for (const Step& s : steps) {
        if (s.frame > frame) break;
        seconds = s.seconds;
    }
    return seconds;
}

std::string InputRecording::ToText() const {
    json header = {
        {"recording", kFormat},
        {"version", kVersion},
        {"seed", seed},
        {"screen", {screenWidth, screenHeight}},
        {"wallClock",
         {{"utcMs", utcMilliseconds}, {"zoneOffset", zoneOffsetSeconds}, {"zone", zoneName}}},
        {"start", start}};
    // dump() without indentation stays on one line and escapes line breaks inside strings, which
    // reading line by line depends on.
    std::string text = header.dump() + "\n";
    // Steps and events merge in frame order; at one frame the step comes first.
    size_t s = 0;
    // Runs one pass beyond the last event to write the remaining steps, with INT64_MAX as the
    // limit. Steps at 0 and 5 with an event at 3 come out as 0, 3, 5. Both lists must already be
    // in frame order, or Reader refuses the text.
    for (size_t e = 0; e <= events.size(); ++e) {
        int64_t upTo = e < events.size() ? events[e].frame : INT64_MAX;
        for (; s < steps.size() && steps[s].frame <= upTo; ++s) {
            text += json{{"frame", steps[s].frame}, {"step", steps[s].seconds}}.dump() + "\n";
        }
        if (e == events.size()) break;
        json line = {{"frame", events[e].frame}};
        // update() overwrites equal keys, so the event's fields must not include frame, nor step
        // or end, which Reader takes for other kinds of line.
        line.update(detail::EventToJson(events[e].event));
        text += line.dump() + "\n";
    }
    text += json{{"end", frames}}.dump() + "\n";
    return text;
}

std::string InputRecording::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << ToText();
    // Closing flushes the buffer, so the check after it also catches a write that fails only then,
    // as on a full disk.
    out.close();
    if (!out) return "cannot write the recording " + file.string();
    return {};
}

InputRecording::Loaded InputRecording::FromText(const std::string& text, const std::string& name) {
    return Reader(name).Read(text);
}

InputRecording::Loaded InputRecording::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overloads do not throw on a file system error, so such a path ends in the
    // message below.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return {std::nullopt,
                "cannot read the recording " + file.string() +
                    (std::filesystem::exists(file, ec) ? ": not a file" : ": no such file")};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) return {std::nullopt, "cannot read the recording " + file.string()};
    return FromText(text.str(), file.string());
}

}  // namespace engine
