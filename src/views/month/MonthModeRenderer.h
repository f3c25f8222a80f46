#pragma once
// MonthModeRenderer: paints the calendar views into the view's back buffer: the background, the
// date banner with its arrows, labels and photo-count bars, and every visible month with its
// heading, weekday heads and day cells (numbers, icons or loops, event names, pictures), then
// copies the repainted area to the window in one transfer.
#include <unordered_set>

#include "outside/2d/O2DLt.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/Shadow.h"
#include "src/views/AlbumModeRenderer.h"

class AlbumItem;
class Collection;
class MonthMode;
class MonthModeContentHelper;
class MonthModeItem;
class MonthModeItemDay;

class MonthModeRenderer : public AlbumModeRenderer {
public:
    static constexpr int PictureShadowSize = 5;

    MonthModeRenderer(CWnd* view, MonthMode* mode);
    ~MonthModeRenderer() override = default;

    void Draw(CDC* dc) override;
    virtual void DrawMonths(const CRect& clip);
    virtual void DrawMonth(MonthModeItem* month, const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap);
    virtual void DrawBackground(const CRect& clip);
    virtual void DrawMonthHeading(MonthModeItem* month, CPoint origin, const CRect& clip, LtUserMemBitmap* bitmap);
    virtual void DrawWeekdayNames(MonthModeItem* month, CPoint origin, const CRect& clip, LtUserMemBitmap* bitmap);
    virtual void DrawDays(MonthModeItem* month, CPoint origin, const CRect& clip, LtUserMemBitmap* bitmap);
    virtual void DrawMonthViewDays(MonthModeItem* month, CPoint origin, const CRect& clip, LtUserMemBitmap* bitmap);
    virtual void DrawDayPictures(MonthModeItem* month, CPoint origin, const CRect& clip, LtUserMemBitmap* bitmap);
    virtual void DrawYearViewDays(MonthModeItem* month, CPoint origin, const CRect& clip, LtUserMemBitmap* bitmap);
    virtual void DrawMonthBackground(MonthModeItem* month, const CRect& rect, const CRect& clip,
                                     LtUserMemBitmap* bitmap);
    virtual void DrawMonthBorder(MonthModeItem* month, const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap);
    virtual void DrawDateBanner(const CRect& clip);

    // A day whose picture would not place or draw is left out until the next picture hint or
    // relayout: trying again from the paint would invalidate and repaint it without end.
    BOOL IsDrawFailed(const MonthModeItemDay* day) const { return m_failedDays.count(day) != 0 ? TRUE : FALSE; }
    void ForgetFailedDraws() { m_failedDays.clear(); }
    MonthMode* GetMonthMode() const { return m_monthMode; }

private:
    LtUserMemBitmapPtr GetBackBuffer() const;
    MonthModeContentHelper* GetHelper() const;
    // Area filtering costs too much while the pointer drags or the view scrolls or sizes.
    BOOL WantsQuality() const;
    void DrawDayPicture(MonthModeItemDay* day, const CRect& cell, const CRect& clip, BOOL quality,
                        LtUserMemBitmap* bitmap);
    BOOL DrawProjectDay(MonthModeItemDay* day, AlbumItem* item, const CRect& cell, const CRect& clip, BOOL quality,
                        LtUserMemBitmap* bitmap);
    void DrawProjectMosaic(Collection* collection, MonthModeItemDay* day, const CRect& cell, const CRect& clip,
                           BOOL quality, LtUserMemBitmap* bitmap);
    void DrawPictureFrame(const CRect& box, BOOL alpha, const CRect& clip, LtUserMemBitmap* bitmap);
    BOOL DrawFramedPicture(LtUserMemBitmap* picture, const CRect& box, const CRect& clip, LtUserMemBitmap* bitmap);
    BOOL FitDayPicture(MonthModeItemDay* day, CPoint offset, CPoint origin, CSize size, const O2DLtGeneral& display,
                       const LtUserMemBitmap* picture, O2DLtGeneral& out);
    void DrawEventNames(MonthModeItemDay* day, const CRect& cell, const CRect& clip, LtUserMemBitmap* bitmap);
    void DrawIcon(const LtUserMemBitmapPtr& icon, const CRect& place, const CRect& clip, LtUserMemBitmap* bitmap);
    void MarkDrawFailed(const MonthModeItemDay* day) { m_failedDays.insert(day); }

    MonthMode* m_monthMode;
    Shadow m_monthShadow;
    Shadow m_pictureShadow{PictureShadowSize};
    std::unordered_set<const MonthModeItemDay*> m_failedDays;
};
