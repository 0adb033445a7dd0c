/*
 * Runs the SDK's start-up hooks in the order of a real launch and checks what they leave behind: a
 * host object in the persistent scene, and a data file that is written on quit or pause. The
 * fixture holds one scratch folder and a replaceable runtime, so a test can end one launch and
 * begin another over the same saved data. Tests call StartUp first, and again after each Relaunch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StartupHooks.h"
#include "engine/testing/ScratchFolder.h"
#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"
#include "publisher_sdk/core/host/SdkStartupHooks.h"
#include "publisher_sdk/core/host/ZGameObj.h"
#include "tests/publisher_sdk/core/ScratchDataFolder.h"

namespace {

using engine::StartupHooks;
using engine::StartupPhase;
using publisher_sdk::ZDataPool;

// What the program does: register, then the three phases around the first scene.
class SdkStartupTest : public ::testing::Test {
protected:
    void StartUp() {
        publisher_sdk::RegisterSdkCoreStartupHooks();
        StartupHooks::Run(StartupPhase::BeforeSplashScreen);
        StartupHooks::Run(StartupPhase::BeforeSceneLoad);
        rt_->runtime().CreateScene("Start");
        StartupHooks::Run(StartupPhase::AfterSceneLoad);
    }
    // Ends the old runtime before building the new one. Assigning make_unique directly would
    // construct the second while the first still lived. The data folder is left alone, so the next
    // launch finds the saved file.
    void Relaunch() {
        rt_.reset();
        rt_ = std::make_unique<engine::testing::TestRuntime>();
    }
    nlohmann::json SavedFile() const {
        return nlohmann::json::parse(engine::testing::ScratchFolder::Read(data_.DataFile()));
    }
    // The file holds exactly what the pool holds.
    void ExpectFileMatchesPool() const {
        const nlohmann::json saved = SavedFile();
        ASSERT_TRUE(saved.is_object());
        // Goes from file to pool: each saved entry must equal the pool's text for that key. Values
        // are read as strings, so one saved as a JSON number would throw here.
        for (const auto& [key, text] : saved.items()) {
            EXPECT_EQ(ZDataPool::Instance().StoredText(key), text.get<std::string>()) << key;
        }
        // An empty object would pass the loop above, so the keys expected after a start are also
        // asked for by name.
        for (const char* key : {"FIRST_DATE", "CREATE_DATE", "ZDeviceInfoRepo_Device_Id",
                                "LATEST_DATE", "Session_Count"}) {
            EXPECT_TRUE(saved.contains(key)) << key;
        }
    }

    // Declared before the runtime and so destroyed after it: the folder still exists while the
    // runtime is torn down.
    publisher_sdk::testing::ScratchDataFolder data_;
    std::unique_ptr<engine::testing::TestRuntime> rt_ =
        std::make_unique<engine::testing::TestRuntime>();
};

TEST_F(SdkStartupTest, StartUpMakesThePersistentHostAndQuitWritesThePool) {
    StartUp();
    engine::GameObject* host = engine::GameObject::Find("Zorvan");
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host->GetComponent<publisher_sdk::ZGameObj>(), nullptr);
    EXPECT_EQ(host->scene(), &rt_->runtime().persistentScene());
    rt_->runtime().CreateScene("Home");
    // Same pointer after another scene was created: the host was neither replaced nor made twice.
    EXPECT_EQ(engine::GameObject::Find("Zorvan"), host);

    publisher_sdk::ZPlayerInfoRepo::SessionId();
    rt_->frame();
    // Neither the hooks, the session id nor a frame has written the file, so the one found below
    // comes from Quit.
    EXPECT_FALSE(std::filesystem::exists(data_.DataFile()));
    rt_->runtime().Quit();
    ASSERT_TRUE(std::filesystem::exists(data_.DataFile()));
    ExpectFileMatchesPool();
}

TEST_F(SdkStartupTest, PauseWritesThePool) {
    StartUp();
    publisher_sdk::ZPlayerInfoRepo::SessionId();
    ZDataPool::Instance().Save("paused", true);
    rt_->runtime().SendPause(true);
    ASSERT_TRUE(std::filesystem::exists(data_.DataFile()));
    // The pool stores the bool as the text "true". The empty default turns a missing key into a
    // failed comparison instead of an exception.
    EXPECT_EQ(SavedFile().value("paused", ""), "true");
    ExpectFileMatchesPool();
}

TEST_F(SdkStartupTest, EveryRuntimeRegistersAndRunsTheHooksAgain) {
    StartUp();
    const int first = publisher_sdk::ZPlayerInfoRepo::SessionId();
    rt_->runtime().Quit();
    Relaunch();
    StartUp();
    ASSERT_NE(engine::GameObject::Find("Zorvan"), nullptr);
    // Compared with the first launch rather than a fixed number: if that was session 1, this must
    // be 2 and the file must hold "2".
    EXPECT_EQ(publisher_sdk::ZPlayerInfoRepo::SessionId(), first + 1);
    rt_->runtime().Quit();
    EXPECT_EQ(SavedFile().value("Session_Count", ""), std::to_string(first + 1));
}

}  // namespace
