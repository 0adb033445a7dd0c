/*
 * Keys the holding, drinking, happy and sad clips and adds them to the body's controller as
 * states. Each function fills a ClipKit with curves for the rig's parts, and the expression
 * helpers and Tears add the face on top. In the looping clips the limb and body curves end on the
 * values they began with, so the repeat does not jump. Position keys for the torso are offsets
 * from kTorsoY, because they set its height outright.
 */
#include "content/character/ClipFamilies.h"
#include "content/character/ClipKit.h"
#include "content/character/Expressions.h"
#include "content/character/RigPaths.h"

namespace content::character {

using namespace rig;

namespace {

std::shared_ptr<const engine::AnimationClip> HoldGlass() {
    ClipKit k("DrinkHoldGlass", 2.0f, true);
    // The glass turns against the arm by the same amount, -32 with 32 and -36 with 36, so the two
    // angles sum to 0 at each key. Change one and the other must follow.
    k.Turn(kArmR, {{0, -32}, {1, -36}, {2, -32}}).Turn(kGlass, {{0, 32}, {1, 36}, {2, 32}});
    k.MoveY(kTorso, {{0, kTorsoY}, {1, kTorsoY + 0.04f}, {2, kTorsoY}});
    k.Turn(kNeck, {{0, -3}, {1, 3}, {2, -3}}).Turn(kArmL, {{0, -6}, {1, -3}, {2, -6}});
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> Drinking() {
    ClipKit k("Drinking", 4.0f, false);
    // Glass up to the mouth, tipped into it, gulped, brought back down.
    k.Turn(kArmR, {{0, -32}, {0.6f, -140}, {3.3f, -145}, {3.9f, -32}});
    // Added to the arm's angle this gives a tilt of 50 degrees at 0.6 seconds, 70 at 3.3 and 0
    // again at 3.9, so the glass tips further as it empties.
    k.Turn(kGlass, {{0, 32}, {0.6f, 190}, {3.3f, 215}, {3.9f, 32}});
    k.Turn(kNeck, {{0, 0}, {0.6f, -8}, {3.3f, -12}, {3.9f, 0}});
    // Three gulps, each a rise of 0.05 followed by a quicker drop that takes 0.3 seconds.
    k.MoveY(kTorso, {{0, kTorsoY},
                     {1.2f, kTorsoY + 0.05f},
                     {1.5f, kTorsoY},
                     {2.0f, kTorsoY + 0.05f},
                     {2.3f, kTorsoY},
                     {2.8f, kTorsoY + 0.05f},
                     {3.1f, kTorsoY}});
    // Both pairs swap at shared times, so one set of eyes and one mouth show at any moment. The
    // mouth opens at 0.5, just before the glass arrives at 0.6.
    k.Show(kEyesOpen, {{0, 1}, {0.7f, 0}, {3.4f, 1}})
        .Show(kEyesHappy, {{0, 0}, {0.7f, 1}, {3.4f, 0}});
    k.Show(kSmile, {{0, 1}, {0.5f, 0}, {3.6f, 1}}).Show(kOpen, {{0, 0}, {0.5f, 1}, {3.6f, 0}});
    // The sound starts as the arm reaches the top and stops just after it begins to come down at
    // 3.3.
    k.Event(0.6f, "PlayDrinkSound").Event(3.4f, "StopDrinkSound");
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> Happy01() {
    // Star jumps.
    ClipKit k("Happy01", 0.8f, true);
    k.MoveY(kRig, {{0, 0}, {0.3f, 0.6f}, {0.55f, 0}, {0.8f, 0}});
    k.Turn(kArmL, {{0, -120}, {0.3f, -160}, {0.55f, -120}, {0.8f, -120}});
    k.Turn(kArmR, {{0, 120}, {0.3f, 160}, {0.55f, 120}, {0.8f, 120}});
    k.Turn(kLegL, {{0, 0}, {0.3f, -22}, {0.55f, 0}}).Turn(kLegR, {{0, 0}, {0.3f, 22}, {0.55f, 0}});
    k.Turn(kNeck, {{0, 6}, {0.4f, -6}, {0.8f, 6}});
    // The squash to 0.94 comes at 0.68, after the landing at 0.55, and is gone by the end of the
    // loop.
    k.Scale(kRig, {{0, 1}, {0.6f, 1}, {0.68f, 0.94f}, {0.8f, 1}});
    face::Delighted(k);
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> Happy02() {
    // Disco: hips sway, one finger up, then the other.
    ClipKit k("Happy02", 1.6f, true);
    k.MoveX(kRig, {{0, -0.25f}, {0.8f, 0.25f}, {1.6f, -0.25f}});
    k.Turn(kTorso, {{0, -10}, {0.8f, 10}, {1.6f, -10}});
    // The arms trade places every half cycle: the right is up at 165 when the loop starts, the
    // left at -165 at 0.8 seconds.
    k.Turn(kArmR, {{0, 165}, {0.8f, 35}, {1.6f, 165}});
    k.Turn(kArmL, {{0, -35}, {0.8f, -165}, {1.6f, -35}});
    k.Turn(kLegL, {{0, 10}, {0.8f, -8}, {1.6f, 10}}).Turn(kLegR, {{0, 8}, {0.8f, -10}, {1.6f, 8}});
    k.Turn(kNeck, {{0, 12}, {0.8f, -12}, {1.6f, 12}});
    // Two bobs for each full sway, one on the way to either side.
    k.MoveY(kRig, {{0, 0}, {0.4f, 0.12f}, {0.8f, 0}, {1.2f, 0.12f}, {1.6f, 0}});
    face::Delighted(k);
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> Happy03() {
    // Claps over the head and a kick to each side.
    ClipKit k("Happy03", 1.2f, true);
    // A clap every 0.3 seconds makes four in the loop. The right arm mirrors these keys with the
    // sign turned, so both must change together for the hands to meet.
    k.Turn(kArmL, {{0, -110},
                   {0.15f, -172},
                   {0.3f, -110},
                   {0.45f, -172},
                   {0.6f, -110},
                   {0.75f, -172},
                   {0.9f, -110},
                   {1.05f, -172},
                   {1.2f, -110}});
    k.Turn(kArmR, {{0, 110},
                   {0.15f, 172},
                   {0.3f, 110},
                   {0.45f, 172},
                   {0.6f, 110},
                   {0.75f, 172},
                   {0.9f, 110},
                   {1.05f, 172},
                   {1.2f, 110}});
    // The right leg peaks at 0.3 and the left at 0.9. The torso's lean and the hop below use the
    // same two times.
    k.Turn(kLegR, {{0, 0}, {0.3f, 50}, {0.6f, 0}, {1.2f, 0}});
    k.Turn(kLegL, {{0, 0}, {0.6f, 0}, {0.9f, -50}, {1.2f, 0}});
    k.Turn(kTorso, {{0, 0}, {0.3f, -8}, {0.6f, 0}, {0.9f, 8}, {1.2f, 0}});
    k.MoveY(kRig, {{0, 0}, {0.3f, 0.15f}, {0.6f, 0}, {0.9f, 0.15f}, {1.2f, 0}});
    face::Delighted(k);
    return k.Done();
}

// Shows both tears and lets them fall over and over. The length must be that of the clip, or the
// falls will not fit its loop.
void Tears(ClipKit& k, float length) {
    k.Show(kTearL).Show(kTearR);
    // Two keys at the same time, the low one first, send the tear back to the top at once. With a
    // length of 2.4 it falls until 1.2, jumps up and falls again, and the loop's restart is the
    // second jump.
    k.MoveY(kTearL,
            {{0, -0.1f}, {length * 0.5f, -0.75f}, {length * 0.5f, -0.1f}, {length, -0.75f}});
    // This tear runs a quarter of the length out of step with the left one, so they do not drop
    // together. It starts and ends midway at -0.3, which hides the loop's seam.
    k.MoveY(kTearR, {{0, -0.3f},
                     {length * 0.25f, -0.75f},
                     {length * 0.25f, -0.1f},
                     {length * 0.75f, -0.75f},
                     {length * 0.75f, -0.1f},
                     {length, -0.3f}});
}

std::shared_ptr<const engine::AnimationClip> Sad01() {
    // Slumped, swaying, tears running.
    ClipKit k("Sad01", 2.4f, true);
    k.Turn(kNeck, {{0, -14}, {1.2f, -8}, {2.4f, -14}});
    k.Turn(kTorso, {{0, -5}, {1.2f, -2}, {2.4f, -5}});
    k.MoveY(kTorso, {{0, kTorsoY - 0.06f}, {1.2f, kTorsoY - 0.02f}, {2.4f, kTorsoY - 0.06f}});
    k.Turn(kArmL, {{0, 6}, {1.2f, 10}, {2.4f, 6}}).Turn(kArmR, {{0, -6}, {1.2f, -10}, {2.4f, -6}});
    face::Sad(k);
    Tears(k, 2.4f);
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> Sad02() {
    // Crouched, face in the hands, shoulders shaking with sobs.
    ClipKit k("Sad02", 1.0f, true);
    // Equal keys at both ends hold the crouch for the whole clip: the rig stays 0.42 lower while
    // the legs are spread 55 degrees each way.
    k.MoveY(kRig, {{0, -0.42f}, {1, -0.42f}});
    k.Turn(kLegL, {{0, -55}, {1, -55}}).Turn(kLegR, {{0, 55}, {1, 55}});
    k.Turn(kArmL, {{0, -158}, {0.5f, -162}, {1, -158}});
    k.Turn(kArmR, {{0, 158}, {0.5f, 162}, {1, 158}});
    k.MoveY(kTorso, {{0, kTorsoY},
                     {0.25f, kTorsoY + 0.06f},
                     {0.5f, kTorsoY},
                     {0.75f, kTorsoY + 0.06f},
                     {1, kTorsoY}});
    k.Turn(kNeck, {{0, -6}, {0.5f, 6}, {1, -6}});
    // Reuses the eyes that Drinking shows during its gulps; the brows, open mouth and tears turn
    // them into crying.
    k.Hide(kEyesOpen).Show(kEyesHappy).Show(kBrows).Hide(kSmile).Show(kOpen);
    Tears(k, 1.0f);
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> Sad03() {
    // A sulk: arm across the chest, head shaking no, a stamp of the foot.
    ClipKit k("Sad03", 1.2f, true);
    k.Turn(kArmR, {{0, -75}, {1.2f, -75}}).Turn(kArmL, {{0, 40}, {1.2f, 40}});
    // The head swings 24 degrees every 0.2 seconds until 0.8, then stays still while the foot
    // stamps.
    k.Turn(kNeck, {{0, -12}, {0.2f, 12}, {0.4f, -12}, {0.6f, 12}, {0.8f, -12}, {1.2f, -12}});
    k.Turn(kLegR, {{0, 0}, {0.8f, 0}, {0.95f, 28}, {1.1f, 0}});
    // The body dips by 0.06 at 1.14, right after the foot comes down at 1.1, so the stamp seems to
    // have weight.
    k.MoveY(kRig, {{0, 0}, {1.1f, 0}, {1.14f, -0.06f}, {1.2f, 0}});
    face::Sad(k);
    return k.Done();
}

}  // namespace

void AddDanceStates(engine::AnimatorController& body) {
    body.AddState("DrinkHoldGlass", HoldGlass());
    body.SetDefaultState("DrinkHoldGlass");
    body.AddState("Drinking", Drinking());
    for (auto clip : {Happy01(), Happy02(), Happy03(), Sad01(), Sad02(), Sad03()}) {
        // The state takes the clip's own name, so the text given to ClipKit in each function is
        // also the name the state is found by.
        body.AddState(clip->name, clip);
    }
}

}  // namespace content::character
