#pragma once
// CommandScope: the items an item command of a mode works on (the mode's current item, its
// selection, or every item it shows when nothing is selected), narrowed to those that can take
// the action, with the questions asked before anything runs and the availability that enables
// the command. The mode's command target owns one and answers through it.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/actions/ActionStateItems.h"

#include <functional>
#include <vector>

class ActionState;
class ActionStateItems;
class ASyncExecute;
class AlbumItem;
class CurrentUser;
class LocalMachine;
struct ActionQualification;

// What a scope is drawn from: a photowell-family mode. Items are album items, in layout order.
class ActionScopeSource {
public:
    virtual ~ActionScopeSource() = default;
    virtual void GetSelectedItems(CPtrArray& items) const = 0;
    virtual void GetDisplayedItems(CPtrArray& items) const = 0;
    // The item the studios open; null when the mode has none.
    virtual AlbumItem* GetCurrentItem() const = 0;
    // Whether a displayed item passes the test, tried in the order shown until one does: one
    // answer does not gather every item of a large album first.
    virtual BOOL AnyDisplayedItem(const std::function<BOOL(const AlbumItem&)>& test) const;
};

// The program around a scope: the settings it asks and stores, the queue of running actions and
// the album's items, which Backup takes whole. Any pointer may be null.
struct CommandScopeContext {
    CurrentUser* user = nullptr;
    const LocalMachine* machine = nullptr;
    const ASyncExecute* queue = nullptr;
    const CPtrArray* albumItems = nullptr;
};

class CommandScope {
public:
    enum QuestionStyle { NoticeStyle = 0, QuestionStyleYesNo = 1 };

    CommandScope(const ActionScopeSource& source, CommandScopeContext context);
    virtual ~CommandScope() = default;
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

    // TRUE to go on: the whole-album question when asked for, then the lossy-rotation one.
    BOOL ConfirmAction(int actionId, int style, BOOL askWholeAlbum);
    BOOL AskWholeAlbum(int actionId, int style);
    BOOL AskLossyRotation(int actionId, int style);
    // TRUE to go on after `skipped` items were found unavailable and `usable` remain.
    BOOL WarnUnavailableItems(INT_PTR usable, int skipped);

    // No selection, and at least one item shown.
    BOOL IsWholeAlbumScope() const;
    BOOL NeedsLossyRotation(const ActionState& state) const;
    // The text of the action's whole-album question; FALSE for an action that asks none.
    static BOOL GetWholeAlbumStrings(int actionId, UINT& captionId, UINT& textId);
    // FALSE in `on` for an action without a question, which then goes on unasked.
    BOOL GetWholeAlbumWarning(int actionId, BOOL& on) const;
    void SetWholeAlbumWarning(int actionId, BOOL on);

    // What asks for discs (Insert CD(s)): the use items (read for the run) and the copy items
    // (brought to the hard disk) in, temporary-item records out, each with a reference for the
    // caller; the program installs it at start.
    using DiscResolver = INT_PTR (*)(CPtrArray& useItems, CPtrArray& copyItems, CPtrArray& useResults,
                                     CPtrArray& copyResults);
    static void SetDiscResolver(DiscResolver resolver);

    // Candidates for the action, filtered into `out`.
    void CollectActionItems(const ActionState& state, ActionStateItems& out);
    void FilterActionItems(const ActionState& state, const CPtrArray& candidates, ActionStateItems& out);
    // The items an availability test reads (the selection, or every displayed item when nothing
    // is selected) and the distinct kinds among them, gathered once for many actions.
    struct AvailabilityItems {
        CPtrArray items;
        std::vector<DWORD> kinds;
    };
    void GatherAvailabilityItems(AvailabilityItems& out) const;
    // The selection, or every displayed item when nothing is selected.
    void GetAvailabilityScope(CPtrArray& items) const;
    // The distinct kinds of the items already in out.
    void GatherKinds(AvailabilityItems& out) const;
    // Whether the command of the action is enabled now; the second form over items gathered
    // before, which must still be the scope's.
    BOOL IsActionAvailable(const ActionState& state) const;
    BOOL IsActionAvailable(const ActionState& state, const AvailabilityItems& scope) const;
    // The same for many actions in one walk over the gathered items, one answer an action; the
    // walk finds the items' kinds itself, so the scope's kinds need not be gathered for it.
    std::vector<BOOL> AreActionsAvailable(const std::vector<int>& actionIds, const AvailabilityItems& scope) const;

    // The project item a command of a project's context menu works on, instead of the selection.
    void SetProjectItem(AlbumItem* item) { m_projectItem = item; }
    AlbumItem* GetProjectItem() const { return m_projectItem; }
    void ClearProjectItem() { m_projectItem = nullptr; }

protected:
    // An ask-again box: `show` is the governing setting, stored back by the caller. TRUE for Yes
    // (or OK).
    virtual BOOL Ask(UINT captionId, const CString& text, BOOL question, BOOL& show);
    // The disc-insertion dialog over the items whose files are elsewhere: TRUE when every one was
    // found, with the temporary copies as link paths for the run and the copies brought to the
    // hard disk as new paths for good. Without a resolver installed nothing is found.
    virtual BOOL ResolveItems(const ActionQualification& qualification, std::vector<ActionItemPath>& linkPaths,
                              std::vector<ActionItemPath>& newPaths);

private:
    // Whether the queue and the installed programs let the action run at all.
    BOOL CanRunNow(int actionId) const;
    // Whether one of the items is of a kind the action takes and qualifies for it.
    BOOL AnyItemQualified(const ActionState& state, const CPtrArray& items) const;
    BOOL IsAvailableFor(const ActionState& state, const AlbumItem* item) const;

    const ActionScopeSource& m_source;
    CommandScopeContext m_context;
    AlbumItem* m_projectItem = nullptr;
};
