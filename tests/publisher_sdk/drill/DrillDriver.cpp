// The send-queue drill's two halves. "run" is a launch of the game as far as the SDK can tell:
// a runtime on the real wall clock, the SDK's start-up hooks, frames, and one level message at
// a steady rate; drill.sh kills it. "check" reads what the launches left behind and what the
// development server recorded, and gives the verdict.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/StartupHooks.h"
#include "engine/core/WallClock.h"
#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/analytics/facade/DWHLog.h"
#include "publisher_sdk/analytics/sending/LogSendService.h"
#include "publisher_sdk/analytics/startup/AnalyticsStartupHooks.h"
#include "publisher_sdk/core/host/SdkStartupHooks.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kDifficulty = "drill";
constexpr int kLevel = 1;

std::int64_t EpochMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<std::string> Arg(int argc, char** argv, const std::string& name) {
    for (int i = 2; i + 1 < argc; ++i) {
        if (argv[i] == name) return std::string(argv[i + 1]);
    }
    return std::nullopt;
}

bool Flag(int argc, char** argv, const std::string& name) {
    for (int i = 2; i < argc; ++i) {
        if (argv[i] == name) return true;
    }
    return false;
}

void Say(const std::string& line) {
    // Straight to the descriptor: the launch may be killed right after, and what was said
    // must be on record.
    const std::string text = line + "\n";
    [[maybe_unused]] auto written = ::write(STDOUT_FILENO, text.data(), text.size());
}

// ---------------------------------------------------------------------------------------------
// run

int Run(int argc, char** argv) {
    const int launch = std::stoi(Arg(argc, argv, "--launch").value_or("0"));
    const double rate = std::stod(Arg(argc, argv, "--rate").value_or("5"));
    const double maxSeconds = std::stod(Arg(argc, argv, "--max-seconds").value_or("30"));
    const bool drain = Flag(argc, argv, "--drain");

    engine::testing::TestRuntime rt;
    // The flush interval and the message times follow the wall clock: it must be the real one.
    engine::WallClock::Use(nullptr);
    publisher_sdk::RegisterSdkCoreStartupHooks();
    publisher_sdk::RegisterAnalyticsStartupHooks();
    engine::StartupHooks::Run(engine::StartupPhase::BeforeSplashScreen);
    engine::StartupHooks::Run(engine::StartupPhase::BeforeSceneLoad);
    engine::StartupHooks::Run(engine::StartupPhase::AfterSceneLoad);
    auto& service = publisher_sdk::LogSendService::Instance();
    const std::int64_t startedMs = EpochMs();
    Say("started " + std::to_string(launch));

    const auto start = Clock::now();
    const auto frame = std::chrono::microseconds(1000000 / 60);
    auto last = start;
    int sent = 0;
    int quietFrames = 0;
    // Messages queued whose write has not completed: (sequence, the change that holds them).
    std::vector<std::pair<int, std::uint64_t>> unwritten;
    while (true) {
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - start).count();
        if (elapsed > maxSeconds) break;
        rt.frame(std::chrono::duration<double>(now - last).count());
        last = now;
        if (drain) {
            // Drained once a flush has run since start and nothing waits, for half a second.
            const bool flushed =
                service.flushing()->invokableTime() >
                startedMs + publisher_sdk::LogSendService::FlushInterval.count() / 2;
            quietFrames = flushed && service.Count() == 0 ? quietFrames + 1 : 0;
            if (quietFrames >= 30) {
                Say("drained " + std::to_string(launch));
                std::_Exit(0);
            }
        } else {
            while (sent < static_cast<int>(elapsed * rate) + 1) {
                // wave = launch, duration = sequence: together they name the message.
                publisher_sdk::DWHLog::Log().LevelLog(kLevel, sent, launch, kDifficulty,
                                                      publisher_sdk::LevelStatus::Fail);
                Say("called " + std::to_string(launch) + " " + std::to_string(sent));
                unwritten.emplace_back(sent, service.Changes());
                ++sent;
            }
        }
        // "queued" once the write holding the message is complete: a kill from then on must
        // not lose it.
        const std::uint64_t written = service.WrittenChanges();
        std::erase_if(unwritten, [&](const auto& message) {
            if (message.second > written) return false;
            Say("queued " + std::to_string(launch) + " " + std::to_string(message.first));
            return true;
        });
        std::this_thread::sleep_until(now + frame);
    }
    Say("timeout " + std::to_string(launch));
    // No stop: like a kill, the drill judges only what was written at each change.
    std::_Exit(drain ? 3 : 0);
}

