/*
 * Lets the user choose a star rating and how to compare with it, then wraps the choice in a
 * command session for the smart rating tag. The stars live in a child window that forwards
 * painting and mouse input to the dialog, and rectangles and points passed between the two are in
 * dialog client coordinates. Layout computes the star squares and the back buffer, painting draws
 * the stars there and copies them out, and a click updates the rating, the radio texts and the
 * picture. The session is built after the dialog has closed with OK.
 */
#include "src/dialogs/SmartRatingTagDlg.h"

#include <algorithm>
#include <cmath>

#include "outside/2d/O2DLt.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/controls/HandCursor.h"
#include "src/controls/PictureWnd.h"
#include "src/document/Cmd.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"
#include "src/tags/SmartRatingTag.h"
#include "src/tags/SmartTagCommands.h"

namespace {

// Matches both the comparison value kept in the tag and the position of the unrated button in the
// radio table of OnInitDialog.
constexpr int UnratedMode = 3;

// A star picture with its transparency, at the size every star is drawn from; null when missing.
Kernel::CPtr<LtUserMemBitmap> LoadStar(UINT id)
{
    // The blend in DrawStars needs the alpha channel of a 32-bit picture, and its scale assumes a
    // side of exactly StarSide, so a picture that cannot meet both is treated as missing.
    Kernel::CPtr<LtUserMemBitmap> bitmap = LoadResourcePicture(id, u"PNG", TRUE);
    if (!bitmap || bitmap->GetBitsPerPixel() != 32 ||
        !bitmap->Resize(SmartRatingTagDlg::StarSide, SmartRatingTagDlg::StarSide, 0))
        return nullptr;
    return bitmap;
}

} // namespace

