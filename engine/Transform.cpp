/*
 * Turns local position, rotation and scale into world placements and back, and passes hierarchy
 * requests on to the game object. World values are not cached: a query walks up through GetParent,
 * so it costs more at greater depth and sees a parent's change at once. WorldMatrix does the work
 * behind LocalToWorld, point conversion and world positions, while world rotation and scale are
 * gathered level by level from the plain fields.
 */
#include "engine/Transform.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Scale applies first, then rotation, then the offset. With 90 degrees and scale (2, 1), the point
// (1, 0) becomes (2, 0), then about (0, 2), before t is added.
Affine2D Trs(Vector3 t, float degrees, Vector3 s) {
    float r = degrees * kDegToRad;
    // Most objects are not turned; cos and sin of a (signed) zero are 1 and that zero.
    float cs = r == 0 ? 1.0f : std::cos(r), sn = r == 0 ? r : std::sin(r);
    Affine2D m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    m.tz = t.z;
    m.sz = s.z;
    return m;
}

}  // namespace

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A zero z scale alone is enough to give the identity, since the last two divisions need sz.
    if (det == 0 || sz == 0) return {};
    Affine2D m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // The new offset is the old one carried through the inverted linear part and negated, so m.a
    // to m.d must be set first. With a = d = 2 and tx = 6, m.a is 0.5 and m.tx is -3, which takes
    // 10 back to 2.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.sz = 1 / sz;
    m.tz = -tz / sz;
    return m;
}

Affine2D Transform::LocalMatrix() const {
    return Trs(GetLocalPosition(), _localRotation, _localScale);
}

Affine2D Transform::LocalToWorld() const {
    return WorldMatrix(nullptr);
}

Affine2D Transform::WorldMatrix(Rect* ownRect) const {
    // Each level's local position needs its parent's rectangle, which needs the grandparent's, so
    // the levels are placed from the root down, each rectangle worked out once; the product is then
    // taken from this transform up, in the same order as one level at a time.
    constexpr int kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    int depth = 0;
    for (const Transform* t = this; t; t = t->GetParent()) {
        // A 65th level does not fit in the buffer, so the walk starts over here with LocalMatrix
        // calls, which need no stored chain.
        if (depth == kMaxDepth) {
            Affine2D m = LocalMatrix();
            for (const Transform* p = GetParent(); p; p = p->GetParent()) m = p->LocalMatrix() * m;
            if (ownRect) {
                // The rectangles of so deep a chain, root first, without the fixed-size buffers.
                std::vector<const Transform*> all;
                for (const Transform* q = this; q; q = q->GetParent()) all.push_back(q);
                Rect rect{};
                // The vector runs from this transform up, so reverse order starts at the root; the
                // returned positions are ignored and just the rectangles are carried down.
                for (auto q = all.rbegin(); q != all.rend(); ++q) {
                    Rect own;
                    (*q)->LocalPositionGiven(rect, own);
                    rect = own;
                }
                *ownRect = rect;
            }
            return m;
        }
        chain[depth++] = t;
    }
    // Left unset: only the first `depth` are written, then read (a frame asks this many times).
    union Level {
        Level() {}
        Affine2D m;
    };
    Level local[kMaxDepth];
    Rect parentRect{};
    // The root sits at depth - 1 and this transform at 0, so the last rectangle left in parentRect
    // is this transform's own.
    for (int i = depth - 1; i >= 0; --i) {
        const Transform* t = chain[i];
        Rect own;
        local[i].m = Trs(t->LocalPositionGiven(parentRect, own), t->_localRotation, t->_localScale);
        parentRect = own;
    }
    if (ownRect) *ownRect = parentRect;
    Affine2D m = local[0].m;
    // The parent goes on the left, because the right-hand placement is the one applied to a point
    // first.
    for (int i = 1; i < depth; ++i) m = local[i].m * m;
    return m;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return LocalToWorld().Apply(local);
}

// If a scale of zero makes the world matrix degenerate, the inverse is the identity and the point
// comes back unchanged.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return LocalToWorld().Inverse().Apply(world);
}

Vector3 Transform::GetPosition() const {
    const Transform* p = GetParent();
    if (!p) return GetLocalPosition();
    // One walk gives the parent's placement and the rectangle this local position is laid out in.
    Rect parentRect;
    const Affine2D parentToWorld = p->WorldMatrix(&parentRect);
    Rect own;
    return parentToWorld.Apply(LocalPositionGiven(parentRect, own));
}

// Carries the world point back through the parent's placement. Under an unrotated parent at x = 10
// with scale 2, a world x of 14 is stored as 2 for a plain transform.
void Transform::SetPosition(Vector3 world) {
    const Transform* p = GetParent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    Rect parentRect;
    const Affine2D parentToWorld = p->WorldMatrix(&parentRect);
    SetLocalPositionGiven(parentRect, parentToWorld.Inverse().Apply(world));
}

// Angles are summed without wrapping, so 200 under 200 gives 400; scale plays no part.
float Transform::GetRotation() const {
    float r = _localRotation;
    for (const Transform* p = GetParent(); p; p = p->GetParent()) r += p->_localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = GetParent();
    _localRotation = worldDegrees - (p ? p->GetRotation() : 0.0f);
}

Vector3 Transform::GetLossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* p = GetParent(); p; p = p->GetParent()) {
        s = {s.x * p->_localScale.x, s.y * p->_localScale.y, s.z * p->_localScale.z};
    }
    return s;
}

void Transform::ResetLocal() {
    SetLocalPosition({0, 0, 0});
    _localRotation = 0;
    _localScale = {1, 1, 1};
}

Transform* Transform::GetParent() const {
    GameObject* p = _gameObject ? _gameObject->_parent : nullptr;
    return p ? p->GetTransform() : nullptr;
}

// A parent that has no game object is passed on as null, the same as asking for a scene root.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (!_gameObject) return;
    _gameObject->ChangeParent(parent ? parent->_gameObject : nullptr, worldPositionStays);
}

Transform* Transform::GetRoot() const {
    const Transform* t = this;
    while (const Transform* p = t->GetParent()) t = p;
    return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->GetParent()) {
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::GetChildCount() const {
    return _gameObject ? static_cast<int>(_gameObject->_children.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) {
        Debug::LogError("Transform child out of bounds");
        return nullptr;
    }
    return _gameObject->_children[index]->GetTransform();
}

// Searches the list that owns this object, so the cost grows with the number of siblings. The
// result 0 means either first place or no place found.
int Transform::GetSiblingIndex() const {
    auto* list = _gameObject ? _gameObject->OwnerList() : nullptr;
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == _gameObject) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = _gameObject ? _gameObject->OwnerList() : nullptr;
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    int last = static_cast<int>(list->size()) - 1;
    // Out-of-range indices clamp to the ends, so "move to the end" may pass any large number.
    int to = index < 0 ? 0 : (index > last ? last : index);
    if (from == to) return;
    // Ownership must leave the list before the erase, which would otherwise destroy the object. As
    // the gap closes first, `to` is the final index: moving A from 0 to 2 in A B C D gives B C D,
    // then B C A D.
    std::unique_ptr<GameObject> self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(self));
    SceneManager::MarkSubtreeChanged(_gameObject);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// Each part of the path picks the first direct child of that name, with no return to a later
// namesake if the rest fails. Empty parts are skipped, so "/a//b" equals "a/b", and an empty path
// gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const auto& child : t->_gameObject->_children) {
            if (child->GetName() == part) {
                next = child->GetTransform();
                break;
            }
        }
        t = next;
    }
    return const_cast<Transform*>(t);
}

}  // namespace engine
