// One interface frame of a home screen whose recipe list holds 200 items, scrolled, laid out
// and drawn headless on the null device, against the same frame with the list hidden; and one
// second of 32 playing sources on the loopback output.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NullDevice.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Emoji.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

constexpr int kItems = 200;
/// Frames of scrolling one way before turning back.
constexpr int kSweep = 200;

// Holds borrowed pointers into the scene that BuildHome creates and frees nothing. Both point at
// the same object's parts: list is the "Recipes" object that carries the ScrollRect, so switching
// it off also takes its mask and its rows out of the frame.
struct Home {
    GameObject* list = nullptr;
    ScrollRect* scroll = nullptr;
};

// Passes one point for both of Place's first two arguments. Elements that need separate anchors
// and pivot, such as the recipe view and its content, call the RectTransform setters instead.
RectTransform& Rect(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 at,
                    Vector2 size) {
    RectTransform& r = RectTransform::Create(name, parent);
    r.Place(anchor, anchor, at, size);
    return r;
}

// The sprite may be null, as for the backdrop, which sets only a color. Callers hand over a copy
// of the shared pointer, so the four mode buttons and all the rows refer to one button sprite.
Image& Picture(RectTransform& r, std::shared_ptr<UiSprite> sprite, Color color) {
    Image& image = *r.gameObject().AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.type = ImageType::Sliced;
    image.color = color;
    return image;
}

// Labels leave raycasting, so a pointer over the text of a button reaches the button's own image
// behind it.
Text& Label(RectTransform& r, std::string text, float size) {
    Text& t = *r.gameObject().AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = Color{0.35f, 0.23f, 0.18f, 1};
    t.alignment = TextAnchor::MiddleLeft;
    t.raycastTarget = false;
    return t;
}

// The shape of the game's home screen: backdrop, title, four mode buttons, a recipe list.
Home BuildHome() {
    Home home;
    // Borders of 49 on both sides of a 100 pixel image leave a 2 pixel middle to stretch when the
    // image is sliced; the button keeps the same margin with 76 - 2 * 37 = 2.
    auto panel = PackedSprite(MakeRoundedRect(100, 100, 48), {49, 49, 49, 49});
    auto button = PackedSprite(MakeRoundedRect(76, 76, 36), {37, 37, 37, 37});
    GameObject& root = GameObject::Create("Home");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::Expand;
    RectTransform& backdrop = RectTransform::Create("Backdrop", root);
    backdrop.Stretch();
    Picture(backdrop, nullptr, Color{1, 0.85f, 0.66f, 1});
    Label(Rect("Title", root, {0.5f, 1}, {0, -120}, {900, 140}), "Mix & Sip", 96);
    // Lays out a two by two grid: i % 2 picks the column and the integer division i / 2 the row.
    // For i = 3 the place is x = -240 + 480 = 240 and y = -300 - 160 = -460.
    for (int i = 0; i < 4; ++i) {
        RectTransform& mode = Rect("Mode " + std::to_string(i), root, {0.5f, 1},
                                   {-240.0f + 480.0f * static_cast<float>(i % 2),
                                    -300.0f - 160.0f * static_cast<float>(i / 2)},
                                   {420, 130});
        Picture(mode, button, Color{0.3f, 0.75f, 0.42f, 1});
        mode.gameObject().AddComponent<Button>();
        RectTransform& text = RectTransform::Create("Label", mode);
        text.Stretch();
        Label(text, "Mode " + std::to_string(i + 1), 52);
    }

    RectTransform& view = RectTransform::Create("Recipes", root);
    view.SetAnchors({0, 0}, {1, 0});
    view.SetPivot({0.5f, 0});
    view.SetAnchoredPosition({0, 60});
    // The anchors span the parent's width, so -100 means that much narrower than the parent, while
    // 1150 is a plain height because both anchors share the same y.
    view.SetSizeDelta({-100, 1150});
    Picture(view, panel, Color{0.96f, 0.93f, 0.91f, 1});
    view.gameObject().AddComponent<RectMask2D>();
    home.scroll = &*view.gameObject().AddComponent<ScrollRect>();
    home.list = &view.gameObject();
    RectTransform& content = RectTransform::Create("Content", view);
    // Anchored and pivoted at the top edge, so the content grows downward as its height is fitted.
    // The zero height set below is only a starting value.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& layout = *content.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.padding = {20, 20, 20, 20};
    layout.spacing = 14;
    // Rows keep their preferred height instead of sharing out spare room. The fitted content is
    // then 200 * 130 for the rows, 199 * 14 for the gaps and 40 of padding, 28826 in total against
    // a view of 1150.
    layout.childForceExpandHeight = false;
    content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    home.scroll->content = content;
    home.scroll->movementType = ScrollRect::MovementType::Clamped;

    const char* icons[] = {"\xF0\x9F\x8D\x8B", "\xF0\x9F\x8D\x93", "\xF0\x9F\x8D\x89",
                           "\xF0\x9F\x8D\xB9", "\xF0\x9F\xA5\xA5", "\xF0\x9F\x8D\x8A"};
    for (int i = 0; i < kItems; ++i) {
        RectTransform& row = RectTransform::Create("Recipe " + std::to_string(i), content);
        row.gameObject().AddComponent<LayoutElement>()->preferredHeight = 130;
        Picture(row, button, Color::white());
        row.gameObject().AddComponent<Button>();
        // Six icons serve the whole list in turn: row 6 takes index 0 again, so the number of
        // different emoji sprites stays at six however long the list is.
        Image& icon = *Rect("Icon", row.gameObject(), {0, 0.5f}, {84, 0}, {96, 96})
                           .gameObject()
                           .AddComponent<Image>();
        icon.sprite = std::const_pointer_cast<UiSprite>(EmojiSprite(icons[i % 6], 96));
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        Label(Rect("Name", row.gameObject(), {0, 0.5f}, {400, 0}, {460, 100}),
              "Recipe #" + std::to_string(i + 1), 46);
    }
    return home;
}

