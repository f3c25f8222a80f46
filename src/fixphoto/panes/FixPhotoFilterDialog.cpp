/*
 * Gives the settings panes their shared window behaviour: default focus, the ready test and the
 * pictures at the ends of a range. A derived pane calls CreateEndIcons once its dialog controls
 * exist. The pictures then stay in m_endIcons, where OnEraseBkgnd finds the areas to leave alone
 * and the destructor finds the windows to destroy.
 */
#include "src/fixphoto/panes/FixPhotoFilterDialog.h"

#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/imaging/ImageLoader.h"

BEGIN_MESSAGE_MAP(FixPhotoFilterDialog, OUIDialog)
ON_WM_SHOWWINDOW()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

FixPhotoFilterDialog::FixPhotoFilterDialog(FixPhotoDlg* owner, UINT templateId) : FixPhotoStudioPane(owner, templateId) {}

FixPhotoFilterDialog::~FixPhotoFilterDialog()
{
    // The picture windows go before the pane's own window, and both before the objects that stand
    // for them are freed.
    for (const std::unique_ptr<BitmapWnd>& icon : m_endIcons) {
        if (icon->GetSafeHwnd() != nullptr)
            icon->DestroyWindow();
    }
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void FixPhotoFilterDialog::SetDefaultFocus()
{
    if (m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr)
        m_owner->SetFocus();
}

BOOL FixPhotoFilterDialog::IsStudioReady() const
{
    return m_owner != nullptr && m_owner->IsLoaded();
}

void FixPhotoFilterDialog::OnShowWindow(BOOL show, UINT status)
{
    OUIDialog::OnShowWindow(show, status);
    // ShowPane uses SW_SHOWNA, which activates nothing, so the focus is set here, through the
    // virtual SetDefaultFocus.
    if (show)
        SetDefaultFocus();
}

void FixPhotoFilterDialog::CreateEndIcons(std::span<const EndIcon> icons)
{
    ImageLoader loader;
    loader.SetUseResource(TRUE).SetScaleToMaxDim(TRUE).SetMaxDim(MaxEndIconSize);
    for (const EndIcon& icon : icons) {
        CWnd* placeholder = GetDlgItem(static_cast<int>(icon.placeholderId));
        LtUserMemBitmapArray bitmaps;
        loader.SetResource(icon.pictureId, u"PNG");
        // A missing placeholder or a picture that does not load costs that one end its picture;
        // the loop goes on.
        if (placeholder == nullptr || !loader.Load(bitmaps) || bitmaps.GetSize() == 0)
            continue;
        CRect place;
        // Screen coordinates are turned into the pane's own, which Create expects for a child
        // window.
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        LtUserMemBitmap* picture = bitmaps[0];
        auto window = std::make_unique<BitmapWnd>();
        const CRect rect(place.TopLeft(), CSize(picture->GetWidth(), picture->GetHeight()));
        if (!window->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(-1)))
            continue;
        window->SetBitmap(picture);
        m_endIcons.push_back(std::move(window));
    }
}

BOOL FixPhotoFilterDialog::OnEraseBkgnd(CDC* dc)
{
    // The pictures paint themselves; erasing under them would flicker.
    for (const std::unique_ptr<BitmapWnd>& icon : m_endIcons) {
        if (icon->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        icon->GetWindowRect(&rect);
        ScreenToClient(&rect);
        dc->ExcludeClipRect(&rect);
    }
    return OCBaseDialog::OnEraseBkgnd(dc);
}