// ---------------------------------------------------------------------------------------------
// check

struct Launch {
    int id = 0;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    std::string how;    // kill or drain
    std::string phase;  // what the server was doing meanwhile
};

struct Arrival {
    std::size_t line = 0;
    std::int64_t timeMs = 0;
    std::string uuid;
    std::string event;
    std::string fault;
    int batch = -1;
    int wave = -1;
    int duration = -1;
};

std::optional<std::pair<int, int>> LevelName(const json& message) {
    if (!message.is_object() || message.value("difficulty$", "") != kDifficulty)
        return std::nullopt;
    if (!message.contains("wave") || !message.contains("duration")) return std::nullopt;
    return std::pair{message["wave"].get<int>(), message["duration"].get<int>()};
}

int Check(int argc, char** argv) {
    const fs::path work = Arg(argc, argv, "--work").value_or(".");
    int problems = 0;
    auto problem = [&](const std::string& text) {
        if (problems < 40) std::cout << "PROBLEM: " << text << "\n";
        ++problems;
    };

    std::vector<Launch> launches;
    {
        std::ifstream in(work / "launches.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            Launch l;
            if (words >> l.id >> l.startMs >> l.endMs >> l.how) {
                words >> l.phase;
                launches.push_back(l);
            }
        }
    }
    const auto kills = std::count_if(launches.begin(), launches.end(),
                                     [](const Launch& l) { return l.how == "kill"; });

    // What each launch said it queued and written: (launch, sequence); and what it had only
    // handed to the SDK, whose write a kill may have cut short.
    std::set<std::pair<int, int>> announced;
    std::set<std::pair<int, int>> called;
    for (const auto& l : launches) {
        std::ifstream in(work / "out" / ("launch-" + std::to_string(l.id) + ".txt"));
        std::string word;
        int launch = 0;
        int seq = 0;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            if (!(words >> word >> launch >> seq)) continue;
            if (word == "queued") announced.insert({launch, seq});
            if (word == "called") called.insert({launch, seq});
        }
    }

    // The data file after each kill: it must read, and every envelope it holds was queued.
    std::map<std::string, std::string> storedUuids;  // uuid -> event
    std::set<std::pair<int, int>> stored;
    int snapshots = 0;
    for (const auto& l : launches) {
        const auto file = work / "snap" / ("after-" + std::to_string(l.id) + ".txt");
        if (!fs::exists(file)) {
            const bool anyQueued = std::any_of(announced.begin(), announced.end(),
                                               [&](const auto& a) { return a.first <= l.id; });
            if (anyQueued) problem("no data file after launch " + std::to_string(l.id));
            continue;
        }
        ++snapshots;
        std::ifstream in(file);
        const json pool = json::parse(in, nullptr, false);
        if (!pool.is_object()) {
            problem("data file unreadable after launch " + std::to_string(l.id));
            continue;
        }
        if (!pool.contains("Request_Queue")) continue;
        const json queue = json::parse(pool["Request_Queue"].get<std::string>(), nullptr, false);
        if (queue.is_null()) continue;
        if (!queue.is_array()) {
            problem("stored queue unreadable after launch " + std::to_string(l.id));
            continue;
        }
        for (const auto& envelope : queue) {
            const json message = json::parse(envelope.value("data", ""), nullptr, false);
            if (!message.is_object()) {
                problem("stored envelope unreadable after launch " + std::to_string(l.id));
                continue;
            }
            storedUuids[message.value("uuid", "")] = envelope.value("event", "");
            if (auto name = LevelName(message)) stored.insert(*name);
        }
    }

    // The server's record, in arrival order (line order: the record outlives server restarts).
    std::vector<Arrival> arrivals;
    std::vector<std::string> batchFault;
    std::size_t faulted = 0;
    {
        std::ifstream in(work / "record.jsonl");
        std::string text;
        std::size_t lineNo = 0;
        while (std::getline(in, text)) {
            ++lineNo;
            const json entry = json::parse(text, nullptr, false);
            if (!entry.is_object()) {
                problem("record line " + std::to_string(lineNo) + " unreadable");
                continue;
            }
            if (entry.value("path", "") != "/batch/event-log-v2" &&
                entry.value("path", "") != "/event-log-v2") {
                continue;
            }
            Arrival a;
            a.line = lineNo;
            a.timeMs = entry.value("time", std::int64_t{0});
            a.uuid = entry.value("uuid", "");
            a.event = entry.value("event", "");
            a.fault = entry.value("fault", "");
            if (entry.value("batchIndex", 0) == 0 || batchFault.empty()) {
                batchFault.push_back(a.fault);
            }
            a.batch = static_cast<int>(batchFault.size()) - 1;
            if (entry.contains("message")) {
                if (auto name = LevelName(entry["message"])) {
                    a.wave = name->first;
                    a.duration = name->second;
                }
            }
            // A stalled reply was still taken in; the other faults replace the acceptance.
            const bool accepted = (a.fault.empty() || a.fault == "stall") &&
                                  !entry.contains("error") && !entry.contains("rejected");
            if (!accepted) {
                ++faulted;
                continue;
            }
            arrivals.push_back(a);
        }
    }

    // Which launch sent a batch: the latest one started before it arrived.
    auto launchOf = [&](std::int64_t t) -> const Launch* {
        const Launch* found = nullptr;
        for (const auto& l : launches) {
            if (l.startMs <= t) found = &l;
        }
        return found;
    };
    std::map<int, int> lastBatchOfLaunch;
    for (const auto& a : arrivals) {
        if (const Launch* l = launchOf(a.timeMs)) {
            lastBatchOfLaunch[l->id] = std::max(lastBatchOfLaunch[l->id], a.batch);
        }
    }

    // Duplicates: one whose first copy went in the last batch a killed launch sent, or in a
    // stalled batch, is the known at-least-once window; any other is a fault.
    std::map<std::string, const Arrival*> first;
    int explained = 0;
    int unexplained = 0;
    // Resent batches, by the record line of the first copy's batch: copies, sender, cause.
    struct Resent {
        int copies = 0;
        std::size_t line = 0;
        const Launch* sender = nullptr;
        std::string cause;
    };
    std::map<int, Resent> resent;
    std::set<std::pair<int, int>> arrived;
    std::map<int, std::vector<int>> orderOfLaunch;
    for (const auto& a : arrivals) {
        auto [it, fresh] = first.emplace(a.uuid, &a);
        if (fresh) {
            if (a.wave >= 0) {
                arrived.insert({a.wave, a.duration});
                orderOfLaunch[a.wave].push_back(a.duration);
            }
            continue;
        }
        const Arrival& earlier = *it->second;
        const Launch* sender = launchOf(earlier.timeMs);
        const bool lastOfKilled = sender != nullptr && sender->how == "kill" &&
                                  lastBatchOfLaunch[sender->id] == earlier.batch;
        const bool stalled = batchFault[static_cast<std::size_t>(earlier.batch)] == "stall";
        if (lastOfKilled || stalled) {
            ++explained;
            Resent& r = resent[earlier.batch];
            if (r.copies++ == 0) r.line = earlier.line;
            r.sender = sender;
            r.cause = stalled ? "its reply was stalled" : "killed before the removal was written";
        } else {
            ++unexplained;
            problem("duplicate " + a.event + " " + a.uuid + " (record lines " +
                    std::to_string(earlier.line) + " and " + std::to_string(a.line) +
                    ") not explained by a kill or a stall");
        }
        it->second = &a;  // a third copy is explained by the second one
    }

    // Losses and gaps per launch: everything announced (its write completed) or stored must
    // arrive. A message only handed over may arrive or not: its write may have been cut short;
    // a launch may also have one more than it said (killed between queueing and saying so).
    std::set<std::pair<int, int>> queued = announced;
    queued.insert(stored.begin(), stored.end());
    int lost = 0;
    int unannounced = 0;
    for (const auto& q : queued) {
        if (!arrived.count(q)) {
            ++lost;
            problem("lost level message of launch " + std::to_string(q.first) + " #" +
                    std::to_string(q.second));
        }
    }
    std::map<int, int> lastQueued;
    for (const auto& q : queued) lastQueued[q.first] = std::max(lastQueued[q.first], q.second);
    for (const auto& c : called) lastQueued[c.first] = std::max(lastQueued[c.first], c.second);
    int unwrittenAtKill = 0;
    int unwrittenArrived = 0;
    for (const auto& c : called) {
        if (queued.count(c)) continue;
        ++unwrittenAtKill;
        if (arrived.count(c)) ++unwrittenArrived;
    }
    for (const auto& a : arrived) {
        if (queued.count(a) || called.count(a)) continue;
        const bool inFlight = a.second == (lastQueued.count(a.first) ? lastQueued[a.first] + 1 : 0);
        if (inFlight) {
            ++unannounced;
        } else {
            problem("level message of launch " + std::to_string(a.first) + " #" +
                    std::to_string(a.second) + " arrived but was never queued");
        }
    }
    for (const auto& [launch, order] : orderOfLaunch) {
        if (!std::is_sorted(order.begin(), order.end())) {
            problem("launch " + std::to_string(launch) + "'s messages arrived out of order");
        }
    }
    int storedLost = 0;
    for (const auto& [uuid, event] : storedUuids) {
        if (!first.count(uuid)) {
            ++storedLost;
            problem("stored " + event + " " + uuid + " never arrived");
        }
    }

    std::map<std::string, int> resentByPhase;
    for (const auto& [batch, r] : resent) {
        const std::string phase = r.sender ? r.sender->phase : "?";
        resentByPhase[phase] += r.copies;
        std::cout << "RESENT (at-least-once): " << r.copies
                  << " messages of the batch at record line " << r.line << ", sent by launch "
                  << (r.sender ? r.sender->id : -1) << " (" << phase << "): " << r.cause << "\n";
    }
    std::cout << "resent messages by phase of the first sender:";
    for (const auto& [phase, copies] : resentByPhase) std::cout << " " << phase << "=" << copies;
    std::cout << (resentByPhase.empty() ? " none\n" : "\n");

    const auto uniqueArrived = first.size();
    std::cout << "launches " << launches.size() << ", kills " << kills << ", data files read "
              << snapshots << "\n"
              << "level messages queued " << queued.size() << " (announced " << announced.size()
              << "), arrived " << arrived.size() << ", lost " << lost << ", unannounced in-flight "
              << unannounced << "\n"
              << "queued but killed before their write completed " << unwrittenAtKill
              << " (arrived anyway " << unwrittenArrived << ", lost "
              << unwrittenAtKill - unwrittenArrived << ")\n"
              << "all messages arrived (unique uuids) " << uniqueArrived << ", stored-but-lost "
              << storedLost << ", duplicates " << explained + unexplained
              << " (at-least-once window " << explained << ", unexplained " << unexplained
              << "), faulted records " << faulted << "\n";
    std::cout << (problems == 0 ? "VERDICT: pass" : "VERDICT: FAIL") << "\n";
    return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "run") return Run(argc, argv);
    if (mode == "check") return Check(argc, argv);
    std::cerr << "usage: " << argv[0]
              << " run --launch N [--rate R] [--max-seconds S] [--drain]\n"
                 "       "
              << argv[0] << " check --work DIR\n";
    return 2;
}
