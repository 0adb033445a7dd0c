/*
 * Turns the engine's pause, focus and quit callbacks into single stop and continue notifications,
 * and its updates into an event that others subscribe to. gameStop_ remembers which side the game
 * is on, so overlapping callbacks cause one change. Services and events are notified in opposite
 * order on the two sides.
 */
#include "publisher_sdk/core/ZGameObj.h"

#include <atomic>

#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "publisher_sdk/core/ZGenerics.h"

namespace publisher_sdk {

namespace {

std::atomic<bool> applicationRunning{false};

engine::Ref<ZGameObj>& CachedInstance() {
    static engine::Ref<ZGameObj> instance;
    return instance;
}

}  // namespace

ZGameObj& ZGameObj::Instance() {
    // Without a usable cached component, the host object is looked up by name and reused before a
    // new one is created, and the same goes for the component on it.
    if (ZGameObj* cached = CachedInstance().Get()) return *cached;
    engine::GameObject* host = engine::GameObject::Find(HostName);
    if (host == nullptr) host = &engine::GameObject::Create(HostName);
    ZGameObj* component = host->GetComponent<ZGameObj>();
    if (component == nullptr) component = &host->AddComponent<ZGameObj>();
    component->SetEnabled(true);
    // Keeps the host across scene changes, which matters only while the game is playing.
    if (engine::Application::isPlaying()) engine::DontDestroyOnLoad(*host);
    CachedInstance() = engine::Ref<ZGameObj>(component);
    return *component;
}

ZEvent& ZGameObj::OnGameStop() {
    static ZEvent event;
    return event;
}

ZEvent& ZGameObj::OnGameContinue() {
    static ZEvent event;
    return event;
}

ZEvent& ZGameObj::OnUpdate() {
    static ZEvent event;
    return event;
}

bool ZGameObj::ApplicationRunning() {
    return applicationRunning.load();
}

void ZGameObj::Awake() {
    applicationRunning = true;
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
    // Cleared before the stop is raised, so stop handlers already see ApplicationRunning as false.
    applicationRunning = false;
    CheckGameStop();
}

void ZGameObj::CheckGameStop() {
    // Losing focus and then being paused arrives as two callbacks; the first raises the stop and
    // the second returns here.
    if (gameStop_) return;
    gameStop_ = true;
    // Handlers come before the services, so a service that saves, such as ZDataPool, includes what
    // the handlers have just changed.
    OnGameStop().Raise();
    for (const auto& service : TerminalServices()) {
        // Caught per service, so one failure does not keep the rest from running.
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
    // Services come before the event here, so ZThreadService has recorded the main thread again by
    // the time continue handlers run.
    for (const auto& service : PioneerServices()) {
        try {
            service->OnPreContinue();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Zorvan: continue service failed: ") + e.what());
        }
    }
    OnGameContinue().Raise();
}

const std::vector<std::shared_ptr<IPioneerService>>& ZGameObj::PioneerServices() {
    // A separate flag, rather than a test for an empty list, keeps a list without services from
    // being built again. The list is fixed at first use, so services registered later are not
    // picked up.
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
