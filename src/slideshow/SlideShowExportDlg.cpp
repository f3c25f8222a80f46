/*
 * Asks for a movie's width and height, keeping both as text until a number is needed. A box's text
 * passes through LeadingNumber and FitSize when the box loses the focus and again on OK, and
 * GetWidth and GetHeight repeat both steps on the stored text. After OK, DoModal calls the virtual
 * StoreSize, so the upload dialog inherits everything except which settings are written.
 */
#include "src/slideshow/SlideShowExportDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/controls/ProgramIcon.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kPresetSizes[] = {32, 64, 128, 192, 240, 256, 320, 360, 480, 512, 768, 1024, 2048};

CString Number(long value)
{
    CString text;
    text.Format(u"%li", value);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(SlideShowExportDlg, OUIDialog)
ON_CBN_KILLFOCUS(IDC_MOVIE_WIDTH, OnWidthKillFocus)
ON_CBN_KILLFOCUS(IDC_MOVIE_HEIGHT, OnHeightKillFocus)
END_MESSAGE_MAP()

SlideShowExportDlg::SlideShowExportDlg(int width, int height, CWnd* parent)
    : OUIDialog(IDD, parent), m_width(Number(width)), m_height(Number(height))
{
}

BOOL SlideShowExportDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    // Both boxes offer the same presets. The UpdateData below then shows the current size, which
    // need not be one of them.
    for (UINT id : {IDC_MOVIE_WIDTH, IDC_MOVIE_HEIGHT})
        for (int size : kPresetSizes)
            ::SendDlgItemMessage(GetSafeHwnd(), static_cast<int>(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Number(size).GetString()));
    UpdateData(FALSE);
    return TRUE;
}

void SlideShowExportDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MOVIE_WIDTH, m_width);
    DDX_Text(pDX, IDC_MOVIE_HEIGHT, m_height);
}

// Skips blanks, takes one sign and stops at the first character that is no digit: " 640px" gives
// 640, "-20" gives -20.
int SlideShowExportDlg::LeadingNumber(const CString& text)
{
    const std::string digits = text.ToUtf8();
    std::size_t i = 0;
    while (i < digits.size() && (digits[i] == ' ' || digits[i] == '\t'))
        ++i;
    const bool negative = i < digits.size() && digits[i] == '-';
    if (i < digits.size() && (digits[i] == '-' || digits[i] == '+'))
        ++i;
    long long value = 0;
    // Capping after each digit keeps the sum within range however many digits are typed.
    for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (digits[i] - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

// 500 becomes (31 + 1) * 16 = 512; 0 is a multiple already and is raised to 32; 5000 becomes 5008
// and is cut to 4080.
int SlideShowExportDlg::FitSize(int value)
{
    if (value % 16 != 0)
        value = (value / 16 + 1) * 16;
    return std::clamp(value, kMinimumSize, kMaximumSize);
}

void SlideShowExportDlg::FitBox(UINT id, CString& text)
{
    CWnd* box = GetDlgItem(id);
    if (!box)
        return;
    box->GetWindowText(text);
    const int number = LeadingNumber(text);
    const int fitted = FitSize(number);
    // The text is compared as well as the number: "640px" reads as 640, which fits, yet the box
    // must be rewritten to show "640". Text already in its final form is left alone.
    if (fitted != number || Number(fitted) != text) {
        text = Number(fitted);
        box->SetWindowText(text);
    }
}

void SlideShowExportDlg::OnWidthKillFocus() { FitBox(IDC_MOVIE_WIDTH, m_width); }
void SlideShowExportDlg::OnHeightKillFocus() { FitBox(IDC_MOVIE_HEIGHT, m_height); }

void SlideShowExportDlg::OnOK()
{
    // Enter leaves no box: the numbers are fitted here too.
    FitBox(IDC_MOVIE_WIDTH, m_width);
    FitBox(IDC_MOVIE_HEIGHT, m_height);
    OUIDialog::OnOK();
}

// Stores only after OK, and only when a document with a user is open; the caller gets the result
// either way. The size is read from the member strings, so the closed window is not needed.
INT_PTR SlideShowExportDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    if (result == IDOK)
        if (CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr)
            StoreSize(*user);
    return result;
}

int SlideShowExportDlg::GetWidth() const { return FitSize(LeadingNumber(m_width)); }
int SlideShowExportDlg::GetHeight() const { return FitSize(LeadingNumber(m_height)); }

void SlideShowExportDlg::StoreSize(CurrentUser& user)
{
    user.SetSlideShowExportWidth(GetWidth());
    user.SetSlideShowExportHeight(GetHeight());
}

void SlideShowUploadDlg::StoreSize(CurrentUser& user)
{
    user.SetSlideShowUploadWidth(GetWidth());
    user.SetSlideShowUploadHeight(GetHeight());
}
