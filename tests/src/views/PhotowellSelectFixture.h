#pragma once
// What the select tool's and the hit-test tracker's tests share: the Album view's real mode over
// an album made in the test, in a view large enough for rows of six cells, with input queued as
// the display would queue it.
#include "tests/src/views/ViewFixture.h"

#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/tools/PhotowellModeHitTestTracker.h"
#include "src/views/tools/PhotowellModeSelectTool.h"

#include <vector>

namespace ViewTests {

// The real photowell, without the watcher thread.
class QuietSelectPhotowell : public PhotowellMode {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

inline AlbumViewMode* MakeQuietSelectPhotowell()
{
    return new QuietSelectPhotowell;
}

class PhotowellSelectFixture : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        m_previous = SetModeConstructor(2, &MakeQuietSelectPhotowell);
        m_view->desktop = CSize(1000, 700);
        m_frame.MoveWindow(0, 0, 1000, 700);
        m_view->MoveWindow(0, 0, 900, 500);
        Pump();
    }
    void TearDown() override
    {
        for (int key : {VK_LBUTTON, VK_CONTROL, VK_SHIFT})
            SetKeyDown(key, false);
        InputFixture::TearDown();
        SetModeConstructor(2, m_previous);
    }

    // Photos a day apart in album order, rated 2, and the Album view showing them.
    PhotowellMode* ShowAlbum(int count)
    {
        CPtrArray items;
        for (int i = 0; i < count; ++i) {
            auto* item = new AlbumItem;
            GUID id{};
            id.Data1 = static_cast<DWORD>(i + 1);
            item->SetID(id);
            item->SetAlbumPosition(i);
            AlbumItemStatus* status = item->CreateStatus();
            status->SetKind(AlbumItemKind::Photo);
            status->SetPixelSize(CSize(400, 300));
            status->SetLocalDate(0, COleDateTime(2020, 1, 1 + i % 28, 12, 0, 0));
            AlbumItemRating* rating = item->CreateRating();
            rating->SetRating(2);
            rating->SetHasRating(TRUE);
            items.Add(item);
        }
        m_document.AppendItems(items);
        m_view->SetMode(2);
        m_mode = dynamic_cast<PhotowellMode*>(m_view->GetMode());
        m_tool = m_mode != nullptr ? dynamic_cast<PhotowellModeSelectTool*>(m_mode->GetActiveTool()) : nullptr;
        return m_mode;
    }
    CRect Cell(int index) const
    {
        CRect cell(0, 0, 0, 0);
        if (m_mode->GetLayout()->GetItemRect(index, cell))
            m_mode->ModeToClientRect(cell);
        return cell;
    }
    CPoint Centre(int index) const { return Cell(index).CenterPoint(); }
    // A content rectangle of the item's cell layout in client coordinates.
    CRect Part(int index, const CRect& inCell) const
    {
        CRect part = inCell;
        part.OffsetRect(Cell(index).TopLeft());
        return part;
    }
    PhotowellModeItemLayout* ItemLayout(int index) const { return m_mode->GetItem(index)->GetLayout(); }
    void Click(CPoint point, WPARAM keys = 0)
    {
        Input(WM_LBUTTONDOWN, point, MK_LBUTTON | keys);
        Input(WM_LBUTTONUP, point, keys);
        Advance(GetDoubleClickTime() + 1);
    }
    void Click(int index, WPARAM keys = 0) { Click(Centre(index), keys); }
    void Hover(CPoint point)
    {
        Input(WM_MOUSEMOVE, point);
        Pump();
    }
    // The selection as shown indexes, in the order it holds them.
    std::vector<int> Selected() const
    {
        std::vector<int> indexes;
        for (int i = 0; i < m_mode->GetSelection().GetCount(); ++i)
            indexes.push_back(m_mode->GetItemIndex(m_mode->GetSelection().GetAt(i)));
        return indexes;
    }
    int UndoSteps() { return m_document.GetUndoStack()->GetCount(); }
    // Sets the selection as a view-state command does, without input.
    void Select(const std::vector<int>& indexes)
    {
        PhotowellModeItemList items;
        for (int index : indexes)
            items.Add(m_mode->GetItem(index));
        Kernel::CPtr<Cmd> command = new CmdPhotowellModeSelectionSet(m_mode, 105, items, TRUE, FALSE);
        command->Do();
    }

    ModeConstructor m_previous = nullptr;
    PhotowellMode* m_mode = nullptr;
    PhotowellModeSelectTool* m_tool = nullptr;
};

} // namespace ViewTests
