/*
 * Holds the queued faults and the latencies per path, all under one mutex. Add appends rules and
 * Take uses them up from the front, while a latency stays until it is replaced or cleared.
 */
#include "tools/devserver/FaultPlan.h"

#include <algorithm>

namespace tools::devserver {

std::optional<FaultKind> FaultKindFromName(std::string_view name) {
    if (name == "500") return FaultKind::Status500;
    if (name == "empty") return FaultKind::Empty;
    if (name == "garbage") return FaultKind::Garbage;
    if (name == "stall") return FaultKind::Stall;
    return std::nullopt;
}

std::string_view FaultName(FaultKind kind) {
    switch (kind) {
        case FaultKind::Status500:
            return "500";
        case FaultKind::Empty:
            return "empty";
        case FaultKind::Garbage:
            return "garbage";
        case FaultKind::Stall:
            return "stall";
    }
    // Reached only by a value outside the enumeration. With no default label, compilers can warn
    // about a kind that lacks a case.
    return "500";
}

void FaultPlan::Add(const std::string& path, Fault fault, int count) {
    // Take erases a rule when its count reaches exactly zero, so one that started at zero would go
    // negative and never leave.
    if (count <= 0) return;
    std::lock_guard lock(mutex_);
    rules_.push_back({path, fault, count});
}

std::optional<Fault> FaultPlan::Take(std::string_view path) {
    std::lock_guard lock(mutex_);
    // The earliest match wins, not the most specific: a rule for every path queued first is used
    // up before a later one for this path.
    const auto rule = std::find_if(rules_.begin(), rules_.end(), [&](const Rule& candidate) {
        return candidate.path.empty() || candidate.path == path;
    });
    if (rule == rules_.end()) return std::nullopt;
    // Copied before the erase below invalidates the iterator.
    const Fault fault = rule->fault;
    if (--rule->remaining == 0) rules_.erase(rule);
    return fault;
}

void FaultPlan::SetLatency(const std::string& path, std::chrono::milliseconds latency) {
    std::lock_guard lock(mutex_);
    if (latency.count() <= 0) {
        latency_.erase(path);
    } else {
        latency_[path] = latency;
    }
}

std::chrono::milliseconds FaultPlan::Latency(const std::string& path) const {
    std::lock_guard lock(mutex_);
    if (const auto own = latency_.find(path); own != latency_.end()) return own->second;
    if (const auto all = latency_.find(""); all != latency_.end()) return all->second;
    return std::chrono::milliseconds{0};
}

void FaultPlan::Clear() {
    std::lock_guard lock(mutex_);
    rules_.clear();
    latency_.clear();
}

}  // namespace tools::devserver
