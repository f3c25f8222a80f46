/*
 * Lays chapters out as a grid of painted posters with child edits beneath, in three vectors kept
 * parallel by chapter index: chapters, posters and, once the window exists, edits. SetChapters
 * fills them afresh; SetPosterTimes then queues one render per index, and finished posters come
 * back through a posted message to TakePosters, which repaints their cells. GetPosterRect is the
 * one source of geometry for layout, painting and hit tests. Create comes before SetChapters,
 * since edits are made only when there is a window to hold them.
 */
#include "outside/burn/BurnChapterList.h"

#include "outside/av/VideoPreview.h"
#include "outside/burn/BurnChapterPointServer.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"

BEGIN_MESSAGE_MAP(BurnChapterList, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(BurnChapterPointServer::WM_BURN_POSTER_READY, OnPosterReady)
END_MESSAGE_MAP()

namespace {
// A cell is 128 + 10 = 138 pixels wide and 96 + 22 + 2 * 10 = 138 high; the second gap leaves room
// between poster, title and the next row.
constexpr int kCellWidth = BurnChapterList::kPosterWidth + BurnChapterList::kGap;
constexpr int kCellHeight = BurnChapterList::kPosterHeight + BurnChapterList::kEditHeight + 2 * BurnChapterList::kGap;
} // namespace

BurnChapterList::~BurnChapterList()
{
    // The server holds this window's handle, so it is told to post nothing more here. It must
    // still exist at this point, or have been taken away with SetServer(nullptr).
    if (m_server != nullptr)
        m_server->SetNotifyWindow(nullptr);
}

BOOL BurnChapterList::Create(CWnd* parent, const CRect& rect, UINT id)
{
    // Without CS_DBLCLKS Windows sends the class no WM_LBUTTONDBLCLK, and the preview would never
    // be asked for.
    LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CWnd::Create(windowClass, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parent, id))
        return FALSE;
    // A server set before the window existed learns the handle here; one set later gets it in
    // SetPosterTimes.
    if (m_server != nullptr)
        m_server->SetNotifyWindow(m_hWnd);
    return TRUE;
}

void BurnChapterList::SetChapters(const ChapterPointList& chapters)
{
    m_chapters = chapters;
    m_posters.assign(m_chapters.size(), OrvelAV::Frame());
    for (auto& edit : m_edits)
        if (edit->GetSafeHwnd() != nullptr)
            edit->DestroyWindow();
    m_edits.clear();
    if (GetSafeHwnd() != nullptr) {
        for (size_t i = 0; i < m_chapters.size(); ++i) {
            auto edit = std::make_unique<CEdit>();
            edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, CRect(0, 0, kPosterWidth, kEditHeight),
                         this, kFirstEditId + static_cast<UINT>(i));
            // The text is set before the edit joins m_edits, so an EN_CHANGE raised here carries
            // an id beyond the range OnCommand accepts and is not taken for typing.
            edit->SetWindowText(m_chapters[i]->GetText());
            m_edits.push_back(std::move(edit));
        }
    }
    // The selection stays where it is while it still fits: with 5 selected and three new chapters
    // it becomes 0, with none it becomes -1.
    if (m_selected >= static_cast<int>(m_chapters.size()))
        m_selected = m_chapters.empty() ? -1 : 0;
    if (m_selected < 0 && !m_chapters.empty())
        m_selected = 0;
    Layout();
}

void BurnChapterList::SetPosterTimes(const std::vector<OrvelAV::CTPos>& times)
{
    if (m_server == nullptr)
        return;
    if (GetSafeHwnd() != nullptr)
        m_server->SetNotifyWindow(m_hWnd);
    std::vector<BurnPosterRequest> requests;
    for (size_t i = 0; i < times.size(); ++i)
        requests.push_back(BurnPosterRequest{static_cast<int>(i), times[i]});
    m_server->Request(std::move(requests));
}

void BurnChapterList::TakePosters()
{
    if (m_server == nullptr)
        return;
    for (BurnPoster& poster : m_server->TakePosters()) {
        // A poster requested for a longer list can arrive after SetChapters has shortened it; its
        // index then has no place here.
        if (poster.chapter < 0 || poster.chapter >= static_cast<int>(m_posters.size()))
            continue;
        m_posters[static_cast<size_t>(poster.chapter)] = std::move(poster.frame);
        if (GetSafeHwnd() != nullptr) {
            const CRect place = GetPosterRect(poster.chapter);
            InvalidateRect(&place, FALSE);
        }
    }
}

