/*
 * Answers the publisher's HTTP endpoints. Each handler builds an Exchange, which draws the
 * request's fault, then decodes the body or path, chooses the normal reply, records what arrived
 * and sends. Recording comes first so that the entry is in place before any latency or stall wait
 * begins. The routes capture one ServerState by reference, so it must outlive the server's use of
 * them.
 */
#include "tools/devserver/PublisherRoutes.h"

#include <optional>
#include <string>
#include <utility>

#include "tools/devserver/JsonText.h"
#include "tools/devserver/Paths.h"
#include "tools/devserver/WireFormat.h"

namespace tools::devserver {

namespace {

// Neither the accepted line nor JSON, with a control character that the game strips first.
constexpr std::string_view kGarbage = "\x02<html>garbage{\"successCount\":";

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

Reply JsonReply(int status, const nlohmann::json& body) {
    return {status, JsonText(body), "application/json"};
}

Reply TextReply(int status, std::string body) {
    return {status, std::move(body), "text/plain"};
}

/// One request's way through the server: the fault it draws, the entries it records, the reply.
class Exchange {
public:
    // The fault is taken once and kept, so the entry's "fault", the recorded status and the reply
    // sent all rest on the same answer.
    Exchange(ServerState& state, const httplib::Request& req, httplib::Response& res)
        : state_(state), req_(req), res_(res), fault_(state.faults.Take(req.path)) {}

    /// False when a fault replaces the normal reply, so message errors are not used up on it.
    bool RepliesNormally() const { return !fault_ || fault_->kind == FaultKind::Stall; }

    // A null argument works too: nlohmann turns null into an object on the first assignment, and a
    // batch element that is not a string arrives here that way.
    nlohmann::json Entry(nlohmann::json fields = nlohmann::json::object()) const {
        fields["method"] = req_.method;
        fields["path"] = req_.path;
        if (fault_) fields["fault"] = FaultName(fault_->kind);
        return fields;
    }

    // "duplicate" is read from the returned entry because the record sets it there; it is missing
    // when the entry has no string uuid, hence the false default.
    void Record(nlohmann::json entry, const Reply& normal) {
        entry["status"] = StatusFor(normal);
        const nlohmann::json stored = state_.record.Add(std::move(entry));
        if (stored.value("duplicate", false)) {
            state_.Log("duplicate uuid " + stored.value("uuid", "") + " on " + req_.path);
        }
    }

    // Waits the path's latency first; Stall then waits again and lets the normal reply through.
    // With a latency of 200 ms and a stall of 5000 ms, the reply is set after about 5200 ms unless
    // Stop cuts the waits short. The other kinds replace the whole reply, even a 400 or 404.
    void Send(Reply normal) {
        if (fault_) {
            state_.Log("injected " + std::string(FaultName(fault_->kind)) + " on " + req_.method +
                       " " + req_.path);
        }
        state_.Wait(state_.faults.Latency(req_.path));
        Reply reply = std::move(normal);
        if (fault_) {
            switch (fault_->kind) {
                case FaultKind::Status500:
                    reply = TextReply(500, "injected failure");
                    break;
                case FaultKind::Empty:
                    reply = TextReply(200, "");
                    break;
                case FaultKind::Garbage:
                    reply = TextReply(200, std::string(kGarbage));
                    break;
                case FaultKind::Stall:
                    state_.Wait(fault_->stall);
                    break;
            }
        }
        res_.status = reply.status;
        res_.set_content(reply.body, reply.contentType.c_str());
    }

private:
    // Must mirror the switch in Send, since the entry is stored before the reply is replaced. A
    // normal 404 is recorded as 404 under Stall, 200 under Empty or Garbage, and 500 under
    // Status500.
    int StatusFor(const Reply& normal) const {
        if (fault_ && fault_->kind == FaultKind::Status500) return 500;
        return RepliesNormally() ? normal.status : 200;
    }

