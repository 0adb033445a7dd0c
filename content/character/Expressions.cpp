/*
 * Sets each face by hiding the resting parts it replaces and showing others; parts not mentioned,
 * such as the open eyes in Sad, are left alone.
 */
#include "content/character/Expressions.h"

#include "content/character/RigPaths.h"

namespace content::character::face {

void Delighted(ClipKit& clip) {
    clip.Hide(rig::kEyesOpen).Show(rig::kEyesHappy).Hide(rig::kSmile).Show(rig::kGrin);
}

void Sad(ClipKit& clip) {
    clip.Show(rig::kBrows).Hide(rig::kSmile).Show(rig::kFrown);
}

void Dazed(ClipKit& clip) {
    clip.Hide(rig::kEyesOpen).Show(rig::kEyesCross).Hide(rig::kSmile).Show(rig::kWavy);
}

void Shocked(ClipKit& clip) {
    clip.Hide(rig::kSmile).Show(rig::kOpen);
}

}  // namespace content::character::face
