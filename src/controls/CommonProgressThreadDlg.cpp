/*
 * Shows the state of a worker thread as a bar, a line of text and a small picture. Refresh takes a
 * snapshot from the owner thread, stores it in the shown fields and invalidates the areas
 * concerned; painting then works from those fields alone and doesn't ask the thread again. All
 * drawing goes into the back buffer of the base window, after the base has painted its part. The
 * three rectangle methods derive the layout from the content rectangle, so painting and
 * invalidation agree on it.
 */
#include "src/controls/CommonProgressThreadDlg.h"

#include "outside/2d/O2DLt.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/controls/ProgressThread.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/LtUserMemBitmapKernelWrapper.h"
#include "src/imaging/TransformBlit.h"

#include <algorithm>

namespace {


// The thumbnail as a bitmap of the program's own kind, over the same pixels.
Kernel::CPtr<LtUserMemBitmap> AsUserMemBitmap(Kernel::CBaseBitmap* bitmap)
{
    if (bitmap == nullptr || !bitmap->HasConsistentPixels())
        return nullptr;
    // A wrapper already holds a bitmap of the wanted kind, which is handed out directly. Any other
    // bitmap gets a new object around its pixels; a missing or unusable one yields null, and the
    // caller then draws no picture.
    if (auto* wrapper = dynamic_cast<LtUserMemBitmapKernelWrapper*>(bitmap))
        return wrapper->GetBitmap();
    Kernel::CPtr<LtUserMemBitmap> wrapped(new LtUserMemBitmap);
    if (!wrapped->CreateFromBaseBitmap(bitmap, TRUE))
        return nullptr;
    return wrapped;
}

} // namespace

CommonProgressThreadDlg::CommonProgressThreadDlg(ProgressThread* owner, BOOL thumbnail)
    : ProgressThreadDlg(owner, thumbnail)
{
    // Stands in the window until the first successful refresh replaces it.
    shownText.LoadString(IDS_INITIALISING);
}

void CommonProgressThreadDlg::GetContentSize(CSize& size)
{
    // The height is one thumbnail plus a margin above and below: 40 + 2 * 5 = 50. With the content
    // at 0, 0 the thumbnail is then (255, 5, 295, 45), the bar beside it (5, 5, 250, 20) and the
    // text (5, 30, 250, 45).
    size = CSize(300, 2 * innerMargin + ThumbnailSide);
}

CRect CommonProgressThreadDlg::GetThumbnailRect() const
{
    const CRect content = GetContentRect();
    const int right = content.right - innerMargin;
    return CRect(right - ThumbnailSide, content.top + innerMargin, right, content.bottom - innerMargin);
}

CRect CommonProgressThreadDlg::GetProgressRect() const
{
    const CRect content = GetContentRect();
    const int top = content.top + innerMargin;
    const int right = showThumbnail ? GetThumbnailRect().left - innerMargin : content.right;
    return CRect(content.left + innerMargin, top, right, top + barHeight);
}

CRect CommonProgressThreadDlg::GetTextRect() const
{
    const CRect content = GetContentRect();
    const int bottom = content.bottom - innerMargin;
    return CRect(content.left + innerMargin, bottom - barHeight, GetThumbnailRect().left - innerMargin, bottom);
}

void CommonProgressThreadDlg::CreateControls()
{
    CreateTextFont();
}

void CommonProgressThreadDlg::CreateTextFont()
{
    LOGFONT font{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONT), &font);
    // A negative height asks for characters of 9 pixels, not for a line cell of that height; the
    // other attributes stay those of the stock font.
    font.lfHeight = -9;
    textFont.CreateFontIndirect(&font);
}

void CommonProgressThreadDlg::Refresh()
{
    int lower = 0;
    int upper = 0;
    int position = 0;
    Kernel::CPtr<Kernel::CBaseBitmap> thumbnail;
    CString text;
    // Without a state to read, the window keeps what it showed before.
    if (!GetOwnerThread()->GetState(&lower, &upper, &position, &thumbnail, &text))
        return;
    // This comparison has to come before the shown values are overwritten. It spares the bar a
    // repaint when just the text or the picture is new.
    const bool progressChanged = lower != shownLower || upper != shownUpper || position != shownPosition;
    shownThumbnail = thumbnail;
    shownLower = lower;
    shownUpper = upper;
    shownPosition = position;
    shownText = text;
    if (progressChanged) {
        const CRect bar = GetProgressRect();
        InvalidateRect(&bar, FALSE);
    }
    const CRect thumbnailBox = GetThumbnailRect();
    const CRect textBox = GetTextRect();
    InvalidateRect(&thumbnailBox, FALSE);
    InvalidateRect(&textBox, TRUE);
    // Paints at once instead of waiting until the message queue is empty.
    UpdateWindow();
}

