/*
 * Turns the engine's frame, pause, focus and quit callbacks into the SDK's own events. The events
 * and the reference to the host sit in a per-runtime state, so subscribers can attach before the
 * host object exists. Pause and focus changes meet in CheckGameStop and CheckGameContinue, where
 * one flag filters out repeats. On a stop the event comes before the services; on a continue the
 * services come first.
 */
#include "publisher_sdk/core/host/ZGameObj.h"

#include <atomic>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "publisher_sdk/core/concurrency/SdkWorkers.h"
#include "publisher_sdk/core/host/ZGenerics.h"

namespace publisher_sdk {

namespace {

// The host of one runtime and the events it relays.
struct HostState {
    engine::Ref<ZGameObj> instance;
    ZEvent onGameStop;
    ZEvent onGameContinue;
    ZEvent onUpdate;
    // Atomic because ApplicationRunning reads it without a lock, whichever thread asks.
    std::atomic<bool> applicationRunning{false};
};

HostState& SharedHostState() {
    return engine::Service<HostState>();
}

}  // namespace

ZGameObj& ZGameObj::Instance() {
    HostState& state = SharedHostState();
    if (ZGameObj* cached = state.instance.Get()) return *cached;
    engine::GameObject* host = engine::GameObject::Find(HostName);
    if (host == nullptr) host = &engine::GameObject::Create(HostName);
    // An object with the host's name may already be in the scene, with or without this component,
    // so only the missing part is added.
    ZGameObj* component = host->GetComponent<ZGameObj>();
    if (component == nullptr) component = host->AddComponent<ZGameObj>().Get();
    component->SetEnabled(true);
    if (engine::Application::isPlaying()) engine::DontDestroyOnLoad(*host);
    state.instance = engine::Ref<ZGameObj>(component);
    // The host carries the SDK's work: from here on, the runtime waits for that work before it
    // frees the state the work uses.
    SdkWorkers::Attach();
    return *component;
}

ZEvent& ZGameObj::OnGameStop() {
    return SharedHostState().onGameStop;
}

ZEvent& ZGameObj::OnGameContinue() {
    return SharedHostState().onGameContinue;
}

ZEvent& ZGameObj::OnUpdate() {
    return SharedHostState().onUpdate;
}

bool ZGameObj::ApplicationRunning() {
    // Looks the state up without creating it: asking whether the app runs must not bring the state
    // into being, and a missing one reads as not running.
    const HostState* state = engine::FindService<HostState>();
    return state != nullptr && state->applicationRunning.load();
}

void ZGameObj::Awake() {
    SharedHostState().applicationRunning = true;
}

void ZGameObj::Update() {
    OnUpdate().Raise();
}

void ZGameObj::OnApplicationPause(bool paused) {
    if (!engine::Application::isPlaying()) return;
    if (paused) {
        CheckGameStop();
    } else {
        CheckGameContinue();
    }
}

void ZGameObj::OnApplicationFocus(bool focused) {
    if (!engine::Application::isPlaying()) return;
    if (focused) {
        CheckGameContinue();
    } else {
        CheckGameStop();
    }
}

void ZGameObj::OnApplicationQuit() {
    // Cleared before the stop is announced, so stop handlers and services already see
    // ApplicationRunning as false.
    SharedHostState().applicationRunning = false;
    CheckGameStop();
}

void ZGameObj::CheckGameStop() {
    if (gameStop_) return;
    // Set before raising, so a handler that calls back into this method returns at once. With
    // pause, focus loss and quit in a row, only the first gets past the check.
    gameStop_ = true;
    OnGameStop().Raise();
    for (const auto& service : TerminalServices()) {
        try {
            service->OnPostStop();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Zorvan: stop service failed: ") + e.what());
        }
    }
}

void ZGameObj::CheckGameContinue() {
    if (!gameStop_) return;
    gameStop_ = false;
    for (const auto& service : PioneerServices()) {
        // Caught per service, so one that throws a standard exception holds back neither the
        // remaining services nor the continue event.
        try {
            service->OnPreContinue();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Zorvan: continue service failed: ") + e.what());
        }
    }
    OnGameContinue().Raise();
}

const std::vector<std::shared_ptr<IPioneerService>>& ZGameObj::PioneerServices() {
    // The flag marks the list as built even when it is empty. Services registered after the first
    // use are therefore not picked up by this component.
    if (!pioneersBuilt_) {
        pioneersBuilt_ = true;
        pioneerServices_ = ZGenerics::GetInstances<IPioneerService>();
    }
    return pioneerServices_;
}

const std::vector<std::shared_ptr<ITerminalService>>& ZGameObj::TerminalServices() {
    if (!terminalsBuilt_) {
        terminalsBuilt_ = true;
        terminalServices_ = ZGenerics::GetInstances<ITerminalService>();
    }
    return terminalServices_;
}

}  // namespace publisher_sdk
