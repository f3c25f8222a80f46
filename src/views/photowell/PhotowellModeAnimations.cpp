/*
 * Runs the cell animations of tag attaches and of transforms. Each animation first maps album
 * items to their shown cells, then puts effects on those cells and ties the effects to a pulse
 * made for that one call. The started effects are also kept in a list on the mode. A transform
 * hint drives the whole sequence: running turns are stopped, the items are laid out again, and new
 * turns start from the transforms the hint carries.
 */
#include "src/views/photowell/PhotowellMode.h"

#include "src/commands/ItemCommandHints.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/views/AnimationEffectPulse.h"
#include "src/views/TagAttachAnimationEffect.h"
#include "src/views/TransformAnimationEffect.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"

#include <unordered_map>

namespace {

PolarTransform Decomposed(const O2DLtGeneral& transform)
{
    PolarTransform parts;
    transform.PolarDecompose(parts.translate, parts.scale, parts.rotate, parts.secondRotate, parts.secondScale);
    return parts;
}

} // namespace

// The result runs parallel to albumItems, so callers can pair it by index with other arrays. With
// A and C shown and B hidden, asking for A, B, C gives A's cell, null, C's cell. One pass builds a
// hash map of the shown cells, which saves a search of the shown list for each album item.
std::vector<PhotowellModeItem*> PhotowellMode::ShownItemsOf(const CPtrArray& albumItems) const
{
    std::unordered_map<const AlbumItem*, PhotowellModeItem*> shown;
    shown.reserve(static_cast<std::size_t>(GetItemCount()));
    for (int i = 0; i < GetItemCount(); ++i)
        shown.emplace(m_shownItems[i]->GetAlbumItem(), m_shownItems[i]);
    std::vector<PhotowellModeItem*> out;
    out.reserve(static_cast<std::size_t>(albumItems.GetSize()));
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i) {
        const auto found = shown.find(static_cast<const AlbumItem*>(albumItems[i]));
        out.push_back(found != shown.end() ? found->second : nullptr);
    }
    return out;
}

void PhotowellMode::NoteStartedEffect(AnimationEffect* effect)
{
    // Effects whose cells have all let them go are kept no longer.
    std::erase_if(m_startedEffects,
                  [](const Kernel::CPtr<AnimationEffect>& started) { return started->GetOwnerCount() == 0; });
    // Added after the sweep, so an effect that no cell took stays in the list until the next call.
    m_startedEffects.emplace_back(effect);
}

void PhotowellMode::AnimateTagAttach(const CPtrArray& albumItems, const CPtrArray& tags, AlbumItemTag* tag)
{
    // One effect serves all the cells here, while AnimateTransform makes one for each cell.
    const Kernel::CPtr<TagAttachAnimationEffect> effect(
        new TagAttachAnimationEffect(tags, tag, dynamic_cast<PhotowellModeContentHelper*>(m_contentHelper)));
    const Kernel::CPtr<AnimationEffectPulse> pulse(new AnimationEffectPulse);
    effect->SetPulse(pulse.GetPtr());
    for (PhotowellModeItem* item : ShownItemsOf(albumItems)) {
        if (item == nullptr)
            continue;
        // A badge still fading from an earlier attach gives way to the new one.
        item->RemoveEffectsOfKind(AnimationEffect::KindTagAttach);
        item->AddEffect(effect.GetPtr());
    }
    NoteStartedEffect(effect.GetPtr());
    pulse->Start(static_cast<UINT>(effect->GetInterval()));
    effect->Play();
}

void PhotowellMode::AnimateTransform(const CPtrArray& albumItems, const std::vector<O2DLtGeneral>& previous)
{
    const Kernel::CPtr<AnimationEffectPulse> pulse(new AnimationEffectPulse);
    int interval = 0;
    const std::vector<PhotowellModeItem*> shown = ShownItemsOf(albumItems);
    // Stops at the shorter of the two lists, so items without a previous transform do not turn.
    for (std::size_t i = 0; i < shown.size() && i < previous.size(); ++i) {
        PhotowellModeItem* item = shown[i];
        if (item == nullptr)
            continue;
        const PolarTransform from = Decomposed(previous[i]);
        const PolarTransform to = Decomposed(item->GetAlbumItem()->GetDisplayTransform());
        const Kernel::CPtr<TransformAnimationEffect> effect(new TransformAnimationEffect);
        // A mirror cannot be shown as a turn: such a change just jumps.
        if (!effect->SetTransforms(from.translate, from.scale, from.rotate, from.secondRotate, from.secondScale,
                                   to.translate, to.scale, to.rotate, to.secondRotate, to.secondScale))
            continue;
        // The cells share one pulse, so the last accepted effect sets its interval. Zero after the
        // loop means no effect was accepted, and the pulse is not started.
        interval = effect->GetInterval();
        item->AddEffect(effect.GetPtr());
        NoteStartedEffect(effect.GetPtr());
        effect->SetPulse(pulse.GetPtr());
        effect->Play();
    }
    if (interval > 0)
        pulse->Start(static_cast<UINT>(interval));
}

void PhotowellMode::StopItemEffects(const CPtrArray& albumItems, int kind)
{
    for (PhotowellModeItem* item : ShownItemsOf(albumItems))
        if (item != nullptr)
            item->RemoveEffectsOfKind(kind);
}

void PhotowellMode::OnTransformHint(Hint* hint, const CPtrArray& items)
{
    const auto* transformHint = dynamic_cast<TransformAlbumItemHint*>(hint);
    const BOOL animate = transformHint != nullptr && transformHint->GetReLayout();
    // A flip stops a running turn like any animated change, but starts none of its own.
    const BOOL flip = hint->GetHintId() == HintItemFlip;
    if (animate || flip)
        StopItemEffects(items, AnimationEffect::KindTransform);
    UpdateItems(items, PhotowellModeUpdateRelayoutItem);
    if (animate && !flip)
        AnimateTransform(items, transformHint->GetTransforms());
}