void CommonProgressThreadDlg::PaintBody(const CRect& clip)
{
    // The base goes first, because the bar, picture and text are drawn over its result.
    ProgressThreadDlg::PaintBody(clip);
    PaintProgressBar(clip);
    PaintThumbnail(clip);
    PaintText(clip);
}

void CommonProgressThreadDlg::PaintProgressBar(const CRect&)
{
    // A sunken well filled from the left in the highlight colour as far as the position goes.
    LtUserMemBitmap* bitmap = GetBackBuffer();
    const CRect bar = GetProgressRect();
    if (bar.IsRectEmpty())
        return;
    FillRectFrame24(bar, CSize(1, 1), ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT), bar, bitmap);
    CRect well = bar;
    well.DeflateRect(1, 1);
    FillRect24(bitmap, &well, ::GetSysColor(COLOR_WINDOW));
    // The 64-bit type keeps both the difference of two extreme int values and the product below
    // from overflowing. An empty or reversed range leaves the well unfilled and avoids a division
    // by zero.
    const long long span = static_cast<long long>(shownUpper) - shownLower;
    if (span <= 0 || well.IsRectEmpty())
        return;
    // A position outside the range counts as its nearer end. With a range of 0 to 200, position 50
    // and a well 243 pixels wide, 50 * 243 / 200 fills 60 pixels.
    const long long done = std::clamp(static_cast<long long>(shownPosition) - shownLower, 0LL, span);
    CRect filled = well;
    filled.right = well.left + static_cast<int>(done * well.Width() / span);
    if (!filled.IsRectEmpty())
        FillRect24(bitmap, &filled, ::GetSysColor(COLOR_HIGHLIGHT));
}

void CommonProgressThreadDlg::PaintThumbnail(const CRect& clip)
{
    if (!showThumbnail)
        return;
    LtUserMemBitmap* bitmap = GetBackBuffer();
    const CRect box = GetThumbnailRect();
    FillRectFrame24(box, CSize(1, 1), ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHT), clip, bitmap);
    Kernel::CPtr<LtUserMemBitmap> picture = AsUserMemBitmap(shownThumbnail.GetPtr());
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return;
    CRect inside = box;
    inside.DeflateRect(1, 1);
    const CRect source(0, 0, picture->GetWidth(), picture->GetHeight());
    const CRect fitted = FitRectInRect(source, inside, FALSE);
    CRect target;
    // An empty fitted rectangle would mean dividing by zero in the scale below. The target is just
    // the part inside the clip, while the mapping still uses the whole fitted rectangle, so a
    // partial repaint matches the rest.
    if (fitted.IsRectEmpty() || !target.IntersectRect(&fitted, &clip))
        return;
    // Maps the fitted rectangle's pixels back onto the picture's.
    const double sx = static_cast<double>(source.Width()) / fitted.Width();
    const double sy = static_cast<double>(source.Height()) / fitted.Height();
    // If a picture 76 wide is fitted into 38 pixels starting at x 256, sx is 2 and the offset
    // -512: x 256 maps to 0 and x 266 to 20.
    const O2DLtGeneral toPicture(sx, 0, -sx * fitted.left, 0, sy, -sy * fitted.top);
    // The 32-bit picture is blended over the background and the 24-bit one copied; for other
    // depths just the frame appears.
    if (picture->GetBitsPerPixel() == 32)
        TransformBlend32To24(bitmap, target, picture.GetPtr(), toPicture,
                             ShrinkFilterOptions(source, fitted, CSize(12, 12)));
    else if (picture->GetBitsPerPixel() == 24)
        TransformCopy24(bitmap, target, picture.GetPtr(), toPicture, ShrinkFilterOptions(source, fitted));
}

void CommonProgressThreadDlg::PaintText(const CRect& clip)
{
    const CRect box = GetTextRect();
    CRect visible;
    if (box.IsRectEmpty() || !visible.IntersectRect(&box, &clip))
        return;
    LtUserMemBitmap* bitmap = GetBackBuffer();
    HDC dc = bitmap->CreateDC(&box);
    if (dc == nullptr)
        return;
    // The previous font is selected back before the DC is released, so textFont doesn't stay in
    // use by it.
    HGDIOBJ previous = ::SelectObject(dc, static_cast<HFONT>(textFont));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    // The DC was made for the box, so drawing coordinates count from the box's corner and not from
    // the window's.
    RECT local{0, 0, box.Width(), box.Height()};
    ::DrawText(dc, shownText, shownText.GetLength(), &local, DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(dc, previous);
    bitmap->ReleaseDC(dc, TRUE);
}
