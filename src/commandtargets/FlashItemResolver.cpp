#include "src/commandtargets/FlashItemResolver.h"

#include "src/actions/ActionState.h"
#include "src/actions/ActionStateItems.h"
#include "src/commandtargets/AlbumPhotowellModeCT.h"
#include "src/commandtargets/CommandScope.h"
#include "src/document/Cmd.h"
#include "src/slideshow/FlashSlideShowQueue.h"

namespace {

// The wizard's items are the whole scope; a scope source is needed only for its type.
class NoSelection : public ActionScopeSource {
public:
    void GetSelectedItems(CPtrArray& items) const override { items.RemoveAll(); }
    void GetDisplayedItems(CPtrArray& items) const override { items.RemoveAll(); }
    AlbumItem* GetCurrentItem() const override { return nullptr; }
};

} // namespace

BOOL ResolveFlashWizardItems(int actionId, CPtrArray& items, Kernel::CPtr<Cmd>& linkPaths)
{
    linkPaths = nullptr;
    NoSelection source;
    CommandScope scope(source, AlbumScopeContext());
    ActionStateItems gathered;
    // The display action takes a Flash slideshow item; its members are judged as the photos of
    // a new slideshow, as the wizard's slides are.
    scope.FilterActionItems(ActionState(actionId).WithVariant1(), items, gathered);
    if (gathered.GetCount() == 0)
        return FALSE;
    Cmd* links = gathered.CommitPathChanges();
    linkPaths = links;
    if (links != nullptr)
        links->Release();
    items.Copy(gathered.GetItems());
    return TRUE;
}

void InstallFlashItemResolver() { SetFlashItemResolver(&ResolveFlashWizardItems); }
