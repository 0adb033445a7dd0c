/*
 * Builds the keyframed body animations for comic mishaps and registers them with the body's
 * animator. Each builder fills a ClipKit with curves of time in seconds against value, one rig
 * path after another, swaps face features by hiding one and showing another, and returns the clip
 * that Done gives back. The builders share no state, so one can be edited without touching the
 * rest. Most looping curves end on the value they began with, so the repeat joins smoothly; where
 * the ends differ, the jump is hidden or is part of the motion.
 */
#include "content/character/ClipFamilies.h"
#include "content/character/ClipKit.h"
#include "content/character/Expressions.h"
#include "content/character/RigPaths.h"

namespace content::character {

using namespace rig;

namespace {

/// A heart rising from the lips and fading, `delay` seconds into a loop of `length`.
void RisingHeart(ClipKit& k, const char* path, float delay, float length) {
    // The heart lives from a to b, 60% of `length`. Kiss passes lengths that differ from its own 2
    // seconds: delay 0.9 with length 1.8 ends at 0.9 + 1.08 = 1.98, just inside the clip. Keep b
    // below the clip's end, or the heart is cut off in flight.
    const float a = delay;
    const float b = delay + length * 0.6f;
    k.Show(path, {{0, 0}, {a, 1}, {b, 0}});
    k.MoveY(path, {{a, 0}, {b, 1.5f}});
    k.MoveX(path, {{a, 0}, {a + (b - a) * 0.5f, 0.35f}, {b, 0.1f}});
    // The swell peaks 0.3 s after the start, so b must come later than that for the keys to stay
    // in order: `length` has to exceed 0.5.
    k.Scale(path, {{a, 0.4f}, {a + 0.3f, 1.1f}, {b, 0.9f}});
}

std::shared_ptr<const engine::AnimationClip> Kiss() {
    // Blows a kiss: hand to the lips and out, hearts floating away.
    ClipKit k("Kiss", 2.0f, true);
    // The hand rests at the lips until 0.6, sweeps out by 1.0, holds, and returns by 2.0 to the
    // angle it started from.
    k.Turn(kArmR, {{0, -150}, {0.6f, -150}, {1.0f, 70}, {1.6f, 70}, {2.0f, -150}});
    k.Turn(kTorso, {{0, -4}, {1.0f, -12}, {2.0f, -4}});
    k.Turn(kNeck, {{0, 6}, {1.0f, -8}, {2.0f, 6}});
    k.Turn(kArmL, {{0, -20}, {2.0f, -20}});
    k.Turn(kLegL, {{0, 0}, {2.0f, 0}})
        .Turn(kLegR, {{0, 0}, {0.8f, 0}, {1.0f, 35}, {1.6f, 35}, {2.0f, 0}});
    k.Hide(kEyesOpen).Show(kEyesHappy).Hide(kSmile).Show(kKiss);
    // Staggered starts keep hearts in the air through most of the loop: they fly over 0.9 to 1.98,
    // 0.3 to 1.74 and 0 to 0.96.
    RisingHeart(k, kHeart1, 0.9f, 1.8f);
    RisingHeart(k, kHeart2, 0.3f, 2.4f);
    RisingHeart(k, kHeart3, 0.0f, 1.6f);
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> RichDance() {
    // Shades on, a fistful of notes in each hand, making it rain.
    ClipKit k("RichDance", 1.0f, true);
    k.Show(kBillL).Show(kBillR).Show(kShades).Hide(kSmile).Show(kGrin);
    // The arms pump in turn: at 0 the left is at 60 degrees and the right at 165, and at 0.25 they
    // have traded places. Left and right mirror each other by sign.
    k.Turn(kArmL, {{0, -60}, {0.25f, -165}, {0.5f, -60}, {0.75f, -165}, {1, -60}});
    k.Turn(kArmR, {{0, 165}, {0.25f, 60}, {0.5f, 165}, {0.75f, 60}, {1, 165}});
    // Two hops to each sway of the torso, each peaking as an arm reaches its limit. The neck turns
    // against the torso by the same 8 degrees, which keeps the head level.
    k.MoveY(kRig, {{0, 0}, {0.25f, 0.2f}, {0.5f, 0}, {0.75f, 0.2f}, {1, 0}});
    k.Turn(kTorso, {{0, -8}, {0.5f, 8}, {1, -8}});
    k.Turn(kLegL, {{0, -15}, {0.5f, 5}, {1, -15}}).Turn(kLegR, {{0, -5}, {0.5f, 15}, {1, -5}});
    k.Turn(kNeck, {{0, 8}, {0.5f, -8}, {1, 8}});
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> Vomit() {
    // Doubled over, a hand on the belly, heaving.
    ClipKit k("Vomit", 1.6f, true);
    k.Turn(kTorso, {{0, -18}, {0.3f, -28}, {0.8f, -22}, {1.1f, -28}, {1.6f, -18}});
    k.Turn(kNeck, {{0, -14}, {0.3f, -20}, {1.6f, -14}});
    // Two equal keys hold a pose for the whole clip; here the body stays half a unit to the side
    // throughout.
    k.MoveX(kRig, {{0, -0.5f}, {1.6f, -0.5f}});
    k.Turn(kArmR, {{0, -40}, {1.6f, -40}}).Turn(kArmL, {{0, 30}, {1.6f, 30}});
    k.Turn(kLegL, {{0, -10}, {1.6f, -10}}).Turn(kLegR, {{0, 14}, {1.6f, 14}});
    k.MoveY(kRig, {{0, -0.1f}, {0.3f, -0.18f}, {1.6f, -0.1f}});
    k.Hide(kEyesOpen).Show(kEyesHappy).Show(kBrows).Hide(kSmile).Show(kOpen);
    // Fires on the first heave, when torso and neck bend furthest and the rig dips to -0.18. The
    // second bend, at 1.1, has no event.
    k.Event(0.3f, "PlayLavaExplosionSound");
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> RunFailToilet() {
    // Clutching behind and running for the door, then gone through it.
    ClipKit k("RunFailToilet", 3.0f, false);
    // Stands for 0.3 s, then covers 5.3 units in 2.2 s, about 2.4 units a second. The rig is
    // switched off at 2.6, just after it arrives, and stays off to the end of this clip at 3.0.
    k.MoveX(kRig, {{0, 0}, {0.3f, 0}, {2.5f, 5.3f}});
    k.Show(kRig, {{0, 1}, {2.6f, 0}});
    // A stride key every 0.15 s, with the right leg always at the opposite angle. The keys stop at
    // 2.4, shortly before the figure vanishes; a longer run needs more keys here, in the right leg
    // and in the bounce below.
    k.Turn(kLegL, {{0, 35},
                   {0.15f, -35},
                   {0.3f, 35},
                   {0.45f, -35},
                   {0.6f, 35},
                   {0.75f, -35},
                   {0.9f, 35},
                   {1.05f, -35},
                   {1.2f, 35},
                   {1.35f, -35},
                   {1.5f, 35},
                   {1.65f, -35},
                   {1.8f, 35},
                   {1.95f, -35},
                   {2.1f, 35},
                   {2.25f, -35},
                   {2.4f, 35}});
    k.Turn(kLegR, {{0, -35},
                   {0.15f, 35},
                   {0.3f, -35},
                   {0.45f, 35},
                   {0.6f, -35},
                   {0.75f, 35},
                   {0.9f, -35},
                   {1.05f, 35},
                   {1.2f, -35},
                   {1.35f, 35},
                   {1.5f, -35},
                   {1.65f, 35},
                   {1.8f, -35},
                   {1.95f, 35},
                   {2.1f, -35},
                   {2.25f, 35},
                   {2.4f, -35}});
    // Up on every odd stride key and down on every even one, so the bounce keeps time with the
    // legs.
    k.MoveY(kRig, {{0, 0},
                   {0.15f, 0.12f},
                   {0.3f, 0},
                   {0.45f, 0.12f},
                   {0.6f, 0},
                   {0.75f, 0.12f},
                   {0.9f, 0},
                   {1.05f, 0.12f},
                   {1.2f, 0},
                   {1.35f, 0.12f},
                   {1.5f, 0},
                   {1.65f, 0.12f},
                   {1.8f, 0},
                   {1.95f, 0.12f},
                   {2.1f, 0}});
    k.Turn(kArmL, {{0, 25}, {3, 25}}).Turn(kArmR, {{0, -160}, {3, -160}});
    k.Turn(kTorso, {{0, -14}, {3, -14}});
    k.Show(kBrows);
    face::Shocked(k);
    // Timed to the moment the run sets off.
    k.Event(0.3f, "FartSound");
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> HoldHead() {
    // Hands on the head, rocking and wailing.
    ClipKit k("HoldHead", 1.2f, true);
    k.Turn(kArmL, {{0, -168}, {0.6f, -160}, {1.2f, -168}});
    k.Turn(kArmR, {{0, 168}, {0.6f, 160}, {1.2f, 168}});
    k.Turn(kNeck, {{0, -10}, {0.6f, 10}, {1.2f, -10}});
    k.Turn(kTorso, {{0, -4}, {0.6f, 4}, {1.2f, -4}});
    // The curve gives the torso's actual height, not an offset, so each key adds the bob to the
    // resting kTorsoY.
    k.MoveY(kTorso, {{0, kTorsoY},
                     {0.3f, kTorsoY + 0.05f},
                     {0.6f, kTorsoY},
                     {0.9f, kTorsoY + 0.05f},
                     {1.2f, kTorsoY}});
    k.Hide(kEyesOpen).Show(kEyesHappy).Show(kBrows).Hide(kSmile).Show(kOpen);
    k.Show(kTearL).Show(kTearR);
    // Two keys at the same time make an instant jump: the tear falls to -0.75 at 0.6 and restarts
    // from -0.1. The second fall ends at 1.2, where the loop's own restart makes the same jump.
    k.MoveY(kTearL, {{0, -0.1f}, {0.6f, -0.75f}, {0.6f, -0.1f}, {1.2f, -0.75f}});
    // Half a fall out of step with the left tear, so they drop in turn. It starts in mid-fall at
    // -0.4 and ends there as well, because the loop restarts while this tear is still falling.
    k.MoveY(
        kTearR,
        {{0, -0.4f}, {0.3f, -0.75f}, {0.3f, -0.1f}, {0.9f, -0.75f}, {0.9f, -0.1f}, {1.2f, -0.4f}});
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> FemaleStanding01() {
    // Hands on hips, head thrown back, the cheese coming up as the body spins.
    ClipKit k("FemaleStanding01", 1.2f, true);
    k.Turn(kArmL, {{0, -28}, {1.2f, -28}}).Turn(kArmR, {{0, 28}, {1.2f, 28}});
    k.Turn(kNeck, {{0, 10}, {0.3f, 16}, {0.6f, 10}, {0.9f, 16}, {1.2f, 10}});
    k.Turn(kLegL, {{0, -8}, {1.2f, -8}}).Turn(kLegR, {{0, 8}, {1.2f, 8}});
    // Rises at 0.3 and 0.9, the same moments the neck tips furthest, so head and chest heave
    // together.
    k.MoveY(kTorso, {{0, kTorsoY},
                     {0.3f, kTorsoY + 0.06f},
                     {0.6f, kTorsoY},
                     {0.9f, kTorsoY + 0.06f},
                     {1.2f, kTorsoY}});
    k.Hide(kEyesOpen).Show(kEyesCross).Hide(kSmile).Show(kOpen);
    k.Event(0.2f, "PlayLavaExplosionSound");
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> HitByLightning() {
    // Two strikes: each flashes the bolt, jolts the body stiff and shakes it.
    ClipKit k("HitByLightning", 1.5f, true);
    // The bolt shows from 0 to 0.22 and again from 0.7 to 0.86. The opacity dips to half at 0.08
    // and 0.78, inside those windows, so each strike flickers once.
    k.Show(kBolt, {{0, 1}, {0.22f, 0}, {0.7f, 1}, {0.86f, 0}});
    k.Fade(kBolt, {{0, 1}, {0.08f, 0.5f}, {0.16f, 1}, {0.7f, 1}, {0.78f, 0.5f}, {0.86f, 1}});
    // The shake swings from side to side, shrinking from 0.14, and is back at 0 shortly after each
    // bolt goes out: at 0.26 and at 0.88.
    k.MoveX(kRig, {{0, 0},
                   {0.04f, 0.14f},
                   {0.08f, -0.14f},
                   {0.12f, 0.12f},
                   {0.16f, -0.12f},
                   {0.2f, 0.08f},
                   {0.26f, 0},
                   {0.7f, 0},
                   {0.74f, 0.14f},
                   {0.78f, -0.14f},
                   {0.82f, 0.1f},
                   {0.88f, 0}});
    // The arms end at 70 degrees but start at 100, so the loop's restart snaps them out just as
    // the first bolt appears. The second strike gets a ramp from 0.5 to 0.7 instead.
    k.Turn(kArmL, {{0, -100},
                   {0.1f, -112},
                   {0.2f, -100},
                   {0.5f, -70},
                   {0.7f, -100},
                   {0.8f, -112},
                   {1.5f, -70}});
    k.Turn(kArmR,
           {{0, 100}, {0.1f, 112}, {0.2f, 100}, {0.5f, 70}, {0.7f, 100}, {0.8f, 112}, {1.5f, 70}});
    k.Turn(kLegL, {{0, -20}, {1.5f, -20}}).Turn(kLegR, {{0, 20}, {1.5f, 20}});
    k.ScaleY(kHead, {{0, 1.12f}, {0.3f, 1}, {0.7f, 1.12f}, {1.0f, 1}});
    k.Turn(kNeck, {{0, 0}, {0.3f, 0}, {0.5f, 14}, {0.7f, 0}, {1.1f, 14}, {1.5f, 0}});
    face::Dazed(k);
    // Each event follows its bolt by 0.02 s; move them together with the bolt's keys.
    k.Event(0.02f, "Electric").Event(0.72f, "Electric");
    return k.Done();
}

std::shared_ptr<const engine::AnimationClip> TheFlash() {
    // A dash across the room in a blur of speed lines, again and again.
    ClipKit k("TheFlash", 1.0f, true);
    // Crosses 22 units in 0.6 s and waits at the far side. The rig is hidden from 0.62, so the
    // leap back to -11 when the loop restarts is not seen.
    k.MoveX(kRig, {{0, -11}, {0.6f, 11}, {1.0f, 11}});
    k.Show(kRig, {{0, 1}, {0.62f, 0}});
    k.Show(kStreaks);
    k.Turn(kTorso, {{0, -24}, {1, -24}});
    // Strides of 0.05 s, three times as quick as in RunFailToilet, ending when the crossing does.
    k.Turn(kLegL, {{0, 55},
                   {0.05f, -55},
                   {0.1f, 55},
                   {0.15f, -55},
                   {0.2f, 55},
                   {0.25f, -55},
                   {0.3f, 55},
                   {0.35f, -55},
                   {0.4f, 55},
                   {0.45f, -55},
                   {0.5f, 55},
                   {0.55f, -55},
                   {0.6f, 55}});
    k.Turn(kLegR, {{0, -55},
                   {0.05f, 55},
                   {0.1f, -55},
                   {0.15f, 55},
                   {0.2f, -55},
                   {0.25f, 55},
                   {0.3f, -55},
                   {0.35f, 55},
                   {0.4f, -55},
                   {0.45f, 55},
                   {0.5f, -55},
                   {0.55f, 55},
                   {0.6f, -55}});
    k.Turn(kArmL, {{0, -70}, {1, -70}}).Turn(kArmR, {{0, -50}, {1, -50}});
    k.Hide(kSmile).Show(kGrin);
    k.Event(0.02f, "FlashSpeed");
    return k.Done();
}

}  // namespace

// Builds fresh clips on every call and files each under its own name, so renaming a clip also
// renames the state that other code asks for. A new builder has to be added to this list to be
// reachable.
void AddMishapStates(engine::AnimatorController& body) {
    for (auto clip : {Kiss(), RichDance(), Vomit(), RunFailToilet(), HoldHead(), FemaleStanding01(),
                      HitByLightning(), TheFlash()}) {
        body.AddState(clip->name, clip);
    }
}

}  // namespace content::character
