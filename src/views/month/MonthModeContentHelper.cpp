/*
 * Prepares the shared drawing material of the calendar views and keeps it in step with the system
 * colours. Bind sets up the base and then builds texts, pictures and colours, in that order,
 * because the last step of the colours repaints the loaded arrows. LoadColours can run again
 * later: it fills the palette, passes the text colours to the text caches and swaps the arrows'
 * fill from the last colour used to the new one. The year markers are made separately, on request,
 * from the palette and a cell size.
 */
#include "src/views/month/MonthModeContentHelper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "outside/gdi/RenderContext.h"
#include "platform/core/OleDateTime.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/imaging/BitmapFill.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeItem.h"

namespace {

using Helper = MonthModeContentHelper;

// The pictures in the order they are loaded.
struct MonthPictureResource {
    Helper::MonthPicture picture;
    UINT resourceId;
};

constexpr MonthPictureResource kMonthPictures[] = {
    {Helper::LeftArrowFilled, IDB_MONTH_ARROW_LEFT_FILLED},  {Helper::LeftArrowOutlined, IDB_MONTH_ARROW_LEFT},
    {Helper::LeftArrowPlain, IDB_MONTH_ARROW_LEFT_PLAIN},    {Helper::RightArrowPlain, IDB_MONTH_ARROW_RIGHT_PLAIN},
    {Helper::RightArrowFilled, IDB_MONTH_ARROW_RIGHT_FILLED}, {Helper::RightArrowOutlined, IDB_MONTH_ARROW_RIGHT},
    {Helper::DiaryIcon, IDB_MONTH_DIARY},                    {Helper::EventIcon, IDB_MONTH_EVENT},
};
// Each row names its own slot, so the rows need not follow the enum's order; only their number is
// checked here. A new picture needs both an enum entry and a row.
static_assert(std::size(kMonthPictures) == Helper::MonthPictureCount);

constexpr COLORREF kSelectionColour = RGB(49, 106, 197);
constexpr COLORREF kBarColour = RGB(49, 197, 106);

// Whatever the top byte held is dropped first. RGB(49, 106, 197) is 0x00C56A31, and with alpha
// 0x66 it becomes 0x66C56A31.
constexpr AlphaColorRef WithAlpha(COLORREF colour, BYTE alpha)
{
    return (colour & 0x00FFFFFF) | (static_cast<AlphaColorRef>(alpha) << 24);
}

// f times a plus (1 - f) times b, channel by channel with saturation, opaque.
AlphaColorRef Mix(float f, COLORREF a, COLORREF b)
{
    // The masks let an earlier result of Mix, which carries alpha 0xFF, be passed in again as a
    // colour. With f = 0.5, channels of 160 and 240 give 80 + 120 = 200.
    const AlphaColorRef sum = AddColoursSaturated(ScaleColour(a & 0x00FFFFFF, f), ScaleColour(b & 0x00FFFFFF, 1.0f - f));
    return WithAlpha(sum, 0xFF);
}

int Round(double value)
{
    return static_cast<int>(std::lround(value));
}

void ColourCache(TextCache& cache, AlphaColorRef colour)
{
    if (cache.GetColour() != colour)
        cache.SetColour(colour);
}

Kernel::CPtr<CachedText> MakeText(TextCache& cache, const CString& text)
{
    Kernel::CPtr<CachedText> made = new CachedText(&cache);
    made->Append(text);
    return made;
}

// The pointer is borrowed: the vector keeps the reference, so it must not be held across
// ReleaseTexts or BuildTexts.
CachedText* TextAt(const std::vector<Kernel::CPtr<CachedText>>& texts, int index)
{
    return index >= 0 && index < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(index)].GetPtr()
                                                                 : nullptr;
}

// Width and height are taken separately and may come from different texts: 20 by 9 and 14 by 11
// give 20 by 11. No texts give 0 by 0.
CSize Widest(const std::vector<Kernel::CPtr<CachedText>>& texts)
{
    CSize widest(0, 0);
    for (const Kernel::CPtr<CachedText>& text : texts) {
        widest.cx = std::max(widest.cx, text->GetExtent().cx);
        widest.cy = std::max(widest.cy, text->GetExtent().cy);
    }
    return widest;
}

