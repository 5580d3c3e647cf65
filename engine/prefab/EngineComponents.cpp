#include "engine/prefab/EngineComponents.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ease.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/TextDraw.h"
#include "engine/ui/Animation.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/StillLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Trail.h"

namespace engine::prefab {
namespace {

using namespace engine::ui;
// engine::Image (the decoded picture) is visible from here too; the component is meant.
using engine::ui::Image;

// The match is exact, including case. On false, out keeps its value, which lets ReadCurve fall
// back to the Linear it set beforehand.
bool ParseEase(const std::string& name, Ease& out) {
    static const std::pair<const char*, Ease> kNames[] = {
        {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},   {"OutBack", Ease::OutBack},
    };
    for (const auto& [n, e] : kNames) {
        if (name == n) {
            out = e;
            return true;
        }
    }
    return false;
}

// One layout curve; "position" and "scale" with [x, y] values give one curve per axis.
void ReadCurve(const Json& j, AnimationClip& clip, PrefabContext& ctx, GameObject* node) {
    const std::string where = "clip '" + clip.name + "': ";
    // Each contains test must come before the access it guards, because operator[] on a const Json
    // has undefined behaviour for an absent key.
    if (!j.is_object() || !j.contains("property") || !j["property"].is_string() || !j.contains("keys") ||
        !j["keys"].is_array()) {
        ctx.Report(node, where + "a curve needs \"property\" and \"keys\"");
        return;
    }
    const std::string property = j["property"].get<std::string>();
    Ease ease = Ease::Linear;
    if (j.contains("ease") && (!j["ease"].is_string() || !ParseEase(j["ease"].get<std::string>(), ease))) {
        // There is no return here: the curve is still read, with Linear easing.
        ctx.Report(node, where + "unknown ease " + j["ease"].dump());
    }
    const std::string path = j.value("path", std::string());
    const bool pair = property == "position" || property == "scale";
    // Both curves are built aside and moved into the clip only at the end, so an early return
    // leaves no half-read curve behind. Keys go to both in parallel; second is dropped if the axes
    // turn out not to differ.
    AnimationClip::Curve first, second;
    first.path = second.path = path;
    first.ease = second.ease = ease;
    // "position" has no single-value form, so it is settled here as two axes and never reaches
    // ParseProperty.
    if (property == "position") {
        first.property = AnimationClip::Property::PositionX;
        second.property = AnimationClip::Property::PositionY;
    } else if (!AnimationClip::ParseProperty(property, first.property)) {
        ctx.Report(node, where + "unknown property '" + property + "'");
        return;
    }
    // Whether the scale needs two axes is known only after its keys are read, so the second curve
    // is prepared for that case.
    if (property == "scale") {
        second.property = AnimationClip::Property::ScaleY;
    }
    // True from the start for position; a scale turns it on at its first [x, y] key.
    bool split = property == "position";
    for (const Json& key : j["keys"]) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number()) {
            ctx.Report(node, where + "a key is [time, value]");
            return;
        }
        const float t = key[0].get<float>();
        const Json& v = key[1];
        if (v.is_number()) {
            if (property == "position") {
                ctx.Report(node, where + "position keys take [x, y]");
                return;
            }
            // A plain number counts for both axes, so a scale may mix the two forms. Keys [[0, 1],
            // [0.5, [2, 3]]] give x the keys (0, 1), (0.5, 2) and y the keys (0, 1), (0.5, 3). If
            // each key were a plain number, only the first curve would be kept.
            first.keys.push_back({t, v.get<float>()});
            second.keys.push_back({t, v.get<float>()});
        } else if (pair && v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            split = true;
            first.keys.push_back({t, v[0].get<float>()});
            second.keys.push_back({t, v[1].get<float>()});
        } else {
            ctx.Report(node, where + "bad key value " + v.dump());
            return;
        }
    }
    if (split) {
        // A split scale must no longer drive both axes from its first curve, so that one is
        // narrowed to x. For position the test fails and PositionX stays.
        if (first.property == AnimationClip::Property::Scale)
            first.property = AnimationClip::Property::ScaleX;
        clip.curves.push_back(std::move(first));
        clip.curves.push_back(std::move(second));
    } else {
        clip.curves.push_back(std::move(first));
    }
}

