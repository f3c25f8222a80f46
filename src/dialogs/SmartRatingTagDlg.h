#pragma once
// SmartRatingTagDlg: "Filter by Rating", five clickable stars and the comparison with them; on OK
// it builds the command that gives the album's smart rating tag those settings.
#include <memory>
#include <vector>

#include "outside/kernel/RefCount.h"
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/imaging/LtUserMemBitmap.h"

class CmdSession;
class SmartRatingTag;
class SmartRatingStarArea;

class SmartRatingTagDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_SMART_RATING_TAG;
    static constexpr int StarCount = 5;
    static constexpr int StarSide = 60;

    explicit SmartRatingTagDlg(SmartRatingTag* tag, CWnd* parent = nullptr);
    ~SmartRatingTagDlg() override;

    // IDCANCEL at once, showing nothing, when a star picture is missing.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    // The command built by OK (no reference for the caller), else null.
    CmdSession* GetCommand() const { return m_command; }
    BOOL IsInUse() const { return m_inUse; }
    int GetMode() const { return m_mode; }
    int GetStars() const { return m_stars; }
    const CRect& GetStarArea() const { return m_starArea; }
    const std::vector<CRect>& GetStarRects() const { return m_starRects; }
    LtUserMemBitmap* GetBackBuffer() const { return m_backBuffer.GetPtr(); }
    HWND GetStarAreaWindow() const;

    // Lays the stars out in the rating group box; on opening and on every resize.
    void LayoutStars();
    // The five star squares in a star area: as large as the area's height and a fifth of its
    // width allow, spread over its width.
    static std::vector<CRect> StarRectsIn(const CRect& area);
    // The star the point (client coordinates) is over, or -1.
    int StarAt(CPoint point) const;

    // The star area's painting and pointer input, in the dialog's client coordinates.
    void PaintStars(HDC dc, const CRect& clip);
    void OnStarAreaMouseMove(CPoint point);
    void OnStarAreaClick(CPoint point);
    BOOL ShowsHandCursor() const;

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnAtLeast() { SetMode(0); }
    void OnAtMost() { SetMode(1); }
    void OnExactly() { SetMode(2); }
    void OnUnrated() { SetMode(3); }
    DECLARE_MESSAGE_MAP()

private:
    void SetMode(int mode);
    void WriteRadioTexts();
    void DrawStars(const CRect& clip);
    void RepaintStars();

    Kernel::CPtr<SmartRatingTag> m_tag;
    CmdSession* m_command = nullptr;
    BOOL m_inUse = TRUE;
    int m_mode = 0;
    int m_stars = 0;
    int m_hotStar = -1;
    Kernel::CPtr<LtUserMemBitmap> m_lit, m_unlit, m_unrated, m_backBuffer;
    CRect m_starArea;
    std::vector<CRect> m_starRects;
    // The stars are drawn on a window of their own above the group box, which would hide them.
    std::unique_ptr<SmartRatingStarArea> m_starWindow;
};
