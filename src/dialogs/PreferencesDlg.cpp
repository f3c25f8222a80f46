/*
 * Edits the program-wide settings in member copies and writes them back only after OK. The
 * constructor loads the members, UpdateData moves them to and from the controls, and DoModal calls
 * Apply once the window has closed with IDOK. Range checks run both on leaving a field and on OK,
 * and three members, m_validating, m_cancelling and m_refusedField, keep the focus changes these
 * cause from reporting an error again.
 */
#include "src/dialogs/PreferencesDlg.h"

#include "outside/update/UpdateProduct.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/controls/ListControls.h"
#include "src/controls/AskAgainDlg.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/settings/CurrentUser.h"

namespace {

struct Spin {
    int id;
    int low;
};
// The lower limits must agree with the DDV checks in DoDataExchange, or the arrows could reach a
// value that OK refuses.
constexpr Spin Spins[] = {
    {IDC_ARCHIVE_INTERVAL_SPIN, 1}, {IDC_AUTOSAVE_INTERVAL_SPIN, 1}, {IDC_PREVIEW_DELAY_SPIN, 1},
    {IDC_UPDATE_INTERVAL_SPIN, 1},  {IDC_MAX_DIM_SPIN, PreferencesDlg::MinDimension},
};

} // namespace

BEGIN_MESSAGE_MAP(PreferencesDlg, OUIDialog)
ON_BN_CLICKED(IDC_SHOW_ALL_WARNINGS, OnShowAll)
ON_EN_KILLFOCUS(IDC_ARCHIVE_INTERVAL, OnEditKillFocus)
ON_EN_KILLFOCUS(IDC_AUTOSAVE_INTERVAL, OnEditKillFocus)
ON_EN_KILLFOCUS(IDC_PREVIEW_DELAY, OnEditKillFocus)
ON_EN_KILLFOCUS(IDC_UPDATE_INTERVAL, OnEditKillFocus)
ON_EN_KILLFOCUS(IDC_MAX_DIM, OnEditKillFocus)
END_MESSAGE_MAP()

PreferencesDlg::PreferencesDlg(CurrentUser& user, CompressedBitmapCache* cache, UpdateProductFactory makeProduct,
                               CWnd* parent)
    : OUIDialog(IDD, parent), m_user(user), m_cache(cache), m_makeProduct(std::move(makeProduct))
{
    // Only the X size is read, since thumbnails are bounded by a square and Apply writes the same
    // number to X and Y.
    m_dimension = m_user.GetNewCompressedBitmapCacheMaxDimX();
    m_archive = m_user.GetAutoArchiveEnabled();
    m_archiveInterval = m_user.GetAutoArchiveInterval();
    m_autoSave = m_user.GetDocumentTimer();
    m_autoSaveInterval = m_user.GetDocumentTimerMinutes();
    m_preview = m_user.GetHoverPreview();
    m_previewDelay = m_user.GetHoverPreviewDelaySeconds();
    // Without a factory or a product the members keep their defaults: update check off, interval
    // 7.
    if (const std::unique_ptr<CUpdateProduct> product = m_makeProduct ? m_makeProduct() : nullptr) {
        m_autoUpdate = product->GetAutoUpdateEnabled();
        m_updateInterval = product->GetUpdateInterval();
    }
}

BOOL PreferencesDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    for (const Spin& spin : Spins)
        SetSpinRange(*this, spin.id, spin.low, MaxValue);
    if (CWnd* showAll = GetDlgItem(IDC_SHOW_ALL_WARNINGS))
        showAll->EnableWindow(m_user.AreAllWarningsOn() ? FALSE : TRUE);
    return TRUE;
}

void PreferencesDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MAX_DIM, m_dimension);
    // Each range check directly follows the transfer of its field, because a failing check puts
    // the focus on the control exchanged last.
    DDV_MinMaxInt(pDX, m_dimension, MinDimension, MaxValue);
    DDX_Check(pDX, IDC_ARCHIVE, m_archive);
    DDX_Text(pDX, IDC_ARCHIVE_INTERVAL, m_archiveInterval);
    DDV_MinMaxInt(pDX, m_archiveInterval, 1, MaxValue);
    DDX_Check(pDX, IDC_AUTOSAVE, m_autoSave);
    DDX_Text(pDX, IDC_AUTOSAVE_INTERVAL, m_autoSaveInterval);
    DDV_MinMaxInt(pDX, m_autoSaveInterval, 1, MaxValue);
    DDX_Check(pDX, IDC_AUTO_UPDATE, m_autoUpdate);
    DDX_Text(pDX, IDC_UPDATE_INTERVAL, m_updateInterval);
    DDV_MinMaxInt(pDX, m_updateInterval, 1, MaxValue);
    DDX_Check(pDX, IDC_HOVER_PREVIEW, m_preview);
    DDX_Text(pDX, IDC_PREVIEW_DELAY, m_previewDelay);
    DDV_MinMaxInt(pDX, m_previewDelay, 1, MaxValue);
}