// The render context's pixels as a bitmap of the program's: top-down rows of straight BGRA.
LtUserMemBitmapPtr CopyContextBitmap(OrvelGDI::CAlphaBitmapRC& context)
{
    BITMAP info{};
    // GetObject fills in bmBits only for a DIB section; without that pointer there are no pixels
    // to read directly.
    HBITMAP handle = context.GetBitmap();
    if (handle == nullptr || ::GetObject(handle, sizeof(info), &info) == 0 || info.bmBits == nullptr)
        return LtUserMemBitmapPtr();
    const int width = context.GetWidth(), height = context.GetHeight();
    LtUserMemBitmapPtr bitmap = new LtUserMemBitmap;
    if (width <= 0 || height <= 0 || !bitmap->Create(CSize(width, height), 32, Kernel::kColourOrderBGR, 1))
        return LtUserMemBitmapPtr();
    const BYTE* source = static_cast<const BYTE*>(info.bmBits);
    // Rows are copied one at a time because source and target may pad their rows differently; four
    // bytes are taken per pixel.
    for (int row = 0; row < height; ++row)
        std::memcpy(bitmap->GetScanLine(row), source + static_cast<std::size_t>(row) * info.bmWidthBytes,
                    static_cast<std::size_t>(width) * 4);
    return bitmap;
}

} // namespace

MonthModeContentHelper::MonthModeContentHelper()
{
    for (TextCache& cache : m_textCaches)
        cache.SetFont(u"Arial", 12, 750.0f);
    m_textCaches[WeekdayCache].SetPointSizeLimits(1, 30);
}

MonthModeContentHelper::~MonthModeContentHelper()
{
    // The texts were made on the member caches, so they are released while those still exist.
    ReleaseTexts();
    ReleasePictures();
    ReleaseYearMarkers();
}

COLORREF MonthModeContentHelper::GetSystemColour(int index) const
{
    return GetSysColor(index);
}

// The pictures must be loaded before the colours: loading resets the arrows to their paint colour,
// and LoadColours then gives them the banner fill.
void MonthModeContentHelper::Bind(MonthMode* mode)
{
    Init(mode);
    m_monthMode = mode;
    BuildTexts();
    LoadPictures();
    LoadColours();
}

void MonthModeContentHelper::Refresh()
{
    AlbumModeContentHelper::Refresh();
    // The stacked day pictures were framed in the old colours.
    if (m_monthMode != nullptr)
        for (int i = 0; i < m_monthMode->GetMonthCount(); ++i)
            m_monthMode->GetMonth(i)->ClearComposites();
}

// The order of the assignments matters where one colour is mixed over another: headingFill comes
// before headingText, monthFill before numberText and eventText, dayBandFill before monthFrame and
// bannerLabelText.
void MonthModeContentHelper::LoadColours()
{
    AlbumModeContentHelper::LoadColours();
    const COLORREF face = GetSystemColour(COLOR_BTNFACE), shadow = GetSystemColour(COLOR_BTNSHADOW);
    const COLORREF text = GetSystemColour(COLOR_WINDOWTEXT), window = GetSystemColour(COLOR_WINDOW);
    MonthModePalette& p = m_palette;
    p.viewBackground = WithAlpha(face, 0xFF);
    p.headingFill = Mix(0.5f, shadow, face);
    p.headingText = Mix(0.6f, text, p.headingFill);
    p.monthFill = WithAlpha(window, 0xFF);
    p.numberText = Mix(0.6f, text, p.monthFill);
    p.dayBandFill = Mix(0.5f, shadow, face);
    p.grid = Mix(0.6f, shadow, face);
    p.monthFrame = Mix(0.6f, text, p.dayBandFill);
    p.bannerLabelText = Mix(0.6f, text, p.dayBandFill);
    p.eventText = Mix(0.6f, text, p.monthFill);
    p.missingWash = WithAlpha(window, 0xC0);
    p.selectionOpaque = WithAlpha(kSelectionColour, 0xFF);
    p.selection = WithAlpha(kSelectionColour, 0x66);
    p.busyDay = WithAlpha(RGB(252, 113, 0), 0x7F);
    p.bannerLabelFill = Mix(0.5f, shadow, face);
    p.bannerCurrentPeriod = WithAlpha(kSelectionColour, 0x66);
    p.bannerBarOutline = WithAlpha(kBarColour, 0xC0);
    p.bannerBarFill = WithAlpha(kBarColour, 0x66);
    // The marker colours carry no alpha; DrawMarker takes their opacity as a separate argument.
    p.eventMarker = RGB(255, 0, 0);
    p.diaryMarker = RGB(0, 0, 255);
    p.markerOpacity = 0xC0;
    ColourCache(m_textCaches[HeadingCache], p.headingText);
    ColourCache(m_textCaches[WeekdayCache], p.numberText);
    ColourCache(m_textCaches[NumberCache], p.numberText);
    ColourCache(m_textCaches[EventCache], p.eventText);
    ColourCache(m_textCaches[BannerCache], p.bannerLabelText);
    RecolourArrows();
}

