/*
 * Turns the general studio dialog into the effects studio by overriding its creation steps and its
 * type handling. Choosing an effect goes through the base class first, then clones the current
 * filter, sets the type on the clone and runs a command with it. The saved effect is restored by
 * the same route, so opening the studio applies an effect just as a button does. The main view
 * decides per effect whether composing at the view's scale is allowed.
 */
#include "src/fixphoto/studio/DezavirArovudDlg.h"

#include "platform/ui/Resources.h"
#include "src/base/AppHelpers.h"
#include "src/document/LumivaultDoc.h"
#include "src/fixphoto/commands/CmdDezavirArovudFilter.h"
#include "src/fixphoto/filters/DezavirArovudFilter.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndPanTool.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

namespace {

// Null without an open album document; callers test for it and then use a default or save nothing.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

} // namespace

DezavirArovudDlg::DezavirArovudDlg(AlbumItem* item) : FixPhotoDlg(item)
{
    if (g_pAlbumDoc != nullptr) {
        if (LocalMachine* machine = g_pAlbumDoc->GetMachine())
            SetHowToPage(machine->GetDezavirArovudHowToHome());
    }
}

void DezavirArovudDlg::SetCurrentType(FixPhotoFilterType::Type type)
{
    FixPhotoDlg::SetCurrentType(type);
    const Kernel::CPtr<FixPhotoFilter> current = GetFilter();
    if (!current)
        return;
    // The type is set on a clone, so the filter the dialog holds is not altered here; the command
    // carries the new one.
    Kernel::CPtr<FixPhotoFilter> changed = current->Clone();
    // The type is read back from the base class after its call, not taken from the argument.
    if (auto* effects = dynamic_cast<DezavirArovudFilter*>(changed.GetPtr()))
        effects->SetType(GetCurrentType());
    RunFixPhotoCmd(new CmdDezavirArovudFilter(this, IDS_FIX_PHOTO, TRUE, changed, GetCurrentType()));
}

void DezavirArovudDlg::SetTitle()
{
    SetWindowText(LoadResString(IDS_DEZAVIR_AROVUD_STUDIO));
}

void DezavirArovudDlg::CreateStudio()
{
    m_studio = std::make_unique<DezavirArovudStudio>(this);
    m_studio->CreatePanes();
}

void DezavirArovudDlg::CreateMainView()
{
    m_mainView = std::make_unique<DezavirArovudMainBitmapWnd>(this);
}

void DezavirArovudDlg::CreateFilter()
{
    // SetCurrentType, SaveSettings and IsScaleToView cast the dialog's filter to this class; with
    // another class they would skip their effect-specific work.
    SetFilter(Kernel::CPtr<FixPhotoFilter>(new DezavirArovudFilter), FALSE);
}

void DezavirArovudDlg::RestoreLastType()
{
    // With no user the studio starts with the water colour effect.
    const CurrentUser* user = User();
    SetCurrentType(static_cast<FixPhotoFilterType::Type>(user != nullptr ? user->GetInitialDezavirArovudFilterType()
                                                                         : FixPhotoFilterType::TypeWaterColour));
}

void DezavirArovudDlg::SaveSettings()
{
    CurrentUser* user = User();
    if (user == nullptr)
        return;
    // The effect shown and the effect values are saved independently, so a missing main view does
    // not stop the values from being stored.
    if (GetMainWnd() != nullptr)
        user->SetInitialDezavirArovudFilterType(GetMainWnd()->GetCurrentType());
    if (const auto* effects = dynamic_cast<const DezavirArovudFilter*>(GetFilter().GetPtr()))
        effects->SaveValues(*user);
}

IMPLEMENT_DYNAMIC(DezavirArovudBitmapWnd, FixPhotoBitmapWnd)

void DezavirArovudBitmapWnd::CreateTools()
{
    // The tool registers with the view, which deletes it.
    new FixPhotoBitmapWndPanTool(m_dlg, this);
}

IMPLEMENT_DYNAMIC(DezavirArovudMainBitmapWnd, FixPhotoMainBitmapWnd)

DezavirArovudMainBitmapWnd::DezavirArovudMainBitmapWnd(FixPhotoDlg* dlg) : FixPhotoMainBitmapWnd(dlg)
{
    // This permits scaling in general; IsScaleToView below still refuses it for single effects.
    AllowScaleToView();
}

BOOL DezavirArovudMainBitmapWnd::OnHint(FixPhotoDlg* sender, FixPhotoHint* hint)
{
    // The base class handles the hint, but its answer is dropped and the hint is reported as
    // handled.
    FixPhotoMainBitmapWnd::OnHint(sender, hint);
    return TRUE;
}

FixPhotoBitmapWnd* DezavirArovudMainBitmapWnd::CreateView()
{
    return new DezavirArovudBitmapWnd(m_dlg, this);
}

BOOL DezavirArovudMainBitmapWnd::IsScaleToView()
{
    // A refusal by the base class stands. After that a missing dialog, a filter of another class
    // and black and white each give FALSE.
    if (!FixPhotoMainBitmapWnd::IsScaleToView())
        return FALSE;
    const auto* effects = m_dlg != nullptr ? dynamic_cast<const DezavirArovudFilter*>(m_dlg->GetFilter().GetPtr())
                                           : nullptr;
    return effects != nullptr && effects->GetType() != FixPhotoFilterType::TypeBlackAndWhite ? TRUE : FALSE;
}

void DezavirArovudMainBitmapWnd::ShowHelp()
{
    LocalMachine* machine = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetMachine() : nullptr;
    const CString folder = machine != nullptr ? machine->GetHelpFile() : CString();
    ShowHelpTopicText(folder + u"::/Lumivault/Dezavir_Arovud_Studio.htm>ContextWindow");
}
