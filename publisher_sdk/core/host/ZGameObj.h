#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "publisher_sdk/core/host/ServiceInterfaces.h"
#include "publisher_sdk/core/host/ZEvent.h"

namespace publisher_sdk {

/// The SDK's host component on the persistent scene object "Zorvan": carries the SDK's routines
/// and relays frame, focus, pause and quit. Stop and continue are announced once each: a pause
/// followed by a focus loss is one stop, and a continue without a stop before it is nothing.
class ZGameObj : public engine::Component {
public:
    static constexpr const char* HostName = "Zorvan";

    /// Finds or creates the current runtime's host object and its component (main thread).
    static ZGameObj& Instance();

    template <class T>
    T& AddIfNotExist() {
        if (T* existing = gameObject().GetComponent<T>()) return *existing;
        return *gameObject().AddComponent<T>();
    }

    /// The current runtime's events; any thread may subscribe.
    static ZEvent& OnGameStop();
    static ZEvent& OnGameContinue();
    static ZEvent& OnUpdate();

    /// True from the host's creation until the app quits; false without a runtime.
    static bool ApplicationRunning();

    bool gameStop() const { return gameStop_; }
    void CheckGameStop();
    void CheckGameContinue();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    const std::vector<std::shared_ptr<IPioneerService>>& PioneerServices();
    const std::vector<std::shared_ptr<ITerminalService>>& TerminalServices();

    bool gameStop_ = false;
    bool pioneersBuilt_ = false;
    bool terminalsBuilt_ = false;
    std::vector<std::shared_ptr<IPioneerService>> pioneerServices_;
    std::vector<std::shared_ptr<ITerminalService>> terminalServices_;
};

}  // namespace publisher_sdk