// Works by replacing the colour last painted, so m_arrowFill must match what the bitmaps really
// contain. If either arrow is missing, nothing is painted and m_arrowFill stays as it was.
void MonthModeContentHelper::RecolourArrows()
{
    const COLORREF fill = m_palette.bannerLabelFill & 0x00FFFFFF;
    LtUserMemBitmap* left = m_monthPictures[LeftArrowFilled];
    LtUserMemBitmap* right = m_monthPictures[RightArrowFilled];
    if (fill == m_arrowFill || left == nullptr || right == nullptr)
        return;
    ReplaceColour32(left, nullptr, m_arrowFill, fill);
    ReplaceColour32(right, nullptr, m_arrowFill, fill);
    m_arrowFill = fill;
}

void MonthModeContentHelper::ReleaseTexts()
{
    m_weekdayNames.clear();
    m_weekdayInitials.clear();
    m_numbers.clear();
}

void MonthModeContentHelper::BuildTexts()
{
    ReleaseTexts();
    // 100-01-d is a Monday: the day of week counts 1 for Sunday to 7 for Saturday.
    const int monday = 10 - COleDateTime(100, 1, 1, 0, 0, 0).GetDayOfWeek();
    for (int i = 0; i < 7; ++i) {
        const CString name = COleDateTime(100, 1, monday + i, 0, 0, 0).Format(u"%a");
        m_weekdayNames.push_back(MakeText(m_textCaches[WeekdayCache], name));
        m_weekdayInitials.push_back(MakeText(m_textCaches[WeekdayCache], name.Left(1)));
    }
    // Starts at 0 so that a number is its own index in GetNumberText.
    for (int n = 0; n <= 31; ++n) {
        CString number;
        number.Format(u"%li", static_cast<long>(n));
        m_numbers.push_back(MakeText(m_textCaches[NumberCache], number));
    }
    MeasureWeekdayNames();
}

// The extents are stored, not measured on request, so this has to run again after the weekday
// cache's text size changes. GetWidestNumberExtent, by contrast, measures at each call.
void MonthModeContentHelper::MeasureWeekdayNames()
{
    m_widestName = Widest(m_weekdayNames);
    m_widestInitial = Widest(m_weekdayInitials);
}

CachedText* MonthModeContentHelper::GetWeekdayName(int index) const
{
    return TextAt(m_weekdayNames, index);
}

CachedText* MonthModeContentHelper::GetWeekdayInitial(int index) const
{
    return TextAt(m_weekdayInitials, index);
}

CachedText* MonthModeContentHelper::GetNumberText(int number) const
{
    return TextAt(m_numbers, number);
}

CSize MonthModeContentHelper::GetWidestNumberExtent() const
{
    return Widest(m_numbers);
}

