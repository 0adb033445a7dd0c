/*
 * Builds five looping body clips and registers them as animator states. Each builder keys turns,
 * moves, scales and visibility by rig path through a ClipKit, and the last motion key falls on the
 * clip's length. Motion keys mostly end on the value they began with, so the loop closes without a
 * jump. AddTransformStates then files each clip under its own name.
 */
#include "content/character/ClipFamilies.h"
#include "content/character/ClipKit.h"
#include "content/character/Expressions.h"
#include "content/character/RigPaths.h"

namespace content::character {

using namespace rig;

namespace {

std::shared_ptr<const engine::AnimationClip> Zombie() {
    // Arms out in front, a stiff lurch from foot to foot, head lolling.
    ClipKit k("ZombieAgonizing", 1.6f, true);
    // The arms work in opposition around 90: at 0 s the left is at 84 and the right at 96, and
    // they meet at 90 at 0.4 s.
    k.Turn(kArmL, {{0, 84}, {0.4f, 90}, {0.8f, 84}, {1.2f, 90}, {1.6f, 84}});
    k.Turn(kArmR, {{0, 96}, {0.4f, 90}, {0.8f, 96}, {1.2f, 90}, {1.6f, 96}});
    k.Turn(kRig, {{0, -6}, {0.8f, 6}, {1.6f, -6}});
    k.MoveX(kRig, {{0, -0.3f}, {0.8f, 0.3f}, {1.6f, -0.3f}});
    // Bobs twice per sway: the peaks at 0.4 and 1.2 s fall where the body crosses the middle.
    k.MoveY(kRig, {{0, 0}, {0.4f, 0.1f}, {0.8f, 0}, {1.2f, 0.1f}, {1.6f, 0}});
    // Both legs swing the same way and stay 8 degrees apart: 14 and 6 at the start, -6 and -14 at
    // 0.8 s.
    k.Turn(kLegL, {{0, 14}, {0.8f, -6}, {1.6f, 14}}).Turn(kLegR, {{0, 6}, {0.8f, -14}, {1.6f, 6}});
    k.Turn(kNeck, {{0, 24}, {0.8f, 16}, {1.6f, 24}});
    k.Turn(kTorso, {{0, -8}, {0.8f, -4}, {1.6f, -8}});
    face::Dazed(k);
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> OnFire() {
    // Hopping in panic, arms flailing, the flames flickering between their two frames.
    ClipKit k("OnFire", 0.6f, true);
    k.MoveY(kRig, {{0, 0}, {0.15f, 0.3f}, {0.3f, 0}, {0.45f, 0.3f}, {0.6f, 0}});
    k.MoveX(kRig, {{0, -0.2f}, {0.3f, 0.2f}, {0.6f, -0.2f}});
    // One arm is at 160 while the other is at 95, and they trade places every 0.15 s, in time with
    // the hops.
    k.Turn(kArmL, {{0, -160}, {0.15f, -95}, {0.3f, -160}, {0.45f, -95}, {0.6f, -160}});
    k.Turn(kArmR, {{0, 95}, {0.15f, 160}, {0.3f, 95}, {0.45f, 160}, {0.6f, 95}});
    k.Turn(kLegL, {{0, 30}, {0.3f, -30}, {0.6f, 30}})
        .Turn(kLegR, {{0, -30}, {0.3f, 30}, {0.6f, -30}});
    k.Turn(kNeck, {{0, -8}, {0.3f, 8}, {0.6f, -8}});
    // A and B carry opposite values at each key, so one flame frame shows at a time. Six steps of
    // 0.1 s fill the 0.6 s, and ending on B lets the repeat start on A.
    k.Show(kFlameA, {{0, 1}, {0.1f, 0}, {0.2f, 1}, {0.3f, 0}, {0.4f, 1}, {0.5f, 0}});
    k.Show(kFlameB, {{0, 0}, {0.1f, 1}, {0.2f, 0}, {0.3f, 1}, {0.4f, 0}, {0.5f, 1}});
    k.Scale("Rig/Flames", {{0, 1}, {0.15f, 1.12f}, {0.3f, 0.95f}, {0.45f, 1.1f}, {0.6f, 1}});
    k.Show(kBrows);
    face::Shocked(k);
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> Frozen() {
    // Hugging itself inside a block of ice, shivering, teeth chattering.
    ClipKit k("Frozen", 0.4f, true);
    // Shakes 0.04 to either side every 0.05 s, entering and leaving at 0 so the loop has no hitch.
    k.MoveX(kRig, {{0, 0},
                   {0.05f, 0.04f},
                   {0.1f, -0.04f},
                   {0.15f, 0.04f},
                   {0.2f, -0.04f},
                   {0.25f, 0.04f},
                   {0.3f, -0.04f},
                   {0.35f, 0.04f},
                   {0.4f, 0}});
    // Two equal keys hold a pose for the whole clip.
    k.Turn(kArmR, {{0, -58}, {0.4f, -58}}).Turn(kArmL, {{0, 52}, {0.4f, 52}});
    k.Turn(kLegL, {{0, 6}, {0.4f, 6}}).Turn(kLegR, {{0, -6}, {0.4f, -6}});
    // The keys are the torso's height itself, not an offset, so the 0.05 crouch is taken off
    // kTorsoY.
    k.MoveY(kTorso, {{0, kTorsoY - 0.05f}, {0.4f, kTorsoY - 0.05f}});
    k.Show(kIceBlock).Show(kBrows).Hide(kSmile);
    // Open mouth and frown alternate every 0.1 s, which makes the chatter; the smile has to be
    // hidden or it would show through both.
    k.Show(kOpen, {{0, 1}, {0.1f, 0}, {0.2f, 1}, {0.3f, 0}});
    k.Show(kFrown, {{0, 0}, {0.1f, 1}, {0.2f, 0}, {0.3f, 1}});
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> RatSneaking() {
    // Crouched on tiptoe, paws up, creeping one way and back.
    ClipKit k("RatSneaking", 2.4f, true);
    k.MoveY(kRig, {{0, -0.25f},
                   {0.3f, -0.15f},
                   {0.6f, -0.25f},
                   {0.9f, -0.15f},
                   {1.2f, -0.25f},
                   {1.5f, -0.15f},
                   {1.8f, -0.25f},
                   {2.1f, -0.15f},
                   {2.4f, -0.25f}});
    k.MoveX(kRig, {{0, -0.8f}, {1.2f, 0.8f}, {2.4f, -0.8f}});
    // The lean flips as the creep turns round at 1.2 s. The key at 1.21 s makes it a snap instead
    // of a slow swing, and the wrap from 16 back to -16 is the matching flip at the other end.
    k.Turn(kTorso, {{0, -16}, {1.2f, -16}, {1.21f, 16}, {2.4f, 16}});
    // The legs trade -30 and 10 every 0.3 s, opposite to each other, so four strides fit the clip,
    // two each way. The body is highest at every second exchange.
    k.Turn(kLegL, {{0, -30},
                   {0.3f, 10},
                   {0.6f, -30},
                   {0.9f, 10},
                   {1.2f, -30},
                   {1.5f, 10},
                   {1.8f, -30},
                   {2.1f, 10},
                   {2.4f, -30}});
    k.Turn(kLegR, {{0, 10},
                   {0.3f, -30},
                   {0.6f, 10},
                   {0.9f, -30},
                   {1.2f, 10},
                   {1.5f, -30},
                   {1.8f, 10},
                   {2.1f, -30},
                   {2.4f, 10}});
    k.Turn(kArmR, {{0, -125}, {0.3f, -115}, {0.6f, -125}, {2.4f, -125}});
    k.Turn(kArmL, {{0, 125}, {0.3f, 115}, {0.6f, 125}, {2.4f, 125}});
    k.MoveX(kEyesOpen, {{0, -0.06f}, {0.6f, 0.06f}, {1.2f, -0.06f}, {1.8f, 0.06f}, {2.4f, -0.06f}});
    k.Hide(kSmile);
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> Flexing() {
    // Both arms up in a strong-man pose, pumping.
    ClipKit k("Flexing", 1.0f, true);
    // The arms mirror each other and reach 100 at 0.5 s, the moment the torso is widest and the
    // body highest.
    k.Turn(kArmL, {{0, -125}, {0.5f, -100}, {1, -125}});
    k.Turn(kArmR, {{0, 125}, {0.5f, 100}, {1, 125}});
    k.Scale(kTorso, {{0, 1}, {0.5f, 1.07f}, {1, 1}});
    k.MoveY(kRig, {{0, 0}, {0.5f, 0.08f}, {1, 0}});
    k.Turn(kLegL, {{0, -12}, {1, -12}}).Turn(kLegR, {{0, 12}, {1, 12}});
    k.Hide(kSmile).Show(kGrin);
    return k.Done();
}

}  // namespace

void AddTransformStates(engine::AnimatorController& body) {
    for (auto clip : {Zombie(), OnFire(), Frozen(), RatSneaking(), Flexing()}) {
        // The name given to each ClipKit becomes the state's name, so renaming a clip renames the
        // state others ask for.
        body.AddState(clip->name, clip);
    }
}

}  // namespace content::character