LRESULT BurnChapterList::OnPosterReady(WPARAM, LPARAM)
{
    // One call takes all finished posters, so later messages of the same batch may find nothing
    // left, which does no harm.
    TakePosters();
    return 0;
}

int BurnChapterList::GetPosterCount() const
{
    int count = 0;
    for (const auto& poster : m_posters)
        if (!poster.pixels.empty())
            ++count;
    return count;
}

void BurnChapterList::Select(int chapter)
{
    if (chapter < 0 || chapter >= GetChapterCount() || chapter == m_selected)
        return;
    m_selected = chapter;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

CEdit* BurnChapterList::GetTitleEdit(int chapter) const
{
    return chapter >= 0 && chapter < static_cast<int>(m_edits.size()) ? m_edits[static_cast<size_t>(chapter)].get()
                                                                      : nullptr;
}

CRect BurnChapterList::GetPosterRect(int chapter) const
{
    CRect client(0, 0, kCellWidth, kCellHeight);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    // In a client 500 wide, (500 - 10) / 138 gives 3 columns, so chapter 4 falls in column 1 of
    // row 1, at left 148 and top 148. A window narrower than a cell still gets one column, which
    // also keeps the divisions below from dividing by zero.
    const int columns = std::max(1, (client.Width() - kGap) / kCellWidth);
    const int left = kGap + (chapter % columns) * kCellWidth;
    const int top = kGap + (chapter / columns) * kCellHeight;
    return CRect(left, top, left + kPosterWidth, top + kPosterHeight);
}

void BurnChapterList::Layout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    for (size_t i = 0; i < m_edits.size(); ++i) {
        const CRect poster = GetPosterRect(static_cast<int>(i));
        // The edit starts 4 pixels below the poster because the selection mark in OnPaint reaches
        // 3 pixels beyond it.
        if (m_edits[i]->GetSafeHwnd() != nullptr)
            m_edits[i]->MoveWindow(poster.left, poster.bottom + 4, kPosterWidth, kEditHeight);
    }
    Invalidate(TRUE);
}

void BurnChapterList::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Layout();
}

BOOL BurnChapterList::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // The id gives the chapter: 0x7F42 is chapter 2. Bounding it by m_edits keeps the index valid
    // for both vectors.
    if (HIWORD(wParam) == EN_CHANGE && id >= kFirstEditId && id < kFirstEditId + m_edits.size()) {
        const size_t chapter = id - kFirstEditId;
        CString title;
        m_edits[chapter]->GetWindowText(title);
        m_chapters[chapter]->SetText(title);
        return TRUE;
    }
    // Moving the focus into a title, by Tab as well as by mouse, selects its chapter.
    if (HIWORD(wParam) == EN_SETFOCUS && id >= kFirstEditId && id < kFirstEditId + m_edits.size()) {
        Select(static_cast<int>(id - kFirstEditId));
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void BurnChapterList::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    for (int i = 0; i < GetChapterCount(); ++i) {
        const CRect poster = GetPosterRect(i);
        if (i == m_selected) {
            CRect mark = poster;
            mark.InflateRect(3, 3);
            dc.FillSolidRect(&mark, ::GetSysColor(COLOR_HIGHLIGHT));
        }
        OrvelAV::PaintVideoFrame(dc.m_hDC, m_posters[static_cast<size_t>(i)], poster, true);
    }
}

int BurnChapterList::HitPoster(CPoint point) const
{
    for (int i = 0; i < GetChapterCount(); ++i)
        if (GetPosterRect(i).PtInRect(point))
            return i;
    return -1;
}

void BurnChapterList::OnLButtonDown(UINT, CPoint point)
{
    const int chapter = HitPoster(point);
    if (chapter >= 0) {
        Select(chapter);
        SetFocus();
    }
}

void BurnChapterList::OnLButtonDblClk(UINT, CPoint point)
{
    const int chapter = HitPoster(point);
    if (chapter < 0)
        return;
    Select(chapter);
    if (CWnd* owner = GetParent())
        owner->SendMessage(WM_COMMAND, kPreviewCommand, static_cast<LPARAM>(chapter));
}