// Leaves the arrows in their paint colour; they take the banner fill at the next LoadColours.
void MonthModeContentHelper::LoadPictures()
{
    ReleasePictures();
    for (const MonthPictureResource& entry : kMonthPictures)
        m_monthPictures[entry.picture] = LoadPicture(entry.resourceId);
    // Freshly loaded arrows carry their paint colour again.
    m_arrowFill = ArrowPaintColour;
}

void MonthModeContentHelper::ReleasePictures()
{
    for (LtUserMemBitmapPtr& picture : m_monthPictures)
        picture = LtUserMemBitmapPtr();
}

void MonthModeContentHelper::ReleaseYearMarkers()
{
    m_eventMarker = LtUserMemBitmapPtr();
    m_diaryMarker = LtUserMemBitmapPtr();
}

void MonthModeContentHelper::BuildYearMarkers(CSize size)
{
    // Both loops must exist for the early return, so after a failed drawing the next call tries
    // again even at the same size.
    if (m_eventMarker && m_diaryMarker && size == m_markerSize)
        return;
    ReleaseYearMarkers();
    m_markerSize = size;
    m_eventMarker = DrawMarker(m_palette.eventMarker, m_palette.markerOpacity, size, m_markerWidthFactor,
                               m_markerLineWidth);
    if (!m_eventMarker)
        return;
    // The second loop is a recoloured copy of the first, which keeps the two shapes identical
    // without drawing again.
    m_diaryMarker = m_eventMarker->Clone();
    if (m_diaryMarker)
        ReplaceColour32(m_diaryMarker, nullptr, m_palette.eventMarker, m_palette.diaryMarker);
}

LtUserMemBitmapPtr MonthModeContentHelper::DrawMarker(COLORREF colour, BYTE opacity, CSize size, float widthFactor,
                                                      float lineWidth)
{
    OrvelGDI::CAlphaBitmapRC context(1);
    if (size.cx <= 0 || size.cy <= 0 || !context.Create(Round(size.cx * widthFactor), size.cy, 32))
        return LtUserMemBitmapPtr();
    // Drawn at 750 units a pixel, so the curve's points fall between pixels where they should.
    const O2DLtGeneral scale(O2DLtScale(1.0 / 750));
    context.PushWorldTransform(scale);
    // For a 20 by 20 cell and a width factor of 1.1 the bitmap is 22 pixels wide, W is 16500, H is
    // 15000 and u is 4500 - 1500 = 3000. The points lie one pixel, 750 units, inside the edges,
    // which leaves room for half of a two-pixel stroke.
    const int W = Round(size.cx * widthFactor * 750.0), H = Round(size.cy * 750.0), m = 750;
    const int u = Round(0.3 * H) - 2 * m;
    const CPoint p0(m, m), p1(W - m, H - u - m), p2(W / 2, H - m), p3(m, H - u - m), p4(W - m, m);
    const CSize across(u, 0), down(0, u);
    // Thirteen points: a start and three for each of four curves. The line runs from the top left
    // across to the right side, round the bottom, up the left side and across to the top right, so
    // its ends cross at the top. The control points on either side of p1, p2 and p3 lie opposite
    // each other, which keeps the joins smooth.
    const POINT curve[] = {p0,          p0 + across, p1 - down, p1, p1 + down, p2 + across, p2,
                           p2 - across, p3 + down,   p3,        p3 - down, p4 - across, p4};
    OrvelGDI::CFillSolid fill(colour);
    OrvelGDI::CTransparencyFlat transparency(opacity);
    OrvelGDI::CGDIPen pen;
    // The width is given in pixels and multiplied by 750 to cancel the world transform.
    pen.Set(&fill, &transparency, lineWidth * 750.0);
    context.PushPen(pen);
    const BOOL drawn = context.DrawBeziers(curve, static_cast<int>(std::size(curve)));
    // Pen and transform are popped in reverse order, before the result is tested, so a failed
    // drawing leaves the context balanced too.
    context.PopPen();
    context.PopWorldTransform();
    if (!drawn)
        return LtUserMemBitmapPtr();
    // The alpha has to be set before the copy, which takes the pixels as they are. The copy is
    // needed because the context is local to this function.
    context.SetBitmapAlpha();
    return CopyContextBitmap(context);
}
