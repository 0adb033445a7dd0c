/*
 * Collects facts about the app and the Linux machine it runs on and settles the device id. One
 * DeviceFacts record, shared through engine::Service and guarded by its mutex, holds them. Init
 * fills it from the engine, uname and files under /proc and /sys, then takes the id from the data
 * pool or makes one with GetDeviceId. SetScreen and SetGraphicsDevice add to the same record, and
 * Get hands out a copy, so callers keep no reference into shared state.
 */
#include "publisher_sdk/core/data/ZDeviceInfoRepo.h"

#include <openssl/sha.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "platform/play_services/PlayServices.h"
#include "publisher_sdk/core/data/ZDataPool.h"

namespace publisher_sdk {

namespace {

struct DeviceFacts {
    // Guards both fields below; graphicsApi stays out of ZDeviceInfo and is read only for the hash
    // in GetDeviceId.
    std::mutex mutex;
    ZDeviceInfo info;
    std::string graphicsApi;
};
DeviceFacts& Facts() {
    return engine::Service<DeviceFacts>();
}

std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(std::string text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() of the reverse search points just past the last non-blank character, so "ab  " keeps
    // "ab"; an all-blank text is already empty here.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

std::string CpuName() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("model name")) {
            auto colon = line.find(':');
            if (colon != std::string::npos) return Trim(line.substr(colon + 1));
        }
    }
    return "unknown";
}

std::string OsDescription() {
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string HostName() {
    char buffer[256] = {};
    if (gethostname(buffer, sizeof(buffer) - 1) != 0) return "unknown";
    return buffer;
}

std::string RandomSalt() {
    std::random_device random;
    // Four draws of eight hex digits make 32 characters, plus the terminator.
    char buffer[33];
    std::snprintf(buffer, sizeof(buffer), "%08x%08x%08x%08x", random(), random(), random(),
                  random());
    return buffer;
}

}  // namespace

std::string ZDeviceInfoRepo::Sha1Hex(const std::string& text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        // High half first: 0xAF becomes "af", so 20 bytes give 40 digits.
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// The hash differs on each call because of its new salt, so the result has to be stored to stay
// stable; Init does that. Facts not reported yet enter it as empty text.
std::string ZDeviceInfoRepo::GetDeviceId() {
    auto& services = platform::PlayServices::Get();
    try {
        if (auto id = Lower(services.AndroidId()); !id.empty()) return id;
        if (auto id = Lower(services.AdvertisingId()); !id.empty()) return id;
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Zorvan: no platform device id: ") + e.what());
    }
    ZDeviceInfo info = Get();
    std::string api;
    {
        std::lock_guard lock(Facts().mutex);
        api = Facts().graphicsApi;
    }
    return Sha1Hex(info.DeviceModel + "Desktop" + info.DeviceGpu + api + RandomSalt());
}

void ZDeviceInfoRepo::Init() {
    DeviceFacts& facts = Facts();
    ZDeviceInfo info;
    {
        // Starting from the current record keeps screen and graphics values set before this call.
        std::lock_guard lock(facts.mutex);
        info = facts.info;
    }
    info.PackageName = Lower(engine::Application::identifier());
    info.GameName = Lower(engine::Application::productName());
    info.Platform = Lower(engine::Application::platform());
    info.AppVersion = Lower(engine::Application::version());
    info.DeviceName = Lower(HostName());
    info.DeviceOs = Lower(OsDescription());
    std::string model = FirstLine("/sys/class/dmi/id/product_name");
    info.DeviceModel = Lower(model.empty() ? "pc" : model);
    info.DeviceCpu = Lower(CpuName());
    info.Language = engine::Application::systemLanguage();
    {
        // The facts go in before GetDeviceId, which reads them through Get. The lock must be gone
        // by then, because Get takes the same non-recursive mutex.
        std::lock_guard lock(facts.mutex);
        facts.info = info;
    }
    auto& pool = ZDataPool::Instance();
    std::string id = pool.GetOrDefault<std::string>(DeviceIdKey, "");
    if (id.empty()) {
        id = GetDeviceId();
        // When another caller stored an id first, GetOrSet returns that one, so the record follows
        // the pool.
        id = pool.GetOrSet<std::string>(DeviceIdKey, id);
    }
    std::lock_guard lock(facts.mutex);
    facts.info.DeviceId = id;
}

ZDeviceInfo ZDeviceInfoRepo::Get() {
    DeviceFacts& facts = Facts();
    std::lock_guard lock(facts.mutex);
    return facts.info;
}

void ZDeviceInfoRepo::SetScreen(int width, int height, float dpi) {
    DeviceFacts& facts = Facts();
    std::lock_guard lock(facts.mutex);
    facts.info.ScreenWidth = width;
    facts.info.ScreenHeight = height;
    facts.info.ScreenDpi = dpi;
}

void ZDeviceInfoRepo::SetGraphicsDevice(const std::string& gpuName,
                                        const std::string& graphicsApi) {
    DeviceFacts& facts = Facts();
    std::lock_guard lock(facts.mutex);
    facts.info.DeviceGpu = Lower(gpuName);
    facts.graphicsApi = graphicsApi;
}

}  // namespace publisher_sdk
