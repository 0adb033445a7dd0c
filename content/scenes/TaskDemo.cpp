/*
 * Sets up a short chain of tasks that play themselves and print what happens. TimedTask hooks the
 * base unit's start and complete events; on start it schedules its own completion. BuildTaskDemo
 * prints the plan, makes a task per row, lists the objects that the tasks switch and hands them to
 * a manager in row order. The tasks keep a pointer to the output stream, so the stream must
 * outlive them.
 */
#include "content/scenes/TaskDemo.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "gameplay/ModeTaskManager.h"

namespace content {

namespace {

std::string Stamp() {
    char buf[32];
    // Pads the number to five characters so that the stamps line up: 1.5 seconds prints as "[t=
    // 1.50s]".
    std::snprintf(buf, sizeof buf, "[t=%5.2fs]", engine::Time::time());
    return buf;
}

/// A task that reaches its goal a while after it starts, as a player would.
class TimedTask : public gameplay::ModeTaskUnit {
public:
    std::string title;
    float workSeconds = 1;
    std::ostream* out = nullptr;

    void PostStart() override {
        // The handlers read the title, stream and work time when the event fires, so those fields
        // may be set after the component is added, but before the task starts.
        OnStart += [this] {
            *out << Stamp() << " task \"" << title << "\" started" << Describe() << "\n";
            // The work time counts from the start event, after any start delay. The first task,
            // with delay 0.5 and work 1.0, asks to complete about 1.5 seconds after its turn
            // comes.
            Invoke("finish", workSeconds, [this] {
                *out << Stamp() << " task \"" << title << "\" asks to complete\n";
                CompleteTask();
            });
        };
        OnComplete += [this] { *out << Stamp() << " task \"" << title << "\" completed\n"; };
    }

private:
    std::string Describe() const {
        std::string text;
        for (const auto& o : NeedActiveObjectsAtStart) {
            // Empty references are skipped, so they leave no trace in the text.
            if (o) text += " +" + o->name;
        }
        for (const auto& o : NeedInactiveObjectsAtStart) {
            if (o) text += " -" + o->name;
        }
        // Each name was added with a leading space, and substr drops the first one: " +Valves"
        // becomes " (+Valves)".
        return text.empty() ? "" : " (" + text.substr(1) + ")";
    }
};

}  // namespace

void BuildTaskDemo(engine::Scene&, std::ostream& out) {
    using engine::GameObject;
    using engine::Ref;
    GameObject& glassShelf = GameObject::Create("GlassShelf");
    GameObject& valves = GameObject::Create("Valves");
    GameObject& character = GameObject::Create("Character");
    // These two begin switched off, so that the tasks which need them have something to switch on.
    valves.SetActive(false);
    character.SetActive(false);

    struct TaskPlan {
        const char* title;
        float start;
        float work;
        float end;
    };
    const TaskPlan plans[] = {{"Choose a glass", 0.5f, 1.0f, 0.25f},
                              {"Pour the liquid", 0.25f, 2.0f, 0.5f},
                              {"Serve the drink", 0.0f, 1.5f, 1.0f}};
    GameObject& tasksRoot = GameObject::Create("Tasks");
    std::vector<Ref<gameplay::ModeTaskUnit>> tasks;
    out << "Plan (seconds of game time):\n";
    // Printed in a pass of its own, so the whole plan stands above the tasks' messages.
    for (const TaskPlan& s : plans) {
        out << "  \"" << s.title << "\": start delay " << s.start << ", goal reached " << s.work
            << " after its start, end delay " << s.end << "\n";
    }
    for (const TaskPlan& s : plans) {
        Ref<TimedTask> t = GameObject::Create(s.title, tasksRoot).AddComponent<TimedTask>();
        t->title = s.title;
        t->StartDelay = s.start;
        t->EndDelay = s.end;
        t->workSeconds = s.work;
        t->out = &out;
        tasks.emplace_back(t);
    }
    // The indexes follow the rows of `plans`. Reordering the rows without changing these lines
    // would give the objects to the wrong tasks.
    auto* glass = tasks[0].Get();
    glass->NeedActiveObjectsAtStart = {Ref<GameObject>(glassShelf)};
    glass->NeedInactiveObjectsAtEnd = {Ref<GameObject>(glassShelf)};
    auto* pour = tasks[1].Get();
    pour->NeedActiveObjectsAtStart = {Ref<GameObject>(valves)};
    pour->NeedInactiveObjectsAtEnd = {Ref<GameObject>(valves)};
    auto* serve = tasks[2].Get();
    // No end list here, so the character isn't switched off when the last task ends.
    serve->NeedActiveObjectsAtStart = {Ref<GameObject>(character)};

    Ref<gameplay::ModeTaskManager> manager =
        GameObject::Create("ModeTaskManager").AddComponent<gameplay::ModeTaskManager>();
    manager->ModeTasks = tasks;
}

}  // namespace content