// The window over the star area: it paints through the dialog and hands it the pointer.
class SmartRatingStarArea : public CWnd {
public:
    // The dialog owns this window, so the reference stays valid as long as the window object
    // exists.
    explicit SmartRatingStarArea(SmartRatingTagDlg& dialog) : m_dialog(dialog) {}

protected:
    void OnPaint()
    {
        // The clip box is read before the origin moves, while it is still in the child's
        // coordinates, and is then shifted into the dialog's. With the star area at (20, 30), the
        // new origin makes a drawing at dialog point (25, 40) land on the child's pixel (5, 10).
        CPaintDC dc(this);
        CRect clip;
        dc.GetClipBox(&clip);
        clip.OffsetRect(m_dialog.GetStarArea().TopLeft());
        ::SetViewportOrgEx(dc.m_hDC, -m_dialog.GetStarArea().left, -m_dialog.GetStarArea().top, nullptr);
        m_dialog.PaintStars(dc.m_hDC, clip);
    }
    // Claims the background as erased, since the stars are painted together with their background
    // and a separate erase would flicker.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnMouseMove(UINT, CPoint point) { m_dialog.OnStarAreaMouseMove(point + m_dialog.GetStarArea().TopLeft()); }
    void OnLButtonDown(UINT, CPoint point) { m_dialog.OnStarAreaClick(point + m_dialog.GetStarArea().TopLeft()); }
    BOOL OnSetCursor(CWnd*, UINT, UINT)
    {
        // Without a star to click, the default handling picks the cursor; returning TRUE below
        // keeps it from replacing the hand.
        if (!m_dialog.ShowsHandCursor())
            return static_cast<BOOL>(Default());
        ::SetCursor(LoadHandCursor());
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()

private:
    SmartRatingTagDlg& m_dialog;
};

BEGIN_MESSAGE_MAP(SmartRatingStarArea, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(SmartRatingTagDlg, OUIDialog)
ON_WM_SIZE()
ON_BN_CLICKED(IDC_AT_LEAST, OnAtLeast)
ON_BN_CLICKED(IDC_AT_MOST, OnAtMost)
ON_BN_CLICKED(IDC_EXACTLY, OnExactly)
ON_BN_CLICKED(IDC_UNRATED, OnUnrated)
END_MESSAGE_MAP()

SmartRatingTagDlg::SmartRatingTagDlg(SmartRatingTag* tag, CWnd* parent) : OUIDialog(IDD, parent), m_tag(tag)
{
    if (m_tag) {
        const int mode = m_tag->GetComparison();
        // Anything but 1 to 3 becomes 0, the "at least" mode, which also keeps the value a valid
        // index into the radio table.
        m_mode = mode >= 1 && mode <= 3 ? mode : 0;
        m_stars = m_tag->GetRating();
    }
    m_lit = LoadStar(IDB_STAR_LIT);
    m_unlit = LoadStar(IDB_STAR_UNLIT);
    m_unrated = LoadStar(IDB_UNRATED);
}

SmartRatingTagDlg::~SmartRatingTagDlg()
{
    // The session is held by a raw pointer with one counted reference, which is given back here.
    if (m_command)
        m_command->Release();
}

INT_PTR SmartRatingTagDlg::DoModal()
{
    // With any star picture missing the dialog does not open and the caller sees a cancel.
    if (!m_lit || !m_unlit || !m_unrated)
        return IDCANCEL;
    const INT_PTR result = OUIDialog::DoModal();
    if (result != IDOK) {
        m_inUse = FALSE;
        return result;
    }
    // A session left from an earlier OK is released before its pointer is overwritten.
    if (m_command)
        m_command->Release();
    m_command = new CmdSession(IDS_RATING_TAG_PROPERTIES);
    m_command->AddRef();
    const BYTE comparison = static_cast<BYTE>(m_mode >= 0 && m_mode <= 3 ? m_mode : 0);
    m_command->Add(new CmdItemRatingTag(IDS_RATING_TAG_PROPERTIES, TRUE, m_tag.GetPtr(), comparison, m_stars), TRUE);
    return result;
}

BOOL SmartRatingTagDlg::OnInitDialog()
{
    OUIDialog::OnInitDialog();
    // Must follow the base call, because the layout measures the group box, which has to exist by
    // then.
    LayoutStars();
    const int radios[] = {IDC_AT_LEAST, IDC_AT_MOST, IDC_EXACTLY, IDC_UNRATED};
    // The table is in mode order, so the mode picks its button directly. CheckRadioButton clears
    // the whole id range, so the four ids must be consecutive.
    CheckRadioButton(IDC_AT_LEAST, IDC_UNRATED, radios[m_mode]);
    WriteRadioTexts();
    return TRUE;
}

void SmartRatingTagDlg::WriteRadioTexts()
{
    // The unrated button is left out because its text does not depend on the number of stars.
    const std::pair<int, UINT> radios[] = {
        {IDC_AT_LEAST, IDS_AT_LEAST}, {IDC_AT_MOST, IDS_AT_MOST}, {IDC_EXACTLY, IDS_EXACTLY}};
    for (const auto& [id, textId] : radios) {
        CString format, text;
        format.LoadString(textId);
        text.Format(format, static_cast<long>(m_stars));
        SetDlgItemText(id, text);
    }
}

void SmartRatingTagDlg::LayoutStars()
{
    // Emptied first, so that a return without a group box leaves no old squares; hit testing then
    // finds nothing and painting stops early.
    m_starRects.clear();
    CWnd* group = GetDlgItem(IDC_RATING_GROUP);
    if (!group)
        return;
    CRect area;
    group->GetWindowRect(&area);
    ScreenToClient(&area);
    // The insets keep the stars clear of the group box's frame and, at the top, its caption.
    area.left += 10;
    area.top += 15;
    area.right -= 10;
    area.bottom -= 10;
    m_starArea = area;
    // The buffer is replaced only when it is too small in one direction. Shrinking the dialog
    // keeps the larger buffer, of which just the top left part is used.
    if (m_backBuffer && (m_backBuffer->GetWidth() < area.Width() || m_backBuffer->GetHeight() < area.Height()))
        m_backBuffer = nullptr;
    if (!m_backBuffer && area.Width() > 0 && area.Height() > 0) {
        Kernel::CPtr<LtUserMemBitmap> buffer(new LtUserMemBitmap);
        if (buffer->Create(CSize(area.Width(), area.Height()), 24, Kernel::kColourOrderBGR, 1))
            m_backBuffer = buffer;
    }
    m_starRects = StarRectsIn(area);
    // The child window is created on the first layout and merely moved on later ones.
    if (!m_starWindow) {
        m_starWindow = std::make_unique<SmartRatingStarArea>(*this);
        m_starWindow->CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, area, this, 0);
    } else if (::IsWindow(m_starWindow->m_hWnd)) {
        m_starWindow->MoveWindow(&area);
    }
    if (::IsWindow(m_starWindow->m_hWnd))
        m_starWindow->Invalidate(FALSE);
}

// Stars are square, limited by width or height, and spread so the last ends at the right edge. If
// StarCount were 5, an area 320 by 50 would give side 50 and gap 17.5, with left offsets 0, 68,
// 135, 203 and 270. Rounding i * gap, not the gap itself, keeps the error from adding up.
std::vector<CRect> SmartRatingTagDlg::StarRectsIn(const CRect& area)
{
    std::vector<CRect> stars;
    const int width = area.Width();
    const int side = std::min(width / StarCount, area.Height());
    const double gap = (width - StarCount * side) / static_cast<double>(StarCount - 1);
    for (int i = 0; i < StarCount; ++i) {
        const int left = area.left + i * side + static_cast<int>(std::lround(i * gap));
        stars.emplace_back(left, area.top, left + side, area.top + side);
    }
    return stars;
}

HWND SmartRatingTagDlg::GetStarAreaWindow() const
{
    return m_starWindow ? m_starWindow->GetSafeHwnd() : nullptr;
}

int SmartRatingTagDlg::StarAt(CPoint point) const
{
    // PtInRect leaves out the right and bottom edges, so touching squares never both claim a
    // point.
    for (std::size_t i = 0; i < m_starRects.size(); ++i)
        if (m_starRects[i].PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

void SmartRatingTagDlg::DrawStars(const CRect& clip)
{
    // The back buffer's pixels are the star area's, from its top left corner.
    CRect local = clip;
    local.OffsetRect(-m_starArea.left, -m_starArea.top);
    // The background must be laid down first, as the stars are blended over it.
    FillRect24(m_backBuffer.GetPtr(), &local, ::GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < StarCount; ++i) {
        LtUserMemBitmap* picture = m_mode == UnratedMode ? m_unrated.GetPtr() : i < m_stars ? m_lit.GetPtr()
                                                                                             : m_unlit.GetPtr();
        CRect square = m_starRects[static_cast<std::size_t>(i)];
        square.OffsetRect(-m_starArea.left, -m_starArea.top);
        CRect target;
        // Skips stars outside the part being repainted; the width test also protects the division
        // below.
        if (!picture || square.Width() <= 0 || !target.IntersectRect(&square, &local))
            continue;
        // The transform runs from buffer pixels back to picture pixels. If StarSide were 200, a
        // square 50 wide at left 68 would give scale 4, taking pixel 68 to 0 and pixel 118 to 200.
        const double scale = static_cast<double>(StarSide) / square.Width();
        const O2DLtGeneral toStar(scale, 0, -scale * square.left, 0, scale, -scale * square.top);
        TransformBlend32To24(m_backBuffer.GetPtr(), target, picture, toStar,
                             ShrinkFilterOptions(CRect(0, 0, StarSide, StarSide), square));
    }
}

void SmartRatingTagDlg::PaintStars(HDC dc, const CRect& clip)
{
    // DrawStars uses the buffer and indexes the squares without checks of its own, so it relies on
    // this test.
    if (!m_backBuffer || !m_lit || m_starRects.size() != StarCount)
        return;
    CRect part;
    if (!part.IntersectRect(&clip, &m_starArea))
        return;
    DrawStars(part);
    CRect source = part;
    source.OffsetRect(-m_starArea.left, -m_starArea.top);
    m_backBuffer->Paint(dc, &source, &part, SRCCOPY);
}

void SmartRatingTagDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    // Comes after the base handler so that the group box is measured once that handler is done.
    LayoutStars();
}

void SmartRatingTagDlg::OnStarAreaMouseMove(CPoint point)
{
    m_hotStar = StarAt(point);
}

BOOL SmartRatingTagDlg::ShowsHandCursor() const
{
    return m_hotStar >= 0 && m_mode != UnratedMode ? TRUE : FALSE;
}

void SmartRatingTagDlg::OnStarAreaClick(CPoint point)
{
    const int star = StarAt(point);
    if (star < 0)
        return;
    // Star indexes start at 0 and ratings at 1, so the third star, index 2, sets a rating of 3. A
    // click in a gap has already returned.
    m_stars = star + 1;
    WriteRadioTexts();
    RepaintStars();
}

void SmartRatingTagDlg::SetMode(int mode)
{
    m_mode = mode;
    // The mode decides which picture is drawn, while the radio texts depend on the star count
    // alone and need no rewrite.
    RepaintStars();
}

void SmartRatingTagDlg::RepaintStars()
{
    if (m_starWindow && ::IsWindow(m_starWindow->m_hWnd))
        m_starWindow->Invalidate(FALSE);
}
