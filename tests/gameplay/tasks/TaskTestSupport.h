#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/ui/Canvas.h"
#include "gameplay/home/MenuFadeOut.h"
#include "presentation/menus/MenuManager.h"
#include "tests/gameplay/level/LevelTestSupport.h"

namespace gameplay::leveltest {

/// A launched gameplay scene with a complete button and an empty item container, where each test
/// adds the task it drives; the ad facade records what it would show.
class TaskTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        ads->IsDisableAds = false;
        Launch(Recipe({&cola}));
        GameObject& canvas = *GameObject::Find("Canvas");
        GameObject& done = Rect("Complete", canvas, {200, 100}, {120, 60}).gameObject();
        done.AddComponent<engine::Image>();
        complete = done.AddComponent<engine::Button>().Get();
        container = &Rect("TaskItems", canvas, {200, 400}, {300, 80});
    }

    /// The task on an object of its own, started up (its first frame has run), not yet started.
    template <class T>
    T& AddTask(float startDelay = 0.5f, float endDelay = 0) {
        auto& task = *GameObject::Create(typeid(T).name()).AddComponent<T>();
        task.StartDelay = startDelay;
        task.EndDelay = endDelay;
        task.OnComplete += [this] { completions.push_back(rt.time()); };
        return task;
    }

    /// A menu manager whose fade menu the camera-changing tasks open.
    void FadeMenu() {
        engine::Assets::RegisterTemplate("fade", [](GameObject& root) {
            root.AddComponent<engine::Canvas>();
            root.AddComponent<home::MenuFadeOut>();
        });
        GameObject& menus = GameObject::Create("Menus");
        menus.SetActive(false);
        menus.AddComponent<presentation::menus::MenuManager>()->AddTemplate("fade");
        menus.SetActive(true);
    }

    bool CompleteShown() const { return complete->gameObject().activeSelf(); }
    std::vector<std::string> Interstitials() { return AdPlaces("ShowUILoadingAds"); }
    /// The keys of the items on the task's buttons, in order.
    std::vector<std::string> ButtonKeys() {
        std::vector<std::string> keys;
        for (auto* b : Buttons(*container)) keys.push_back(b->thisIngredient->Key());
        return keys;
    }
    /// Presses the item's button, in the task's container or in one of the interface's lists.
    void PressItem(const Ingredient& item) {
        for (engine::RectTransform* list :
             {container, ui->componentList.Get(), ui->glassList.Get(), ui->strawList.Get()}) {
            for (auto* b : Buttons(*list)) {
                if (b->thisIngredient.Get() != &item) continue;
                b->OnClick();
                return;
            }
        }
        ADD_FAILURE() << "no button for " << item.Key();
    }

    engine::Button* complete = nullptr;
    engine::RectTransform* container = nullptr;
    std::vector<double> completions;
};

}  // namespace gameplay::leveltest
