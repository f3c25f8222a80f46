#pragma once
// ActionFlagRefresh: the enabled state of a mode's item commands, one flag an action, recomputed
// from the album's hints so that menus and tool bars only read it. The mode's command target owns
// one and does the rest of a hint's reaction (the status navigator, the search bar) itself.
#include "platform/core/WinTypes.h"
#include "src/commandtargets/CommandScope.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

class AlbumViewMode;
class Hint;

class ActionFlagRefresh {
public:
    // What a hint asks of the target besides its flags.
    enum Reaction : UINT {
        RefreshNavigation = 0x1,
        RefreshZoom = 0x2,
        ClearTagSearch = 0x4,
        RefreshSearchBar = 0x8,
        RefreshImportHistoryText = 0x10,
        StoreANDSearch = 0x20,
        RefreshTagStates = 0x40,
        RefreshTextTagText = 0x80,
        RefreshRatingButtons = 0x100,
        RefreshMediaTypeButtons = 0x200,
        RevealImportSessions = 0x400,
    };

    // `ownMode` is the target's mode: the hints that name a mode concern it only when it is this one.
    ActionFlagRefresh(const CommandScope& scope, const AlbumViewMode* ownMode);
    virtual ~ActionFlagRefresh();

    // The actions behind the flags, in the order they are computed.
    static const std::vector<int>& GetFlagActions();

    // FALSE until a hint computed it.
    BOOL GetFlag(int actionId) const;
    virtual void Recompute(int actionId);
    void RecomputeAll();
    // Recomputes the flags the hint touches; the Reaction bits of what is left to do.
    UINT OnHint(const Hint& hint);

private:
    BOOL IsOwnModeHint(const Hint& hint) const;
    // RecomputeAll, unless the flags were just worked out for a selection hint of the same mode
    // over the very same items with no other hint since: a mode's two command targets (its own
    // and its swatch's) both take its selection hint, and each would walk a large album.
    void RecomputeAllForSelection();
    void RecomputeAllOver(const CommandScope::AvailabilityItems& gathered);
    // Recompute for every flag, each taking its answer from the array.
    void HandOut(const std::array<BOOL, 64>& workedOut);
    // The scope's items by their count and a hash of them in order.
    struct ScopeMark {
        std::size_t count = 0;
        std::uint64_t hash = 0;
    };
    static ScopeMark MarkOf(const CPtrArray& items);

    const CommandScope& m_scope;
    // The answers RecomputeAll worked out in one walk over the scope, while it hands them out.
    const std::array<BOOL, 64>* m_workedOut = nullptr;
    const AlbumViewMode* m_ownMode;
    std::array<BOOL, 64> m_flags{};
    // The flags of the last selection hint's walk, while no other hint came.
    struct SelectionAnswers {
        const ActionFlagRefresh* worker = nullptr;
        const AlbumViewMode* mode = nullptr;
        const std::type_info* scopeType = nullptr;
        ScopeMark scope;
        std::array<BOOL, 64> flags{};
    };
    static SelectionAnswers& LastSelectionAnswers();
    static void ForgetSelectionAnswers();
};
