/*
 * Drives SDK start-up as one coroutine on the host object. Init checks the shared state, registers
 * the steps and starts the sequence; the sequence runs each step's routine, then marks success and
 * raises the completion event. An error that reaches the wrapper's callback is logged and turns
 * the state to Failed.
 */
#include "publisher_sdk/analytics/startup/ZorvanMain.h"

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "publisher_sdk/analytics/startup/IZInit.h"
#include "publisher_sdk/analytics/startup/ZConfigInit.h"
#include "publisher_sdk/analytics/startup/ZorvanAdvertisingId.h"
#include "publisher_sdk/analytics/startup/ZorvanSDKInit.h"
#include "publisher_sdk/core/host/ZGameObj.h"
#include "publisher_sdk/core/host/ZGenerics.h"
#include "publisher_sdk/core/host/ZInitState.h"
#include "publisher_sdk/core/sequences/SeqWrap.h"

namespace publisher_sdk {

namespace {

struct MainState {
    ZEvent onInitComplete;
    std::once_flag stepsRegistered;
};

MainState& SharedMainState() {
    return engine::Service<MainState>();
}

// The order here is the order the steps run in.
void RegisterSteps() {
    // Once per MainState: an Init that gets past the state check again does not register the steps
    // a second time.
    std::call_once(SharedMainState().stepsRegistered, [] {
        ZGenerics::Register<IZInit>("ZorvanAdvertisingId",
                                    [] { return std::make_shared<ZorvanAdvertisingId>(); });
        ZGenerics::Register<IZInit>("ZorvanSDKInit",
                                    [] { return std::make_shared<ZorvanSDKInit>(); });
        ZGenerics::Register<IZInit>("ZConfigInit",
                                    [] { return std::make_shared<ZorvanConfig::ZConfigInit>(); });
    });
}

// Rethrowing is the only way to read an exception_ptr's text. A null pointer, or an exception not
// derived from std::exception, ends at "unknown error".
std::string Message(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

}  // namespace

void ZorvanMain::Init() {
    if (!ExecStates::CanStart(InitState())) return;
    ZGameObj& host = ZGameObj::Instance();
    RegisterSteps();
    // Marked at once, so a second call in the same frame starts nothing.
    ZInitState::Set(ExecState::Processing);
    auto wrapper = std::make_shared<SequenceWrap>(InitIEnumerator(), [](std::exception_ptr error) {
        ZInitState::Set(ExecState::Failed);
        engine::Log::Warning("Zorvan: start-up step failed: " + Message(error));
    });
    host.StartCoroutine(wrapper->Run());
}

ExecState ZorvanMain::InitState() {
    return ZInitState::Get();
}

ZEvent& ZorvanMain::OnInitComplete() {
    return SharedMainState().onInitComplete;
}

engine::Routine ZorvanMain::InitIEnumerator() {
    ZInitState::Set(ExecState::Processing);
    // Kept in this frame: each step's routine may use its object.
    const auto steps = ZGenerics::GetInstances<IZInit>();
    // Yielding the step's routine hands it to the runner, which finishes it before this loop
    // resumes and asks the next step for its own.
    for (const auto& step : steps) co_yield step->Init();
    // Set before the event, so a listener that asks InitComplete() already gets true.
    ZInitState::Set(ExecState::Succeed);
    OnInitComplete().Raise();
}

}  // namespace publisher_sdk
