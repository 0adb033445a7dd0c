#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "publisher_sdk/core/host/ZSdkException.h"

namespace publisher_sdk {

namespace detail {
/// Puts the services of the SDK core into the current runtime's registry, once per runtime.
void RegisterCoreServices();
}  // namespace detail

/// Creates the SDK's services by interface. Implementations are registered by name, in the
/// order in which they must run; GetInstances creates one of each, in that order. The registry
/// belongs to the current runtime.
class ZGenerics {
public:
    template <class I>
    using Factory = std::function<std::shared_ptr<I>()>;

    /// A name already registered for I is replaced in place, keeping its position.
    template <class I>
    static void Register(const std::string& typeName, Factory<I> factory) {
        auto& r = RegistryOf<I>();
        std::lock_guard lock(r.mutex);
        for (auto& entry : r.entries) {
            if (entry.first == typeName) {
                entry.second = std::move(factory);
                return;
            }
        }
        r.entries.emplace_back(typeName, std::move(factory));
    }

    /// Throws ZSdkException when the factory gives nothing.
    template <class I>
    static std::shared_ptr<I> GetInstance(const std::string& typeName, const Factory<I>& factory) {
        std::shared_ptr<I> instance = factory ? factory() : nullptr;
        if (!instance) throw ZSdkException("Failed to created instance of type: " + typeName);
        return instance;
    }

    /// One instance of every registered implementation; one that fails to build is logged and
    /// left out.
    template <class I>
    static std::vector<std::shared_ptr<I>> GetInstances() {
        detail::RegisterCoreServices();
        std::vector<std::pair<std::string, Factory<I>>> entries;
        {
            auto& r = RegistryOf<I>();
            std::lock_guard lock(r.mutex);
            entries = r.entries;
        }
        std::vector<std::shared_ptr<I>> out;
        for (const auto& [name, factory] : entries) {
            try {
                out.push_back(GetInstance<I>(name, factory));
            } catch (const std::exception& e) {
                engine::Log::Warning("Zorvan: service " + name + " skipped: " + e.what());
            }
        }
        return out;
    }

    template <class I>
    static void Unregister(const std::string& typeName) {
        auto& r = RegistryOf<I>();
        std::lock_guard lock(r.mutex);
        std::erase_if(r.entries, [&](const auto& entry) { return entry.first == typeName; });
    }

private:
    template <class I>
    struct Registry {
        std::mutex mutex;
        std::vector<std::pair<std::string, Factory<I>>> entries;
    };
    template <class I>
    static Registry<I>& RegistryOf() {
        return engine::Service<Registry<I>>();
    }
};

}  // namespace publisher_sdk