// Returns null only when the name is missing or not a string, since the name identifies the clip
// in later messages. A bad length keeps the default, and a bad curve is left out while the others
// stay.
std::shared_ptr<AnimationClip> ReadClip(const Json& j, PrefabContext& ctx, GameObject* node) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        ctx.Report(node, "an animation clip needs a \"name\"");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j["name"].get<std::string>();
    if (j.contains("length")) {
        if (j["length"].is_number()) {
            clip->length = j["length"].get<float>();
        } else {
            ctx.Report(node, "clip '" + clip->name + "': length must be a number");
        }
    }
    clip->loop = j.value("loop", false);
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) {
            ctx.Report(node, "clip '" + clip->name + "': curves must be an array");
        } else {
            for (const Json& c : j["curves"]) ReadCurve(c, *clip, ctx, node);
        }
    }
    // Runs last so that it sees the final length and every accepted curve.
    clip->Normalize();
    return clip;
}

// "clips": an array of clip objects, or of asset paths of clip files (one clip or an array of them).
void ReadClips(Animation& animation, const Json& j, PrefabContext& ctx) {
    GameObject* node = animation.GetGameObject();
    if (!j.is_array()) {
        ctx.Report(node, "field 'clips': expected an array");
        return;
    }
    for (const Json& entry : j) {
        if (entry.is_string()) {
            std::string error;
            auto file = PrefabLoader::Get().LoadJson(entry.get<std::string>(), &error);
            if (!file) {
                ctx.Report(node, "clip file: " + error);
                // A file that fails to load costs this entry alone; the later ones are still read.
                continue;
            }
            // The content goes straight to ReadClip, so a string inside a clip file is not
            // followed as a further path but reported as a clip without a name.
            if (file->is_array()) {
                for (const Json& c : *file) animation.AddClip(ReadClip(c, ctx, node));
            } else {
                animation.AddClip(ReadClip(*file, ctx, node));
            }
        } else {
            animation.AddClip(ReadClip(entry, ctx, node));
        }
    }
}

}  // namespace

void RegisterEngineComponents(ComponentRegistry& r) {
    r.RegisterAbstract<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);

    r.Register<Canvas>("Canvas")
        .Enum("renderMode", &Canvas::renderMode,
              {{"ScreenSpace", Canvas::RenderMode::ScreenSpace}, {"World", Canvas::RenderMode::World}})
        .Field("sortingOrder", &Canvas::sortingOrder);
    r.Register<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Enum("screenMatchMode", &CanvasScaler::screenMatchMode,
              {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
               {"Expand", CanvasScaler::ScreenMatchMode::Expand},
               {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}})
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);

    r.Register<Image>("Image")
        .Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Enum("imageType", &Image::type,
              {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}})
        .Enum("fillMethod", &Image::fillMethod,
              {{"Horizontal", FillMethod::Horizontal},
               {"Vertical", FillMethod::Vertical},
               {"Radial360", FillMethod::Radial360}})
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);

    r.Register<RawImage>("RawImage")
        .Inherit<Graphic>()
        .Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect);

    r.Register<Text>("Text")
        .Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Enum("fontStyle", &Text::fontStyle, {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}})
        .Enum("alignment", &Text::alignment,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}})
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize);

    r.Register<InputField>("InputField")
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit);

    r.Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);

    r.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    r.Register<RectMask>("RectMask");
    r.Register<StillLayer>("StillLayer");
    r.Register<DrawAboveLayer>("DrawAboveLayer");

    r.Register<Animation>("Animation")
        .Custom("clips", ReadClips)
        .Field("playOnEnable", &Animation::playOnEnable);

    r.Register<ParticleBurst>("ParticleBurst")
        .Inherit<Graphic>()
        .Field("sprite", &ParticleBurst::sprite)
        .Field("count", &ParticleBurst::count)
        .Field("lifetime", &ParticleBurst::lifetime)
        .Field("minSpeed", &ParticleBurst::minSpeed)
        .Field("maxSpeed", &ParticleBurst::maxSpeed)
        .Field("minAngle", &ParticleBurst::minAngle)
        .Field("maxAngle", &ParticleBurst::maxAngle)
        .Field("gravity", &ParticleBurst::gravity)
        .Field("startSize", &ParticleBurst::startSize)
        .Field("endSize", &ParticleBurst::endSize)
        .Field("startColor", &ParticleBurst::startColor)
        .Field("endColor", &ParticleBurst::endColor)
        .Field("spin", &ParticleBurst::spin)
        .Field("playOnEnable", &ParticleBurst::playOnEnable);

    r.Register<Trail>("Trail")
        .Inherit<Graphic>()
        .Field("time", &Trail::time)
        .Field("startWidth", &Trail::startWidth)
        .Field("endWidth", &Trail::endWidth)
        .Field("startColor", &Trail::startColor)
        .Field("endColor", &Trail::endColor)
        .Field("minVertexDistance", &Trail::minVertexDistance)
        .Field("emitting", &Trail::emitting)
        .Field("sprite", &Trail::sprite);
}

}  // namespace engine::prefab
