/*
 * Runs the loading panel against a real SceneLoaderV2 on a clock the tests step by hand. Starting
 * a load shows the panel's root and begins a lap of simulated progress; each new lap brings the
 * next hint, and the percentage label follows the bar. Completion hides the root and stops the
 * progress, whereas stopping the loader does neither. The remaining tests cover splitting the hint
 * text, the image-backed progress bar and the shipped hint file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/DataFiles.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestRuntime.h"
#include "engine/text/Culture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "startup/LoadingPanel.h"
#include "startup/SceneLoaderV2.h"
#include "startup/UIProgressImage.h"

namespace {

using namespace startup;
using engine::GameObject;
using engine::Ref;
using engine::testing::TestRuntime;

/// Records every value the panel hands to its bar.
class RecordingProgress : public UIProgress {
public:
    // Values are kept in call order: the last one is what the bar shows now, and a growing count
    // means the bar is still being driven.
    void SetProgress(float amount) override { values.push_back(amount); }
    std::vector<float> values;
};

/// The loader with its panel as the start scene builds them: the panel's root, bar, labels and
/// logo under the persistent loader.
class LoadingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random sequence, and with it the run, repeatable.
        engine::Random::InitState(7);
        // The scene builds nothing. Its last value makes the simulated load take about one second
        // of real time, which the waits in these tests rely on.
        engine::SceneRegistry::Register(
            {"GamePlay", "Scenes/GamePlay", 2, [](engine::Scene&) {}, 1.0});
        GameObject& loaderObject = rt.Create("SceneLoader");
        loader = loaderObject.AddComponent<SceneLoaderV2>().Get();

        GameObject& panelObject = Child(loaderObject, "LoadingPanel");
        panelObject.SetActive(false);  // wired before it wakes, as a scene is
        panel = panelObject.AddComponent<LoadingPanel>().Get();
        GameObject& root = Child(panelObject, "LoadingObj");
        // Starts hidden, so a visible root later proves that the panel showed it.
        root.SetActive(false);
        panel->SceneLoaderV2 = Ref<SceneLoaderV2>(loader);
        panel->LoadingObj = Ref<GameObject>(root);
        bar = Child(root, "Bar").AddComponent<RecordingProgress>().Get();
        panel->ProgressBar = Ref<UIProgress>(bar);
        percent = Child(root, "Percent").AddComponent<engine::Text>().Get();
        hint = Child(root, "Hint").AddComponent<engine::Text>().Get();
        panel->LabelProgress = Ref<engine::Text>(percent);
        panel->TextLoading = Ref<engine::Text>(hint);
        logo = &Child(root, "Logo");
        panel->Logo = Ref<GameObject>(*logo);
        panel->LoadingText = "One\nTwo\nThree\nFour\nFive\nSix\nSeven";
        // Fills LoadingTextGroup from the text just set, so it has to follow that assignment.
        panel->ParseTextLoading();
        panelObject.SetActive(true);
    }

    GameObject& Child(GameObject& parent, const std::string& name) {
        GameObject& o = rt.Create(name);
        o.transform().SetParent(&parent.transform());
        return o;
    }

    // Delay is left at its default; only the minimum duration and the banner flag matter to these
    // tests.
    static SceneLoaderOptions Options(float duration, bool mrec = false) {
        SceneLoaderOptions o;
        o.Duration = duration;
        o.IsShowMrec = mrec;
        return o;
    }

    bool Visible() const { return panel->LoadingObj->activeSelf(); }

    // Declared before the runtime, so it is in force for the runtime's whole life. The percentage
    // text depends on the culture, and the expected strings are the en-US ones.
    engine::ScopedCulture culture{"en-US"};
    TestRuntime rt;
    // The pointers from here on own nothing; the objects they point to live in rt.
    SceneLoaderV2* loader = nullptr;
    LoadingPanel* panel = nullptr;
    RecordingProgress* bar = nullptr;
    engine::Text* percent = nullptr;
    engine::Text* hint = nullptr;
    GameObject* logo = nullptr;
};

// With a minimum duration of 3 seconds the panel is still up after 2.0 and gone after 3.5. The
// last second checks that nothing drives the bar once the load is over.
TEST_F(LoadingPanelTest, ShowsFromTheStartOfALoadToItsCompletion) {
    loader->LoadScene("GamePlay", Options(3));
    EXPECT_TRUE(Visible());
    EXPECT_EQ(percent->text, "0%");
    ASSERT_FALSE(bar->values.empty());
    // Checked before any frame has run: the load request itself resets the bar and sets the first
    // hint.
    EXPECT_EQ(bar->values.back(), 0.0f);
    EXPECT_EQ(hint->text, "One...");

    rt.advance(2.0, 0.05);
    EXPECT_TRUE(Visible());
    rt.advance(1.5, 0.05);
    EXPECT_FALSE(Visible()) << "hidden once the loader reports completion";
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0) << "the simulated progress stops with it";
    size_t frozen = bar->values.size();
    rt.advance(1.0, 0.05);
    EXPECT_EQ(bar->values.size(), frozen);
}

TEST_F(LoadingPanelTest, SevenHintLinesShowOneToSevenThenOneAgain) {
    loader->LoadScene("GamePlay", Options(100));
    std::vector<std::string> shown{hint->text};
    // Nine hints take eight changes. At one second a lap at most, these fit into 400 frames of
    // 0.02, or 8 seconds; the limit also ends the loop if the hints stop changing.
    for (int i = 0; i < 400 && shown.size() < 9; ++i) {
        rt.frame(0.02);
        if (hint->text != shown.back()) shown.push_back(hint->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"One...", "Two...", "Three...", "Four...", "Five...",
                                               "Six...", "Seven...", "One...", "Two..."}));
}

TEST_F(LoadingPanelTest, EachLapFillsTheBarInATenthToOneSecondOfRealTime) {
    engine::Time::SetTimeScale(0);  // the bar runs on real time
    loader->LoadScene("GamePlay", Options(100));
    std::vector<double> lapStarts{rt.time()};
    std::string last = hint->text;
    // The changing hint marks the start of a lap, so twelve starts give eleven laps to measure.
    while (lapStarts.size() < 12) {
        rt.frame(0.01);
        if (hint->text != last) {
            last = hint->text;
            lapStarts.push_back(engine::Time::unscaledTime());
        }
        // Ends the test if the laps stall, where the loop would otherwise never finish.
        ASSERT_LT(engine::Time::unscaledTime(), 30.0) << "laps stopped";
    }
    for (size_t i = 1; i < lapStarts.size(); ++i) {
        double lap = lapStarts[i] - lapStarts[i - 1];
        // Lap starts are only seen at frame ends, 0.01 apart. The bounds therefore allow about one
        // frame below the shortest lap and two above the longest.
        EXPECT_GE(lap, 0.1 - 0.011) << "lap " << i;
        EXPECT_LE(lap, 1.0 + 0.021) << "lap " << i;
    }
    for (float v : bar->values) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST_F(LoadingPanelTest, PercentageFollowsTheBar) {
    loader->LoadScene("GamePlay", Options(100));
    for (int i = 0; i < 30; ++i) {
        rt.frame(0.03);
        // Compared after each frame, so a label that lagged one update behind the bar would fail.
        EXPECT_EQ(percent->text, LoadingPanel::PercentText(bar->values.back()));
    }
}

TEST_F(LoadingPanelTest, PercentTextIsRoundedWholeNumbersInTheCurrentCulture) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.125 is exact in binary, so 12.5 is a true tie, and it goes up to 13 and not to the even
    // 12. 0.996 already reads as 100% although the bar is not full.
    const Case cases[] = {{0, "0%"},       {0.5f, "50%"},    {0.125f, "13%"},
                          {0.994f, "99%"}, {0.996f, "100%"}, {1, "100%"}};
    for (const Case& c : cases) EXPECT_EQ(LoadingPanel::PercentText(c.value), c.text) << c.value;
}

TEST_F(LoadingPanelTest, MrecLoadHidesTheLogoForThatLoadOnly) {
    loader->LoadScene("GamePlay", Options(0, true));
    EXPECT_FALSE(logo->activeSelf());
    rt.advance(2.0, 0.05);
    // The logo has to be switched back on by the second load; a panel that only ever hid it would
    // fail here.
    loader->LoadScene("GamePlay", Options(0, false));
    EXPECT_TRUE(logo->activeSelf());
}

TEST_F(LoadingPanelTest, StopKeepsThePanelUpUntilALaterLoadCompletes) {
    loader->LoadScene("GamePlay", Options(0));
    rt.advance(0.3, 0.05);
    loader->Stop();
    rt.advance(3.0, 0.05);
    EXPECT_TRUE(Visible());
    size_t before = bar->values.size();
    rt.advance(0.5, 0.05);
    EXPECT_GT(bar->values.size(), before) << "the bar keeps moving";

    loader->LoadScene("GamePlay", Options(0));
    rt.advance(2.0, 0.05);
    EXPECT_FALSE(Visible());
}

TEST_F(LoadingPanelTest, ASecondLoadRestartsTheSimulatedProgress) {
    loader->LoadScene("GamePlay", Options(0));
    rt.advance(0.4, 0.02);
    ASSERT_GT(bar->values.back(), 0.0f);
    std::string hintBefore = hint->text;

    loader->LoadScene("GamePlay", Options(0));
    // No frame has passed since the second request, so the reset happens inside LoadScene.
    EXPECT_EQ(bar->values.back(), 0.0f);
    EXPECT_EQ(percent->text, "0%");
    EXPECT_NE(hint->text, hintBefore) << "a new lap brings the next hint";
    // Two active tweens would mean that both laps were writing to the same bar.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1) << "the first lap was stopped";

    rt.advance(2.0, 0.02);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(LoadingPanelTest, WithoutLogoOrHintsThePanelStillRuns) {
    // The load below asks for the banner, so the step that hides the logo runs with no logo set.
    panel->Logo = {};
    panel->LoadingTextGroup.clear();
    hint->text = "";
    loader->LoadScene("GamePlay", Options(0, true));
    rt.advance(0.5, 0.05);
    EXPECT_TRUE(Visible());
    // With no hint lines the label is left alone and does not even receive the dots.
    EXPECT_EQ(hint->text, "");
    rt.advance(2.0, 0.05);
    EXPECT_FALSE(Visible());
}

TEST_F(LoadingPanelTest, APanelGoneWithItsSceneLeavesTheLoaderWorking) {
    // The panel reacts to the loader's start and completion, so nothing it registered may still
    // reach it after this. The load must run to its end without it.
    engine::DestroyImmediate(panel->gameObject());
    loader->LoadScene("GamePlay", Options(0));
    rt.advance(2.0, 0.05);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
}

// The text splits into one line more than it has line feeds: "A\nB\n" gives three, the last one
// empty, and an empty text gives a single empty line.
TEST(LoadingPanelTextTest, HintLinesSplitOnLineFeedsKeepingEmptyLines) {
    TestRuntime rt;
    engine::LogCapture log;  // a panel without a loader says so
    auto panel = rt.Create("Panel").AddComponent<LoadingPanel>();
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"Mixing", {"Mixing"}},
        {"A\n\nB", {"A", "", "B"}},
        {"A\nB\n", {"A", "B", ""}},
    };
    for (const Case& c : cases) {
        panel->LoadingText = c.text;
        panel->ParseTextLoading();
        EXPECT_EQ(panel->LoadingTextGroup, c.lines) << c.text;
    }
}

TEST(UIProgressImageTest, SetsTheFillOfTheImageBesideIt) {
    TestRuntime rt;
    GameObject& o = rt.Create("Bar");
    auto image = o.AddComponent<engine::Image>();
    image->type = engine::ImageType::Filled;
    auto progress = o.AddComponent<UIProgressImage>();
    progress->SetProgress(0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);

    GameObject& bare = rt.Create("NoImage");
    auto lonely = bare.AddComponent<UIProgressImage>();
    // The failed lookup here must not be remembered, or the image added next would never be found.
    lonely->SetProgress(0.5f);  // nothing to fill: no effect, no crash
    auto late = bare.AddComponent<engine::Image>();
    lonely->SetProgress(0.75f);
    EXPECT_FLOAT_EQ(late->fillAmount, 0.75f) << "found on first use when added later";
}

}  // namespace

namespace {

TEST(LoadingHintsTest, ShippedHintsAreSevenFilledLines) {
    engine::testing::TestRuntime rt;
    // Set before the read below, which uses a path relative to the content root.
    engine::Application::SetContentRoot(std::filesystem::path(MIXSIP_SOURCE_DIR) / "content");
    engine::LogCapture log;  // a panel without a loader says so
    auto panel = rt.Create("Panel").AddComponent<LoadingPanel>();
    panel->LoadingText = engine::DataFiles::ReadText("data/loading_hints.txt");
    panel->ParseTextLoading();
    // A line feed at the end of the text would count as an eighth, empty line and fail here.
    EXPECT_EQ(panel->LoadingTextGroup.size(), 7u);
    for (const std::string& line : panel->LoadingTextGroup) {
        EXPECT_FALSE(line.empty()) << "an empty line would show a lap of bare dots";
        EXPECT_NE(line.back(), '.') << line << ": the panel adds the dots";
    }
}

}  // namespace
