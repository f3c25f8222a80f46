#include "src/actions/ActionState.h"

#include "src/items/AlbumItemKinds.h"

#include <cstdint>
#include <initializer_list>

namespace {

using IdSet = std::uint64_t;

constexpr IdSet Ids(std::initializer_list<int> ids)
{
    IdSet set = 0;
    for (int id : ids)
        set |= IdSet(1) << id;
    return set;
}

constexpr IdSet Range(int first, int last)
{
    IdSet set = 0;
    for (int id = first; id <= last; ++id)
        set |= IdSet(1) << id;
    return set;
}

constexpr bool In(IdSet set, int id) { return id >= 0 && id < 64 && ((set >> id) & 1) != 0; }
constexpr bool IsActionId(int id) { return id >= 1 && id <= ActionLast; }

using namespace AlbumItemKind;
constexpr DWORD AnyKind = 0xFFFFFFFF;
constexpr DWORD Files = Audio | Video | Photo | Unknown | Project;
constexpr DWORD Pictures = Photo | Video | Project;

// Which kinds an action takes: an item qualifies when it has one of anyOf and none of noneOf.
// With sameAs set, a non-zero variant judges the item as that action (variant 0) does.
struct KindRule {
    DWORD anyOf = 0;
    DWORD noneOf = 0;
    int sameAs = 0;
};

KindRule KindRuleOf(int id)
{
    switch (id) {
    case 1: return {Video};
    case 2: case 3: case 45: case 47: return {Photo | Project};
    case 4: case 5: case 15: case 16: case 18: case 19: case 20: case 22: case 23: case 25: case 27:
        return {Files};
    case 6: case 7: case 11: case 12: case 13: case 14: return {Photo | Video, Project};
    case 8: case 9: case 10: case 28: case 54: return {Photo, Project};
    case 17: case 24: case 26: case 30: case 32: case 34: case 36: case 50: case 52: case 53: return {Pictures};
    case 21: case 29: return {AnyKind};
    case 31: return {Calendar, 0, 30};
    case 33: return {PhotoAlbum, 0, 32};
    case 35: return {PhotoCard, 0, 34};
    case 37: return {PostCard, 0, 36};
    case 38: return {Audio | Photo | Video | Project};
    case 39: case 40: case 43: case 44: return {SlideShow, 0, 38};
    case 46: case 48: case 49: return {FlashSlideShow, 0, 45};
    case 51: return {PrintJob, 0, 50};
    default: return {};
    }
}

BOOL KindMatches(const KindRule& rule, UINT kind)
{
    if (rule.anyOf == AnyKind)
        return TRUE;
    return (kind & rule.anyOf) != 0 && (kind & rule.noneOf) == 0 ? TRUE : FALSE;
}

} // namespace

ActionState& ActionState::operator=(const ActionState& other)
{
    m_id = other.m_id;
    m_variant = other.m_variant;
    m_scopeSet = other.m_scopeSet;
    m_scope = other.m_scope;
    return *this;
}

ActionState ActionState::WithVariant(int variant) const
{
    ActionState copy(*this);
    copy.m_variant = variant;
    return copy;
}

ActionState ActionState::WithVariant1() const { return WithVariant(1); }
ActionState ActionState::WithVariant2() const { return WithVariant(2); }

void ActionState::SetScope(BOOL selection)
{
    m_scopeSet = TRUE;
    m_scope = selection;
}

BOOL ActionState::IsAvailable(UINT kind) const
{
    // The disc slideshows pick their related action by the variant's value.
    if (m_id == ActionCreateSlideShowDisc) {
        if (m_variant == 1)
            return ActionState(ActionCreateSlideShow).IsAvailable(kind);
        return m_variant == 0 || m_variant == 2 ? KindMatches({SlideShow}, kind) : FALSE;
    }
    if (m_id == ActionEditSlideShowDisc) {
        switch (m_variant) {
        case 0: return KindMatches({BurnSlideShow}, kind);
        case 1: return ActionState(ActionCreateSlideShow).IsAvailable(kind);
        case 2: return ActionState(ActionCreateSlideShowDisc).IsAvailable(kind);
        default: return FALSE;
        }
    }
    const KindRule rule = KindRuleOf(m_id);
    if (rule.sameAs != 0 && m_variant != 0)
        return ActionState(rule.sameAs).IsAvailable(kind);
    return KindMatches(rule, kind);
}

