#pragma once
// BurnChapterList: the disc designer's chapters as cells in reading order, each its poster frame
// with its title in an edit under it. Typing a title renames the chapter at once; a click on a
// poster selects its chapter and a double click asks the owner to preview it.
#include "outside/av/Compositor.h"
#include "outside/burn/BurnInfo.h"
#include "platform/uihost/controls/Controls.h"

#include <memory>
#include <vector>

class BurnChapterPointServer;

class BurnChapterList : public CWnd {
public:
    static constexpr int kPosterWidth = 128;
    static constexpr int kPosterHeight = 96;
    static constexpr int kEditHeight = 22;
    static constexpr int kGap = 10;
    // Sent to the owner (WM_COMMAND, the chapter in lParam) on a double click on a poster.
    static constexpr UINT kPreviewCommand = 0x7F30;
    // The title edits' ids, one after the other from the first chapter's.
    static constexpr UINT kFirstEditId = 0x7F40;

    BurnChapterList() = default;
    ~BurnChapterList() override;

    BOOL Create(CWnd* parent, const CRect& rect, UINT id);
    using CWnd::Create;
    // Shows these chapters (held with the project's references: a typed title changes them).
    void SetChapters(const ChapterPointList& chapters);
    // Where the posters come from; the list asks it for each chapter's poster.
    void SetServer(BurnChapterPointServer* server) { m_server = server; }
    void SetPosterTimes(const std::vector<OrvelAV::CTPos>& times);
    // Takes the posters the server has rendered; what its message does.
    void TakePosters();

    int GetChapterCount() const { return static_cast<int>(m_chapters.size()); }
    int GetSelected() const { return m_selected; }
    void Select(int chapter);
    CEdit* GetTitleEdit(int chapter) const;
    // The chapter's poster in the list's client area.
    CRect GetPosterRect(int chapter) const;
    // Posters shown so far.
    int GetPosterCount() const;

protected:
    void Layout();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnPosterReady(WPARAM wParam, LPARAM lParam);
    int HitPoster(CPoint point) const;
    DECLARE_MESSAGE_MAP()

private:
    ChapterPointList m_chapters;
    std::vector<std::unique_ptr<CEdit>> m_edits;
    std::vector<OrvelAV::Frame> m_posters;
    BurnChapterPointServer* m_server = nullptr;
    int m_selected = -1;
};