    ServerState& state_;
    const httplib::Request& req_;
    httplib::Response& res_;
    std::optional<Fault> fault_;
};

void SingleMessage(ServerState& state, const httplib::Request& req, httplib::Response& res) {
    Exchange exchange(state, req, res);
    DecodedMessage decoded = DecodeEnvelope(req.body);
    Reply reply = TextReply(200, std::string(kEventLogAccepted));
    nlohmann::json entry = exchange.Entry(std::move(decoded.fields));
    // A malformed envelope is logged and recorded even if a fault then replaces its 400, and it
    // draws no message error.
    if (!decoded.error.empty()) {
        state.Log("malformed message on " + req.path + ": " + decoded.error);
        entry["error"] = decoded.error;
        reply = TextReply(400, "malformed envelope: " + decoded.error);
    } else if (exchange.RepliesNormally()) {
        if (auto rejected =
                state.messageErrors.Take(entry.value("event", ""), entry.value("uuid", ""))) {
            // The entry takes its copy first, because the reply moves the string away. A rejection
            // still goes out with status 200.
            entry["rejected"] = *rejected;
            reply = TextReply(200, std::move(*rejected));
        }
    }
    exchange.Record(std::move(entry), reply);
    exchange.Send(std::move(reply));
}

// Judges each element separately, so one bad envelope does not fail the others; only a body that
// is not an array is refused as a whole.
void Batch(ServerState& state, const httplib::Request& req, httplib::Response& res) {
    Exchange exchange(state, req, res);
    DecodedBatch batch = DecodeBatch(req.body);
    if (!batch.error.empty()) {
        state.Log("malformed batch on " + req.path + ": " + batch.error);
        const Reply reply = JsonReply(400, {{"error", batch.error}});
        exchange.Record(exchange.Entry({{"error", batch.error}}), reply);
        exchange.Send(reply);
        return;
    }
    nlohmann::json errors = nlohmann::json::array();
    std::vector<nlohmann::json> entries;
    for (std::size_t i = 0; i < batch.messages.size(); ++i) {
        DecodedMessage& decoded = batch.messages[i];
        nlohmann::json entry = exchange.Entry(std::move(decoded.fields));
        entry["batchIndex"] = i;
        entry["batchSize"] = batch.messages.size();
        std::optional<std::string> exception;
        if (!decoded.error.empty()) {
            state.Log("malformed message " + std::to_string(i) + " in batch: " + decoded.error);
            entry["error"] = decoded.error;
            exception = "malformed envelope: " + decoded.error;
        } else if (exchange.RepliesNormally()) {
            exception = state.messageErrors.Take(entry.value("event", ""), entry.value("uuid", ""));
            if (exception) entry["rejected"] = *exception;
        }
        // batch.elements runs parallel to batch.messages, so the same index gives back the element
        // that failed.
        if (exception) errors.push_back({{"exception", *exception}, {"data", batch.elements[i]}});
        entries.push_back(std::move(entry));
    }
    // Counted before errors is moved into the reply. With three messages, one malformed and one
    // rejected, errors holds two items, so successCount is 1 and failCount is 2.
    const std::size_t failed = errors.size();
    const Reply reply = JsonReply(200, {{"successCount", batch.messages.size() - failed},
                                        {"failCount", failed},
                                        {"errors", std::move(errors)}});
    // An empty array gives no entries in the loop; without this one the request would leave no
    // trace in the record.
    if (entries.empty()) entries.push_back(exchange.Entry({{"batchSize", 0}}));
    // Entries wait until here because their status comes from the finished reply. It belongs to
    // the whole request, so a rejected message also shows 200 unless a fault changes it.
    for (auto& entry : entries) exchange.Record(std::move(entry), reply);
    exchange.Send(reply);
}

// A missing device id is not an error: the decoder stores an empty string, which is looked up like
// any other id.
void AbConfig(ServerState& state, const httplib::Request& req, httplib::Response& res) {
    Exchange exchange(state, req, res);
    DecodedConfigRequest decoded = DecodeConfigRequest(req.body);
    nlohmann::json entry = exchange.Entry(std::move(decoded.fields));
    Reply reply;
    if (!decoded.error.empty()) {
        state.Log("malformed configuration request: " + decoded.error);
        entry["error"] = decoded.error;
        reply = JsonReply(400, {{"error", decoded.error}});
    } else if (auto config = state.abConfigs.Find(entry.value("deviceId", ""))) {
        reply = JsonReply(200, *config);
    } else {
        reply = JsonReply(404, {{"error", "no configuration for this device"}});
    }
    exchange.Record(std::move(entry), reply);
    exchange.Send(std::move(reply));
}

void AdConfig(ServerState& state, const httplib::Request& req, httplib::Response& res) {
    Exchange exchange(state, req, res);
    const std::string appId = req.matches[1];
    const auto document = state.adConfigs.Find(appId);
    Reply reply = document ? TextReply(200, JsonText(*document))
                           : TextReply(404, "no ad configuration for " + appId);
    exchange.Record(exchange.Entry({{"appId", appId}}), reply);
    exchange.Send(std::move(reply));
}

void Probe(ServerState& state, const httplib::Request& req, httplib::Response& res) {
    Exchange exchange(state, req, res);
    Reply reply = TextReply(200, "ok");
    exchange.Record(exchange.Entry(), reply);
    exchange.Send(std::move(reply));
}

void Unrouted(ServerState& state, const httplib::Request& req, httplib::Response& res) {
    state.Log("no route for " + req.method + " " + req.path);
    Exchange exchange(state, req, res);
    Reply reply = TextReply(404, "no route for " + req.method + " " + req.path);
    exchange.Record(exchange.Entry({{"error", "no route"}}), reply);
    exchange.Send(std::move(reply));
}

std::string Pattern(std::string_view path) {
    return std::string(path);
}

}  // namespace

void AddPublisherRoutes(httplib::Server& server, ServerState& state) {
    using httplib::Request;
    using httplib::Response;
    server.Post(Pattern(kEventLogPath),
                [&state](const Request& req, Response& res) { SingleMessage(state, req, res); });
    server.Post(Pattern(kBatchEventLogPath),
                [&state](const Request& req, Response& res) { Batch(state, req, res); });
    server.Post(Pattern(kAbConfigPath),
                [&state](const Request& req, Response& res) { AbConfig(state, req, res); });
    // The backslash escapes only the first character of the suffix. The capture becomes the appId
    // and may contain slashes.
    server.Get(Pattern(kAdConfigPrefix) + "(.+)\\" + std::string(kAdConfigSuffix),
               [&state](const Request& req, Response& res) { AdConfig(state, req, res); });
    // The bare path matches, and so does one with "_abc" appended; "_1" goes to the fallback.
    server.Get(Pattern(kProbePath) + "(_[A-Za-z]+)?",
               [&state](const Request& req, Response& res) { Probe(state, req, res); });

    // Last, since routes match in the order they were added; the control routes are left out.
    const auto fallback = [&state](const Request& req, Response& res) {
        Unrouted(state, req, res);
    };
    const std::string everythingElse = "(?!" + Pattern(kControlPrefix) + ").*";
    server.Get(everythingElse, fallback);
    server.Post(everythingElse, fallback);
    server.Put(everythingElse, fallback);
    server.Delete(everythingElse, fallback);
}

}  // namespace tools::devserver
