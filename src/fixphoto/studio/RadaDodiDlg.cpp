/*
 * Supplies the parts that turn the shared photo dialog into a retouching studio: panel, main view,
 * filter and last used brush type. Strokes change the after view's picture directly, so
 * FinishCompose hands over that picture instead of composing one. User settings are reached
 * through the global album document, which may be null: reading then falls back to a default and
 * saving is skipped.
 */
#include "src/fixphoto/studio/RadaDodiDlg.h"

#include "platform/ui/Resources.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/fixphoto/commands/CmdRadaDodiSurfaceArchive.h"
#include "src/fixphoto/filters/RadaDodiFilter.h"
#include "src/fixphoto/studio/RadaDodiBitmapWnd.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

namespace {

// Looks the user up afresh on each call and yields null without an open document, so callers test
// the result before using it.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(RadaDodiDlg, FixPhotoDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

RadaDodiDlg::RadaDodiDlg(AlbumItem* item) : FixPhotoDlg(item)
{
    if (g_pAlbumDoc != nullptr) {
        if (LocalMachine* machine = g_pAlbumDoc->GetMachine())
            SetHowToPage(machine->GetRadaDodiHowToHome());
    }
}

void RadaDodiDlg::SetTitle()
{
    SetWindowText(LoadResString(IDS_RADADODI_STUDIO));
}

void RadaDodiDlg::CreateStudio()
{
    m_studio = std::make_unique<RadaDodiStudio>(this);
    m_studio->CreatePanes();
}

void RadaDodiDlg::CreateMainView()
{
    m_mainView = std::make_unique<RadaDodiMainBitmapWnd>(this);
}

void RadaDodiDlg::SetSourceBitmap(const LtUserMemBitmapPtr& /*bitmap*/) {}

BOOL RadaDodiDlg::FinishCompose()
{
    if (!IsLoaded() || !m_mainView)
        return TRUE;
    // The cast gives null when there is no after view or it is of another type; the flush is then
    // skipped.
    auto* view = dynamic_cast<RadaDodiBitmapWnd*>(m_mainView->GetAfterWnd());
    // A disabled window takes no mouse or keyboard input, so no new stroke can be started by hand
    // while the queue is flushed.
    EnableWindow(FALSE);
    // A stroke still queued when OK is pressed belongs to the photo.
    if (view != nullptr)
        view->FlushRenderer();
    EnableWindow(TRUE);
    // Strokes are the studio's only undo steps: without one the picture is the photo as it was,
    // and storing it would only write the file again, a JPEG losing quality.
    const CmdStack* strokes = GetCmdStack(FALSE);
    // Read after the flush, so the picture taken includes what the flush rendered. When nothing
    // was painted, an empty pointer goes out as the result.
    const BOOL painted = strokes != nullptr && strokes->GetCount() > 0 && m_mainView->GetAfterWnd() != nullptr;
    SetResultBitmap(painted ? m_mainView->GetAfterWnd()->GetBitmap() : LtUserMemBitmapPtr());
    return TRUE;
}

void RadaDodiDlg::CreateFilter()
{
    SetFilter(Kernel::CPtr<FixPhotoFilter>(new RadaDodiFilter), FALSE);
}

void RadaDodiDlg::RestoreLastType()
{
    const CurrentUser* user = User();
    SetCurrentType(static_cast<FixPhotoFilterType::Type>(user != nullptr ? user->GetInitialRadaDodiFilterType()
                                                                         : FixPhotoFilterType::TypeWhitenTeeth));
}

void RadaDodiDlg::SaveSettings()
{
    CurrentUser* user = User();
    if (user == nullptr)
        return;
    // The type comes from the view and the brush settings from the filter, so either is saved even
    // when the other is missing.
    if (m_mainView)
        user->SetInitialRadaDodiFilterType(m_mainView->GetCurrentType());
    const auto* filter = dynamic_cast<const RadaDodiFilter*>(GetFilter().GetPtr());
    if (filter == nullptr)
        return;
    user->SetRadaDodiBlemishRemovalBrushSize(filter->GetBlemishRemovalBrushSize());
    user->SetRadaDodiBrightenEyesBrushSize(filter->GetBrightenEyesBrushSize());
    user->SetRadaDodiBrightenEyesOpacity(filter->GetBrightenEyesOpacity());
    user->SetRadaDodiWhitenTeethBrushSize(filter->GetWhitenTeethBrushSize());
    user->SetRadaDodiWhitenTeethOpacity(filter->GetWhitenTeethOpacity());
    user->SetRadaDodiSunTanBrushSize(filter->GetSunTanBrushSize());
    user->SetRadaDodiSunTanOpacity(filter->GetSunTanOpacity());
    user->SetRadaDodiDarkCircleRemovalOpacity(filter->GetDarkCircleRemovalOpacity());
    user->SetRadaDodiDarkCircleRemovalBrushSize(filter->GetDarkCircleRemovalBrushSize());
    user->SetRadaDodiDarkCircleRemovalColour(static_cast<unsigned int>(filter->GetDarkCircleRemovalColour()));
    user->SetRadaDodiSmoothSkinBrushSize(filter->GetSmoothSkinBrushSize());
    user->SetRadaDodiSmoothSkinBlurSize(filter->GetSmoothSkinBlurSize());
    user->SetRadaDodiSmoothSkinOpacity(filter->GetSmoothSkinOpacity());
}

void RadaDodiDlg::OnDestroy()
{
    FixPhotoDlg::OnDestroy();
    // The block kept for the next stroke's difference is of no use once the studio is gone.
    CmdRadaDodiSurfaceArchive::ReleaseSpareBlock();
}

FixPhotoControlPanelDlg* RadaDodiStudio::CreatePanes()
{
    return CreatePanesWith(IDD_RADADODI_TOOL_PROPERTIES);
}