void PreferencesDlg::OnShowAll()
{
    // Only noted here; the warnings come back in Apply, so Cancel leaves them silenced.
    m_showAll = TRUE;
    if (CWnd* showAll = GetDlgItem(IDC_SHOW_ALL_WARNINGS))
        showAll->EnableWindow(FALSE);
}

void PreferencesDlg::OnEditKillFocus()
{
    // An out-of-range number is reported as soon as the field is left; not when the focus goes
    // to Cancel, or to the field just reported, or because the dialog is closing.
    const CWnd* next = CWnd::GetFocus();
    const int nextId = next != nullptr ? next->GetDlgCtrlID() : 0;
    // An id of 0 means no next control, and in m_refusedField no refused field; the test for
    // nonzero keeps the two from matching. When the focus goes to no window of this thread, the
    // field is therefore still checked.
    if (m_validating || m_cancelling || nextId == IDCANCEL || (nextId != 0 && nextId == m_refusedField))
        return;
    Validate();
}

void PreferencesDlg::OnOK()
{
    // The base OnOK is not called, as it would read the controls again without the m_validating
    // guard.
    if (Validate())
        EndDialog(IDOK);
}

BOOL PreferencesDlg::Validate()
{
    // A refusal shows a message and moves the focus, which raises kill-focus notifications while
    // UpdateData is still running; the flag makes OnEditKillFocus ignore them.
    m_validating = TRUE;
    const BOOL valid = UpdateData(TRUE);
    m_validating = FALSE;
    const CWnd* focus = CWnd::GetFocus();
    // A refused field holds the focus by now. After a size of 5 is refused, this is IDC_MAX_DIM,
    // and going back to that field from another does not repeat the message.
    m_refusedField = !valid && focus != nullptr ? focus->GetDlgCtrlID() : 0;
    return valid;
}

void PreferencesDlg::OnCancel()
{
    // Set before the base closes the window, since closing takes the focus from an edit field that
    // may hold a bad number.
    m_cancelling = TRUE;
    OUIDialog::OnCancel();
}

INT_PTR PreferencesDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    // The window no longer exists here, so Apply must work from the members alone and not touch
    // controls.
    if (result == IDOK)
        Apply();
    return result;
}

void PreferencesDlg::Apply()
{
    // The reset comes first, so that it cannot undo the answer to the cache notice stored further
    // down.
    if (m_showAll)
        m_user.ResetAllWarnings();
    const CSize size(m_dimension, m_dimension);
    if (m_cache)
        m_cache->SetRequestedDimensions(size);
    m_user.SetNewCompressedBitmapCacheMaxDimX(m_dimension);
    // A size of 120 is stored as 120 by 120.
    m_user.SetNewCompressedBitmapCacheMaxDimY(m_dimension);
    // The open cache keeps its size until it is opened again, at the next start.
    if (m_cache && size != m_cache->GetItemDimensions() && m_user.GetLowResCacheChangeWarning()) {
        BOOL show = TRUE;
        TellCacheChange(show);
        m_user.SetLowResCacheChangeWarning(show);
    }
    // A second product is made for writing; the one the constructor read from was released there.
    if (const std::unique_ptr<CUpdateProduct> product = m_makeProduct ? m_makeProduct() : nullptr) {
        product->SetAutoUpdateEnabled(m_autoUpdate);
        product->SetUpdateInterval(m_updateInterval);
    }
    m_user.SetAutoArchiveEnabled(m_archive);
    m_user.SetAutoArchiveInterval(m_archiveInterval);
    m_user.SetDocumentTimer(m_autoSave);
    m_user.SetDocumentTimerMinutes(m_autoSaveInterval);
    m_user.SetHoverPreview(m_preview);
    m_user.SetHoverPreviewDelay(m_previewDelay);
}

void PreferencesDlg::TellCacheChange(BOOL& show)
{
    // The notice is owned by the parent window because this dialog's own window is already
    // destroyed.
    AskAgainDlg notice(m_pParentWnd, IDS_PHOTO_CACHE, IDS_PHOTO_CACHE_NEXT_START, FALSE);
    notice.DoModalWhileShown(show);
}
