#pragma once

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Transform2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// One object of a canvas tree as the drawer and the hit test see it.
struct CanvasNode {
    GameObject* object = nullptr;
    /// Null for an object with a plain transform.
    RectTransform* rectTransform = nullptr;
    /// The object's local space to canvas space.
    Transform2D toCanvas;
    /// The object's rectangle in its local space (empty for a plain transform).
    Rect rect;
    float alpha = 1;
    bool blocksRaycasts = true;
    /// True when an enabled RectMask clips the object's children to `maskRect` (canvas space).
    bool masks = false;
    Rect maskRect;
};

/// Walks canvas trees in drawing order, computing every object's placement once from its parent's
/// (which a RectTransform's anchors need), so a frame costs one pass over the tree.
class CanvasWalker {
public:
    /// The canvas-space bounding box of a local rectangle.
    static Rect Bounds(const Transform2D& toCanvas, const Rect& r) {
        const Vector2 p[4] = {toCanvas.Apply({r.x, r.y}), toCanvas.Apply({r.x + r.width, r.y}),
                              toCanvas.Apply({r.x, r.y + r.height}),
                              toCanvas.Apply({r.x + r.width, r.y + r.height})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vector2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    static Transform2D ToTransform2D(const Affine2D& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

    /// Calls enter(node) for every active object of the canvas's tree, parents first and siblings in
    /// order; when enter returns true the object's children follow, then leave(node).
    /// `worldToCanvas` maps world space to the canvas space of the walk.
    template <typename Enter, typename Leave>
    static void Walk(Canvas& canvas, const Transform2D& worldToCanvas, Enter&& enter, Leave&& leave) {
        CanvasNode node;
        if (RootNode(canvas, worldToCanvas, node)) Visit(node, worldToCanvas, enter, leave);
    }

    /// The same objects in the reverse of drawing order, topmost first, for hit tests that want only
    /// the first hit: descend(node) runs parents first (and may refuse the children by returning
    /// false); hit(node) runs once the children were handled, and a true from it ends the walk.
    /// Returns true when a hit ended it.
    template <typename Descend, typename HitTest>
    static bool WalkTopmostFirst(Canvas& canvas, const Transform2D& worldToCanvas, Descend&& descend,
                                 HitTest&& hit) {
        CanvasNode node;
        return RootNode(canvas, worldToCanvas, node) && VisitTopmostFirst(node, descend, hit);
    }

private:
    /// The node of the canvas's own object; false when it is not active.
    static bool RootNode(Canvas& canvas, const Transform2D& worldToCanvas, CanvasNode& node) {
        GameObject* root = canvas.GetGameObject();
        if (!root || !root->ActiveInHierarchy()) return false;
        FillGroup(root, node, nullptr);
        Transform* t = root->GetTransform();
        node.object = root;
        node.rectTransform = RectTransform::Of(t);
        node.toCanvas = worldToCanvas * ToTransform2D(t->LocalToWorld());
        node.rect = node.rectTransform ? node.rectTransform->GetRect() : Rect{};
        return true;
    }

    static void FillGroup(GameObject* obj, CanvasNode& node, const CanvasNode* parent) {
        if (parent) {
            node.alpha = parent->alpha;
            node.blocksRaycasts = parent->blocksRaycasts;
        } else {
            const CanvasGroup::State above = CanvasGroup::Combined(obj);
            node.alpha = above.alpha;
            node.blocksRaycasts = above.blocksRaycasts;
            return;
        }
        if (!CanvasGroup::AnyExist()) return;
        if (const auto* group = obj->GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
            if (group->ignoreParentGroups) {
                node.alpha = group->alpha;
                node.blocksRaycasts = group->blocksRaycasts;
            } else {
                node.alpha *= group->alpha;
                node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
            }
        }
    }

    static void FindMask(CanvasNode& node) {
        if (const auto* mask = RectMask::AnyExist() ? node.object->GetComponent<RectMask>() : nullptr;
            mask && mask->IsEnabled()) {
            node.masks = true;
            node.maskRect = Bounds(node.toCanvas, node.rect);
        }
    }

    /// The node of the child with transform `ct` under `parent`.
    static void FillChild(const CanvasNode& parent, Transform* ct, GameObject* child, CanvasNode& c) {
        c.object = child;
        FillGroup(child, c, &parent);
        c.rectTransform = RectTransform::Of(ct);
        Vector2 position;
        if (c.rectTransform) {
            const Rect parentRect = parent.rectTransform ? parent.rect : Rect{};
            position = c.rectTransform->LocalPositionIn(parentRect);
            c.rect = c.rectTransform->RectIn(parentRect);
        } else {
            const Vector3 p = ct->GetLocalPosition();
            position = {p.x, p.y};
        }
        const Vector3 scale = ct->GetLocalScale();
        c.toCanvas = parent.toCanvas * Transform2D::TRS(position, ct->GetLocalRotation(), {scale.x, scale.y});
    }

    template <typename Enter, typename Leave>
    static void Visit(CanvasNode& node, const Transform2D& worldToCanvas, Enter& enter, Leave& leave) {
        FindMask(node);
        if (!enter(static_cast<const CanvasNode&>(node))) return;
        Transform* t = node.object->GetTransform();
        const int count = t->GetChildCount();
        for (int i = 0; i < count; ++i) {
            Transform* ct = t->GetChild(i);
            GameObject* child = ct->GetGameObject();
            if (!child->ActiveInHierarchy()) continue;
            CanvasNode c;
            FillChild(node, ct, child, c);
            Visit(c, worldToCanvas, enter, leave);
        }
        leave(static_cast<const CanvasNode&>(node));
    }

    template <typename Descend, typename HitTest>
    static bool VisitTopmostFirst(CanvasNode& node, Descend& descend, HitTest& hit) {
        FindMask(node);
        if (descend(static_cast<const CanvasNode&>(node))) {
            Transform* t = node.object->GetTransform();
            for (int i = t->GetChildCount() - 1; i >= 0; --i) {
                Transform* ct = t->GetChild(i);
                GameObject* child = ct->GetGameObject();
                if (!child->ActiveInHierarchy()) continue;
                CanvasNode c;
                FillChild(node, ct, child, c);
                if (VisitTopmostFirst(c, descend, hit)) return true;
            }
        }
        return hit(static_cast<const CanvasNode&>(node));
    }
};

}  // namespace engine::ui
