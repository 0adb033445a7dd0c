/*
 * Works out an interface rectangle from its anchors, pivot, position and size against the parent's
 * rectangle, and writes the pivot's place into the Transform. The setters store their fields and
 * then go through Changed, which bumps a revision counter shared by the thread's rectangles and
 * refreshes this object's Transform. Children are not visited: their sizes are recomputed on
 * demand, but their Transforms keep the old place until their own ApplyToTransform runs.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// A size can depend on any ancestor, so one change makes every remembered size on this thread
// stale, which saves walking the children.
thread_local uint64_t revision = 0;
}  // namespace

void RectTransform::Revise() {
    ++revision;
}

void RectTransform::Changed() {
    Revise();
    ApplyToTransform();
}

RectTransform& RectTransform::Create(std::string name, GameObject& parent) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    object.layer = parent.layer;
    auto& rect = *object.AddComponent<RectTransform>();
    rect.ApplyToTransform();
    return rect;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Changed();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one where it is. With pivot 0.5, size
    // 100 and position 0, going from -50 to -30 gives size 80 and position 10, so offsetMax is
    // still 10 + 40 = 50.
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Changed();
}

void RectTransform::Place(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    pivot_ = pivot;
    anchoredPosition_ = position;
    sizeDelta_ = size;
    Changed();
}

void RectTransform::Stretch(const RectOffset& margins) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // With the anchors at the corners, the offsets are the margins.
    sizeDelta_ = {-margins.horizontal(), -margins.vertical()};
    // Left 10 and right 30 with pivot 0.5 give position 5 - 15 = -10 and size delta -40, hence
    // offsets of 10 and -30.
    anchoredPosition_ = {margins.left * (1 - pivot_.x) - margins.right * pivot_.x,
                         margins.bottom * (1 - pivot_.y) - margins.top * pivot_.y};
    Changed();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject().parent();
    if (parent == nullptr) return nullptr;
    // The cached rectangle counts only while the parent is the same object and the reference still
    // resolves. A parent without a rectangle is searched again on each call.
    if (parent == parentSeen_) {
        if (RectTransform* cached = parentRect_.Get()) return cached;
    }
    parentSeen_ = parent;
    parentRect_ = parent->GetComponent<RectTransform>();
    return parentRect_.Get();
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Rect RectTransform::rect() const {
    // Every rectangle asks its parents for their sizes; in a pass each is worked out once.
    const uint64_t pass = detail::UiPass::Current();
    // Pass 0 never reuses a size; otherwise both the pass and the revision must match.
    if (pass != 0 && rectPass_ == pass && rectRevision_ == revision) return rectSeen_;
    Vector2 size = sizeDelta_;
    if (Canvas* driver = drivenBy_.Get()) {
        // A driven rectangle ignores its own size delta and anchors.
        size = driver->screenSize();
    } else if (RectTransform* parent = parentRect()) {
        Rect p = parent->rect();
        // Anchors 0 and 1 in an 800-wide parent with size delta -40 give 760. Equal anchors add
        // nothing, so the size delta is then the whole size.
        size += Vector2::Scale(anchorMax_ - anchorMin_, p.size());
    }
    rectSeen_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectPass_ = pass;
    rectRevision_ = revision;
    return rectSeen_;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    RectTransform* parent = parentRect();
    Vector2 parentSize = parent != nullptr ? parent->rect().size() : Vector2{};
    if (axis == 0) {
        // Solves rect() for the size delta: 300 wanted in a 400-wide parent with anchors 0 and 1
        // stores -100.
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    Changed();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Matrix4x4 m = transform().localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint(c);
    return corners;
}

void RectTransform::ApplyToTransform() {
    if (drivenBy_) return;  // the canvas places its own root
    Vector2 at = anchoredPosition_;
    if (RectTransform* parent = parentRect()) {
        Rect p = parent->rect();
        Vector2 anchorMinAt = p.min() + Vector2::Scale(anchorMin_, p.size());
        Vector2 anchorMaxAt = p.min() + Vector2::Scale(anchorMax_, p.size());
        // The pivot picks a point between the two anchors: in a parent spanning -100 to 100,
        // anchors 0 and 1 with pivot 0.25 give -50.
        Vector2 reference = anchorMinAt + Vector2::Scale(anchorMaxAt - anchorMinAt, pivot_);
        at += reference;
    }
    Transform& t = transform();
    Vector3 local = t.localPosition();
    // Keeps the local z, and leaves the Transform untouched when the place has not moved.
    if (local.x != at.x || local.y != at.y) t.SetLocalPosition({at.x, at.y, local.z});
}

}  // namespace engine
