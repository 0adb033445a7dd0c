/*
 * Keeps the log of received requests in memory and, if a file was opened, appends each entry there
 * as well. Add numbers and stamps an entry under the mutex, so sequence numbers, file lines and
 * the vector share one order. Entries and Summary build copies under the same mutex, which callers
 * can use without holding it.
 */
#include "tools/devserver/Record.h"

#include <chrono>

#include "tools/devserver/JsonText.h"

namespace tools::devserver {

namespace {

long long NowEpochMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Record::Record(const std::filesystem::path& file) : file_(file) {
    // Append mode keeps the lines of earlier runs, though "seq" starts again at 0 in each new
    // Record.
    if (!file_.empty()) out_.open(file_, std::ios::app | std::ios::binary);
}

nlohmann::json Record::Add(nlohmann::json entry) {
    std::lock_guard lock(mutex_);
    entry["seq"] = next_++;
    entry["time"] = NowEpochMs();
    if (const auto uuid = entry.find("uuid"); uuid != entry.end() && uuid->is_string()) {
        // insert reports true for a new uuid, hence the negation. A uuid sent three times gives
        // two duplicates and one unique uuid.
        entry["duplicate"] = !uuids_.insert(uuid->get<std::string>()).second;
    }
    if (out_.is_open()) out_ << JsonText(entry) << '\n' << std::flush;
    entries_.push_back(entry);
    return entry;
}

nlohmann::json Record::Entries(const std::string& path) const {
    std::lock_guard lock(mutex_);
    nlohmann::json result = nlohmann::json::array();
    for (const auto& entry : entries_) {
        if (path.empty() || entry.value("path", "") == path) result.push_back(entry);
    }
    return result;
}

nlohmann::json Record::Summary() const {
    std::lock_guard lock(mutex_);
    std::size_t duplicates = 0;
    std::size_t faults = 0;
    nlohmann::json byPath = nlohmann::json::object();
    nlohmann::json byEvent = nlohmann::json::object();
    for (const auto& entry : entries_) {
        if (entry.value("duplicate", false)) ++duplicates;
        if (entry.contains("fault")) ++faults;
        auto& pathCount = byPath[entry.value("path", "")];
        // The first lookup of a path creates a null, which is not a number, so the count starts at
        // 1.
        pathCount = pathCount.is_number() ? pathCount.get<std::size_t>() + 1 : 1;
        if (const auto event = entry.find("event"); event != entry.end() && event->is_string()) {
            auto& eventCount = byEvent[event->get<std::string>()];
            eventCount = eventCount.is_number() ? eventCount.get<std::size_t>() + 1 : 1;
        }
    }
    return {{"total", entries_.size()}, {"duplicates", duplicates}, {"uniqueUuids", uuids_.size()},
            {"faults", faults},         {"byPath", byPath},         {"byEvent", byEvent}};
}

// next_ is kept: after entries 0 to 4 and a Clear, the next one is 5.
void Record::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    uuids_.clear();
}

}  // namespace tools::devserver