// Scrolls a notch each frame, down to the end of the list and back, as a player browsing it.
void InterfaceFrames(benchmark::State& state, bool listShown) {
    testing::TestRuntime rt;
    Screen::SetSize(1080, 1920);
    // The device has the same size as the screen set above. It is a local handed to RenderSystem,
    // so it has to stay in this scope for as long as frames run.
    NullDevice device({1080, 1920});
    RenderSystem::Install(device, std::string(MIXSIP_SOURCE_DIR) + "/content/shaders");
    InputSystem& input = InputSystem::Install();
    UiSystem& ui = UiSystem::Install();
    Home home = BuildHome();
    // The list is built in both cases and only then switched on or off, so the two benchmarks hold
    // the same objects and differ in whether the list is active.
    home.list->SetActive(listShown);
    input.Queue(InputEvent::PointerMove({540, 700}));
    int frame = 0;
    // Captures the frame counter by reference, so the warm-up and the timed loop continue one
    // sequence. Frames 0 to 199 queue -1, frames 200 to 399 queue +1, and frame 400 starts
    // downward again. The scroll is queued before rt.frame so that the same frame can take it up.
    auto scrolledFrame = [&] {
        ui.QueueScroll({0, (frame++ / kSweep) % 2 == 0 ? -1.0f : 1.0f});
        rt.frame(1.0 / 60);
    };
    // One sweep down and back first: every row that will show has its glyphs and mesh.
    for (int i = 0; i < 2 * kSweep; ++i) scrolledFrame();
    // The warm-up used exactly 400 frames, so timing starts at the beginning of a downward sweep.
    // The iteration count is the library's choice, and the position counter below shows where the
    // list ended up.
    for (auto _ : state) scrolledFrame();
    // The counters are set once, after the timed loop, so they show the state left by the last
    // frame and not a sum over iterations.
    state.counters["graphics"] = ui.stats().graphics;
    state.counters["drawCalls"] = static_cast<double>(ui.stats().drawCalls);
    state.counters["position"] = home.scroll->verticalNormalizedPosition();
}

// The baseline: its time subtracted from that of the scrolling benchmark gives the cost of the
// visible list.
void BM_HomeFrameWithTheListHidden(benchmark::State& state) {
    InterfaceFrames(state, false);
}
// Process CPU time also counts work done on other threads, which the main thread's time alone
// would miss.
BENCHMARK(BM_HomeFrameWithTheListHidden)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_HomeFrameScrollingTwoHundredRecipes(benchmark::State& state) {
    InterfaceFrames(state, true);
}
BENCHMARK(BM_HomeFrameScrollingTwoHundredRecipes)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

constexpr int kSources = 32;
constexpr int kRate = 48000;

// Holds one second, since kRate is both the sample count and the rate. A whole number for hz
// therefore fits whole cycles into the clip and loops without a jump; the caller's 220 + 20 * i is
// always whole.
std::shared_ptr<AudioClip> Tone(double hz) {
    std::vector<float> samples(kRate);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.05f * static_cast<float>(std::sin(2 * std::numbers::pi * hz *
                                                         static_cast<double>(i) / kRate));
    }
    return AudioClip::Create("tone", 1, kRate, std::move(samples));
}

// One second of audio, as 60 frames of the game; 2 % of a core is 20 ms per iteration.
void BM_OneSecondOfThirtyTwoPlayingSources(benchmark::State& state) {
    testing::TestRuntime rt;
    AudioSystem& audio = AudioSystem::Install(AudioOutput::Loopback);
    for (int i = 0; i < kSources; ++i) {
        auto& source = *rt.Create("source").AddComponent<AudioSource>();
        source.clip = Tone(220 + 20 * i);
        source.loop = true;
        // Pitches run from 0.75 to 1.37 in steps of 0.02. They pass 0.99 and 1.01 but not 1, so no
        // source plays at its clip's own speed.
        source.pitch = 0.75f + 0.02f * static_cast<float>(i);
    }
    // One frame outside the timing lets the new sources get started before the measurement begins.
    rt.frame(1.0 / 60);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) rt.frame(1.0 / 60);
        // Runs once per iteration and inside the timing, so the loopback output does not pile up
        // from one simulated second to the next.
        audio.ClearRendered();
    }
    // Reports the voice count after the last iteration; a value below kSources means the run
    // measured a lighter load than intended.
    state.counters["voices"] = audio.voiceCount();
}
BENCHMARK(BM_OneSecondOfThirtyTwoPlayingSources)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
