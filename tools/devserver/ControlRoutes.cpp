/*
 * Answers the JSON commands under the control prefix. A request enters Dispatch, which looks up
 * its method and name in the Commands table, parses the body into an object and runs the matching
 * function on the shared ServerState. The small readers at the top check the body's members and
 * throw ControlError, which Dispatch turns into a 400 with the command's usage text. Commands read
 * all their arguments before they change the state, so a refused one leaves it untouched.
 */
#include "tools/devserver/ControlRoutes.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/devserver/JsonText.h"
#include "tools/devserver/Paths.h"

namespace tools::devserver {

namespace {

/// A command that cannot be carried out as asked: answered 400 with its message.
struct ControlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Command = std::function<nlohmann::json(ServerState&, const httplib::Request&,
                                             const nlohmann::json& body)>;

// JSON null counts as absent here, so a client may send null for an optional member. The pointer
// refers into body and is valid only as long as body is.
const nlohmann::json* Find(const nlohmann::json& body, const char* name) {
    const auto found = body.find(name);
    return found == body.end() || found->is_null() ? nullptr : &*found;
}

// An absent member and an empty string give the same result; a value of another type throws.
std::string OptionalString(const nlohmann::json& body, const char* name) {
    const nlohmann::json* value = Find(body, name);
    if (value == nullptr) return {};
    if (!value->is_string()) throw ControlError(std::string("\"") + name + "\" must be a string");
    return value->get<std::string>();
}

/// Absent, empty or "*": every path.
std::string PathOf(const nlohmann::json& body) {
    std::string path = OptionalString(body, "path");
    return path == "*" ? std::string() : path;
}

// A fallback below least marks the member as required, since it could never be a permitted value.
// MsOf passes -1 with a least of 0, so a missing "ms" throws; CountOf passes 1 and 1, so a missing
// "count" gives 1. A number written as 2.0 is refused, because the parser stores it as floating
// point.
long long Integer(const nlohmann::json& body, const char* name, long long fallback,
                  long long least) {
    const nlohmann::json* value = Find(body, name);
    if (value == nullptr) {
        if (fallback < least) throw ControlError(std::string("\"") + name + "\" is required");
        return fallback;
    }
    if (!value->is_number_integer() || value->get<long long>() < least) {
        throw ControlError(std::string("\"") + name + "\" must be an integer of at least " +
                           std::to_string(least));
    }
    return value->get<long long>();
}

int CountOf(const nlohmann::json& body) {
    return static_cast<int>(Integer(body, "count", 1, 1));
}

std::chrono::milliseconds MsOf(const nlohmann::json& body) {
    return std::chrono::milliseconds(Integer(body, "ms", -1, 0));
}

/// A member that must be present; JSON null is a value here ("no document").
const nlohmann::json& Required(const nlohmann::json& body, const char* name) {
    const auto found = body.find(name);
    if (found == body.end()) throw ControlError(std::string("\"") + name + "\" is required");
    return *found;
}

// JSON null becomes nullopt, which DocumentTable::Set takes as removal of a key and SetFallback as
// having no document.
std::optional<nlohmann::json> DocumentOrNone(const nlohmann::json& value) {
    return value.is_null() ? std::nullopt : std::optional<nlohmann::json>(value);
}

nlohmann::json Ok() {
    return {{"ok", true}};
}

// Queues a fault for later requests; without "reply" it is "500". FaultKindFromName also knows
// "stall", but that is refused here because a stall needs a duration and has its own command. With
// "count" 2 and no path, the rule lasts for two matches on whatever paths come.
nlohmann::json Fail(ServerState& state, const httplib::Request&, const nlohmann::json& body) {
    const std::string name = OptionalString(body, "reply");
    const auto kind = FaultKindFromName(name.empty() ? "500" : name);
    if (!kind || *kind == FaultKind::Stall) {
        throw ControlError("\"reply\" must be \"500\", \"empty\" or \"garbage\"");
    }
    state.faults.Add(PathOf(body), {*kind, {}}, CountOf(body));
    return Ok();
}

// The duration travels inside the Fault, where Fail leaves it at zero.
nlohmann::json Stall(ServerState& state, const httplib::Request&, const nlohmann::json& body) {
    state.faults.Add(PathOf(body), {FaultKind::Stall, MsOf(body)}, CountOf(body));
    return Ok();
}

// Replaces the path's earlier latency instead of queueing behind it, and stays until it is changed
// or cleared.
nlohmann::json Latency(ServerState& state, const httplib::Request&, const nlohmann::json& body) {
    state.faults.SetLatency(PathOf(body), MsOf(body));
    return Ok();
}

nlohmann::json AbConfig(ServerState& state, const httplib::Request&, const nlohmann::json& body) {
    // Read with Required and not Find, because null has a meaning: with a "deviceId" it drops that
    // device's own document so the fallback applies again, and without one it removes the fallback
    // itself.
    const nlohmann::json& config = Required(body, "config");
    if (!config.is_object() && !config.is_null()) {
        throw ControlError("\"config\" must be an object, or null for none");
    }
    if (Find(body, "deviceId") == nullptr) {
        state.abConfigs.SetFallback(DocumentOrNone(config));
    } else {
        state.abConfigs.Set(OptionalString(body, "deviceId"), DocumentOrNone(config));
    }
    return Ok();
}

// Takes any JSON value as the document, where AbConfig insists on an object or null.
nlohmann::json AdConfig(ServerState& state, const httplib::Request&, const nlohmann::json& body) {
    const auto document = DocumentOrNone(Required(body, "document"));
    if (Find(body, "appId") == nullptr) {
        state.adConfigs.SetFallback(document);
    } else {
        state.adConfigs.Set(OptionalString(body, "appId"), document);
    }
    return Ok();
}

nlohmann::json MessageError(ServerState& state, const httplib::Request&,
                            const nlohmann::json& body) {
    MessageErrors::Rule rule;
    rule.event = OptionalString(body, "event");
    rule.uuid = OptionalString(body, "uuid");
    // An absent or empty text leaves the default of Rule::exception in place.
    if (std::string exception = OptionalString(body, "exception"); !exception.empty()) {
        rule.exception = std::move(exception);
    }
    rule.count = CountOf(body);
    state.messageErrors.Add(std::move(rule));
    return Ok();
}

nlohmann::json ReadRecord(ServerState& state, const httplib::Request& req, const nlohmann::json&) {
    // get_param_value gives an empty string when the query has no "path".
    return state.record.Entries(req.get_param_value("path"));
}

nlohmann::json Summary(ServerState& state, const httplib::Request&, const nlohmann::json&) {
    return state.record.Summary();
}

nlohmann::json ClearRecord(ServerState& state, const httplib::Request&, const nlohmann::json&) {
    state.record.Clear();
    return Ok();
}

nlohmann::json Reset(ServerState& state, const httplib::Request&, const nlohmann::json&) {
    state.ResetKnobs();
    return Ok();
}

struct Entry {
    Command run;
    const char* usage;
};

using CommandTable = std::map<std::pair<std::string, std::string>, Entry>;

// Keyed by method and name together, so one name can serve several verbs: GET record reads the
// record and DELETE record clears it. The table is built once, on first use, and is const
// afterwards, so worker threads can share it without a lock.
const CommandTable& Commands() {
    static const CommandTable table = {
        {{"POST", "fail"},
         {Fail,
          R"({"path"?: "/event-log-v2" or "*", "count"?: 1, "reply": "500"|"empty"|"garbage"})"}},
        {{"POST", "stall"}, {Stall, R"({"path"?, "count"?: 1, "ms": 5000})"}},
        {{"POST", "latency"}, {Latency, R"({"path"?, "ms": 50}; ms 0 removes it)"}},
        {{"POST", "ab-config"}, {AbConfig, R"({"deviceId"?: "...", "config": {...} or null})"}},
        {{"POST", "ad-config"}, {AdConfig, R"({"appId"?: "...", "document": {...} or null})"}},
        {{"POST", "message-errors"},
         {MessageError, R"({"event"?, "uuid"?, "exception"?: "...", "count"?: 1})"}},
        {{"GET", "record"}, {ReadRecord, "?path=/event-log-v2 keeps one path"}},
        {{"GET", "summary"}, {Summary, "counts by path and event, duplicates, faults"}},
        {{"POST", "clear"}, {ClearRecord, "forgets the record and the uuids seen"}},
        {{"DELETE", "record"}, {ClearRecord, "same as POST clear"}},
        {{"POST", "reset"}, {Reset, "every knob back to its start value"}},
    };
    return table;
}

// Built from the table Dispatch searches, so a new entry is listed without further work, under a
// key such as "POST /_control/fail".
nlohmann::json Help() {
    nlohmann::json help = nlohmann::json::object();
    for (const auto& [key, entry] : Commands()) {
        help[key.first + " " + std::string(kControlPrefix) + key.second] = entry.usage;
    }
    return help;
}

void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    // JsonText replaces invalid UTF-8, which a plain dump would throw on; error texts echo the
    // request's path and may contain such bytes.
    res.set_content(JsonText(body), "application/json");
}

void Dispatch(ServerState& state, const httplib::Request& req, httplib::Response& res) {
    // The part of the path after the prefix, further slashes included; empty for the bare prefix,
    // which lists the commands on GET.
    const std::string name = req.matches[1];
    if (name.empty() && req.method == "GET") return Answer(res, 200, Help());
    const auto command = Commands().find({req.method, name});
    if (command == Commands().end()) {
        state.Log("unknown control command: " + req.method + " " + req.path);
        return Answer(res, 400,
                      {{"error", "unknown control command: " + req.method + " " + req.path +
                                     " (GET " + std::string(kControlPrefix) + " lists them)"}});
    }
    // An empty body counts as {}, so commands without arguments need none. Malformed text parses
    // to a discarded value, which is not an object and fails the same check as an array would.
    nlohmann::json body = req.body.empty() ? nlohmann::json::object() : ParseJson(req.body);
    if (!body.is_object()) {
        state.Log("control command " + name + ": the body is not a JSON object");
        return Answer(res, 400, {{"error", "the body is not a JSON object"}});
    }
    // Only ControlError means a bad request. Any other exception passes on to the handler
    // DevServer installs, which answers 500.
    try {
        Answer(res, 200, command->second.run(state, req, body));
    } catch (const ControlError& e) {
        state.Log("control command " + name + ": " + e.what());
        Answer(res, 400, {{"error", e.what()}, {"usage", command->second.usage}});
    }
}

}  // namespace

// The handler keeps a reference to state, which must therefore outlive the server's use of these
// routes. PUT is registered although no command uses it, so that such a request gets the 400
// pointing to the command list.
void AddControlRoutes(httplib::Server& server, ServerState& state) {
    const std::string pattern = std::string(kControlPrefix) + "(.*)";
    const auto handler = [&state](const httplib::Request& req, httplib::Response& res) {
        Dispatch(state, req, res);
    };
    server.Get(pattern, handler);
    server.Post(pattern, handler);
    server.Put(pattern, handler);
    server.Delete(pattern, handler);
}

}  // namespace tools::devserver