BOOL ActionState::AcceptsLocks(DWORD lockFlags, BOOL willModify) const
{
    constexpr DWORD Read = 1, Write = 2;
    if (m_id == ActionSetRatings)
        return TRUE;
    if (In(Ids({4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 19, 21, 22, 23, 54}), m_id))
        return (lockFlags & (Read | Write)) == 0;
    if (In(Ids({5, 18, 20, 25, 27, 28}), m_id))
        return (lockFlags & (willModify ? Read | Write : Write)) == 0;
    if (IsActionId(m_id))
        return (lockFlags & Write) == 0;
    return FALSE;
}

UINT ActionState::GetFileRequirement(BOOL willModify) const
{
    using namespace ActionFileRequirement;
    if (!IsActionId(m_id) || In(Ids({6, 7, 21, 29}), m_id))
        return 0;
    if (In(Ids({4, 8, 9, 10, 11, 12, 13, 14, 17, 19, 23}), m_id))
        return MustExist | MustBeWritable;
    if (In(Ids({5, 18, 20, 25, 27, 28}), m_id))
        return willModify ? MustExist | MustBeWritable : MustExist;
    // Sync Photos among them: it lists the photos it cannot write too, and leaves those out of
    // the write itself.
    return MustExist;
}

DWORD ActionState::GetPrepareFlags() const
{
    if (In(Ids({2, 3, 15, 17, 18}), m_id))
        return PrepareTransform | PrepareMetaData;
    if (In(Ids({4, 5, 19, 20, 25, 27, 28, 54}), m_id))
        return PrepareTransformsDiffer | PrepareMetaData;
    if (In(Range(8, 13), m_id))
        return PrepareForCorrection;
    if (In(Ids({16, 24, 26, 47, 48, 49}), m_id))
        return PrepareTransform;
    return 0;
}

int ActionState::GetLabelRule(BOOL willModify) const
{
    if (In(Ids({6, 7, 21, 22, 29}), m_id))
        return 0;
    if (In(Ids({4, 8, 9, 10, 11, 12, 13, 14, 17, 19, 20, 23, 54}), m_id))
        return 1;
    if (In(Ids({5, 18, 25, 27, 28}), m_id))
        return willModify ? 1 : 2;
    return 2;
}

BOOL ActionState::ChecksFileCode() const { return In(Ids({1, 11, 12, 13, 14, 17, 38}), m_id); }

BOOL ActionState::AcceptsFileCode(int code) const
{
    if (m_id == ActionUploadToYouTube)
        return code == 59 || code == 241 || code == 243 || code == 246 || code == -4;
    if (In(Ids({8, 9, 10, 11, 12, 13, 14, 17}), m_id))
        return code == 2;
    if (m_id == ActionCreateSlideShow)
        return code != 2;
    if (In(Range(43, 49), m_id))
        return FALSE;
    return IsActionId(m_id);
}

BOOL ActionState::NeedsRevertHistory() const { return m_id == ActionVorariZiverur; }

BOOL ActionState::NeedsFileInfo() const
{
    return !In(Ids({1, 4, 5, 6, 7, 14, 15, 16, 18, 19, 20, 21, 22, 23, 25, 27, 29}), m_id);
}

BOOL ActionState::AllowsLabelledItems() const { return m_id != ActionPhotoDisc && m_id != ActionBackup; }

BOOL ActionState::ChecksProjectItems() const { return In(Ids({17, 45, 46, 47, 48, 49}), m_id); }

namespace {
constexpr IdSet SingleItemActions = Ids({8, 9, 10, 14, 26, 43, 44, 48, 49});
}

int ActionState::GetMaxItemCount() const { return In(SingleItemActions, m_id) ? 1 : 0; }

BOOL ActionState::SkipsFullAlbumWarning() const { return In(SingleItemActions, m_id); }

BOOL ActionState::UsesCurrentItem() const { return In(Range(8, 10), m_id); }

BOOL ActionState::UsesSelection() const
{
    if (m_scopeSet)
        return m_scope;
    return m_id != ActionBackup;
}

std::vector<int> GetAllActionIds()
{
    std::vector<int> ids;
    for (int id = ActionNone; id <= ActionLast; ++id)
        ids.push_back(id);
    return ids;
}
