#pragma once

#include <optional>
#include <string>

#include "core/SingletonDontDestroyMono.h"
#include "platform/consent/ConsentService.h"

namespace services {

/// The ads module's own consent request, switched by "is_enable_ump" as it reads when the
/// component first becomes active. Its continuations only log and start the next consent
/// step, on whatever thread the vendor calls back.
class GoogleUMPHandler : public core::SingletonDontDestroyMono<GoogleUMPHandler> {
public:
    /// Any thread.
    static void OnConsentInfoUpdated(const std::optional<platform::FormError>& consentError);

    static void Log(const std::string& message);
    static void LogError(const std::string& message);

protected:
    void PostStart() override;
};

}  // namespace services
