#pragma once
// ImportHistoryListCtrl: the owner-drawn report list of the album's import sessions. The host
// fills the columns and rows, each row's data being its import session; the list draws each row
// in a back buffer of its own and, in the last column, a strip of square thumbnails of the
// session's items. Its command target, made through a factory the program installs, repaints
// the shown rows when the thumbnail cache reports their items.
#include <memory>
#include <vector>

#include "src/dialogs/OwnerDrawnRowListCtrl.h"

class ImportSession;
class LtUserMemBitmap;

// The list's command target, as the list holds it.
class ImportHistoryListTarget {
public:
    virtual ~ImportHistoryListTarget() = default;
};

class ImportHistoryListCtrl : public OwnerDrawnRowListCtrl {
public:
    static constexpr int ExtraRowHeight = 10;
    static constexpr int CellGap = 2;
    static constexpr COLORREF FrameColour = RGB(195, 195, 195);

    using TargetFactory = std::unique_ptr<ImportHistoryListTarget> (*)(ImportHistoryListCtrl& list);
    static void SetTargetFactory(TargetFactory factory);

    ImportHistoryListCtrl();
    ~ImportHistoryListCtrl() override;

    // The square cells of the strip in a column rectangle for so many items: each as high as
    // the column, 2 pixels apart, and only those wholly inside it.
    static std::vector<CRect> StripCells(const CRect& column, int itemCount);

    // Composes a row as DrawItem does, into a 24-bit picture of the row's size; null when the
    // picture cannot be made.
    Kernel::CPtr<LtUserMemBitmap> ComposeRow(int row, const CRect& rowRect, UINT state) override;

    // What the command target asks: the rows shown now, a row's import session, a repaint.
    void GetVisibleRows(int& first, int& last) const;
    ImportSession* GetRowSession(int row) const;
    virtual void RedrawRow(int row);

    ImportHistoryListTarget* GetTarget() const { return m_target.get(); }

protected:
    // Draws the strip of the session into the column rectangle of the row's picture; FALSE when
    // a picture could not be placed or drawn.
    BOOL DrawThumbnailStrip(LtUserMemBitmap* target, ImportSession* session, const CRect& column);

    std::unique_ptr<ImportHistoryListTarget> m_target;
};
