/*
 * Creates the animator controllers for body, head and face. The body's states come from the three
 * clip families, while the few head and face clips are keyed here with ClipKit.
 */
#include "content/character/Controllers.h"

#include "content/character/ClipFamilies.h"
#include "content/character/ClipKit.h"
#include "content/character/RigPaths.h"

namespace content::character {

std::shared_ptr<const engine::AnimatorController> BodyController() {
    auto body = std::make_shared<engine::AnimatorController>("Character");
    AddDanceStates(*body);
    AddTransformStates(*body);
    AddMishapStates(*body);
    return body;
}

std::shared_ptr<const engine::AnimatorController> HeadController() {
    auto head = std::make_shared<engine::AnimatorController>("Head");
    head->AddState("Idle", nullptr);
    ClipKit rat("RatHead", 0.6f, true);
    rat.Show(rig::kRatEars).Show(rig::kRatNose);
    rat.Scale(rig::kRatEars, {{0, 1}, {0.3f, 1.08f}, {0.6f, 1}});
    // Two twitches to 1.3 fill the first 0.4 seconds, then the nose rests for 0.2 before the loop
    // restarts.
    rat.Scale(rig::kRatNose, {{0, 1}, {0.1f, 1.3f}, {0.2f, 1}, {0.3f, 1.3f}, {0.4f, 1}, {0.6f, 1}});
    head->AddState("RatHead", rat.Done());
    return head;
}

std::shared_ptr<const engine::AnimatorController> FaceController() {
    auto face = std::make_shared<engine::AnimatorController>("Face");
    face->AddState("Open", nullptr);
    ClipKit blink("Blink", 0.18f, false);
    // The lid's scale is 0 with the eye open and 1 with it covered: down by 0.07, held for 0.04
    // seconds, up again by 0.18. Both lids share the keys so they move together.
    blink.ScaleY(rig::kLidL, {{0, 0}, {0.07f, 1}, {0.11f, 1}, {0.18f, 0}});
    blink.ScaleY(rig::kLidR, {{0, 0}, {0.07f, 1}, {0.11f, 1}, {0.18f, 0}});
    face->AddState("Blink", blink.Done());
    return face;
}

}  // namespace content::character
