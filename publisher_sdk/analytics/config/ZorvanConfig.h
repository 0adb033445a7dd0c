#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/Log.h"
#include "publisher_sdk/analytics/config/ConfigResponse.h"
#include "publisher_sdk/analytics/config/ZConfigRepo.h"
#include "publisher_sdk/core/concurrency/ZConcurrentDict.h"
#include "publisher_sdk/core/host/ExecState.h"
#include "publisher_sdk/core/host/ZEvent.h"

namespace publisher_sdk {

/// Base of the typed configurations: a subclass's fields are configuration keys, their
/// initialisers the defaults, and the A/B configuration fills them. One object per type and
/// pull, rebuilt after each successful pull.
class ZorvanConfig {
public:
    virtual ~ZorvanConfig() = default;

    /// The start-up step that pulls the configuration.
    class ZConfigInit;

    using ConfigCache = ZConcurrentDict<std::type_index, std::shared_ptr<const ZorvanConfig>>;

    /// A copy of the current T; any thread.
    template <class T>
    static T Instance() {
        auto [made, stored] = Cache().ComputeIfAbsent(std::type_index(typeid(T)), [] {
            return std::shared_ptr<const ZorvanConfig>(std::make_shared<T>(CreateInstance<T>()));
        });
        (void)made;
        return *std::static_pointer_cast<const T>(*stored);
    }

    /// A new T from the merged configuration.
    template <class T>
    static T CreateInstance() {
        T config;
        static_cast<ZorvanConfig&>(config).ReadFrom(ZConfigRepo::Configs());
        return config;
    }

    static ConfigCache& Cache();
    /// Held while a pull replaces the stored configuration and while the A/B text is rebuilt.
    static std::mutex& Locker();

    static ExecState UpdateFromNet();
    static void SetUpdateFromNet(ExecState state);
    /// Raised on the main thread after a pull stored new values.
    static ZEvent& OnUpdateFromNet();

    static std::optional<std::string> RunningAbTesting() { return ZConfigRepo::RunningAbTesting(); }
    /// The values under test as "key:value" joined by "_"; empty when there are none.
    static std::string AbTestingString();
    /// Forgets the cached A/B text; call with Locker() held.
    static void ResetAbTestingString();

protected:
    virtual void ReadFrom(const ConfigMap& configs) = 0;

    /// A value of the wrong kind keeps the default, with one log line.
    template <class V>
    static void Read(const ConfigMap& configs, const char* key, V& field) {
        auto it = configs.find(key);
        if (it == configs.end()) return;
        try {
            field = it->template get<V>();
        } catch (const std::exception&) {
            engine::Log::Error(std::string("Zorvan: config \"") + key + "\" has the wrong type (" +
                               it->dump() + "); default kept");
        }
    }
};

/// Text of a configuration value as the A/B text shows it.
std::string ConfigValueText(const ConfigMap& value);

}  // namespace publisher_sdk
