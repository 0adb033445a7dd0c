#pragma once

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "core/HLog.h"
#include "core/SingletonDontDestroyMono.h"
#include "engine/core/Ref.h"
#include "platform/analytics/AnalyticsService.h"
#include "services/BaseRemoteConfigProvider.h"

namespace services {

/// Turns the remote JSON text of its provider into a typed settings object. The game itself
/// does not use it.
class GameRemoteConfigManager : public core::SingletonDontDestroyMono<GameRemoteConfigManager> {
public:
    static constexpr const char* DEFAULT_KEY = "defaultConfig";

    engine::Ref<BaseRemoteConfigProvider> defaultRemoteConfigProvider;

    /// A default T for an empty text, a missing provider or any error (logged and reported as a
    /// non-fatal crash). T is read with nlohmann's from_json.
    template <class T>
    T GetConfig() const {
        try {
            if (!defaultRemoteConfigProvider) return T{};
            const std::string text = defaultRemoteConfigProvider->GetConfigJson();
            if (text.empty()) return T{};
            return nlohmann::json::parse(text).get<T>();
        } catch (const std::exception& e) {
            core::HLog::LogError(e.what());
            platform::AnalyticsService::Get().RecordException(e.what());
            return T{};
        }
    }

protected:
    void PostAwake() override {
        if (defaultRemoteConfigProvider) defaultRemoteConfigProvider->Init();
    }
};

}  // namespace services
