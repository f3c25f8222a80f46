#pragma once
// What the Date and Folder view tests share: an album view over items made in the test, each
// with a date, a file and optionally a disc label or a project kind, the real mode without its
// watcher thread, and the hints the document broadcast.
#include "tests/src/views/ViewFixture.h"

#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemHints.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "tests/support/RecordingHintFrame.h"

#include <algorithm>

namespace ViewTests {

struct ItemFacts {
    COleDateTime date = COleDateTime(2009, 3, 5, 12, 0, 0);
    CString path = u"/photos/a.jpeg";
    CString label{};
    DWORD kind = AlbumItemKind::Photo;
};

// The album positions of all shown items in their order.
inline std::vector<int> Order(PhotowellMode* mode)
{
    std::vector<int> order;
    for (int i = 0; i < mode->GetItemCount(); ++i)
        order.push_back(mode->GetItem(i)->GetAlbumItem()->GetAlbumPosition());
    return order;
}

// The same, smallest first.
inline std::vector<int> SortedOrder(PhotowellMode* mode)
{
    std::vector<int> order = Order(mode);
    std::sort(order.begin(), order.end());
    return order;
}

template <class ModeClass>
class QuietMode : public ModeClass {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

template <class ModeClass, int Id>
class SectionedModeTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        m_previous = SetModeConstructor(Id, [] { return static_cast<AlbumViewMode*>(new QuietMode<ModeClass>); });
        m_view->desktop = CSize(1000, 800);
        m_document.SetHintFrame(&m_hints);
    }
    void TearDown() override
    {
        for (int key : {VK_LBUTTON, VK_CONTROL, VK_SHIFT})
            SetKeyDown(key, false);
        m_document.SetHintFrame(nullptr);
        InputFixture::TearDown();
        SetModeConstructor(Id, m_previous);
    }

    // Album items in album order, appended to the document.
    CPtrArray AddAlbum(const std::vector<ItemFacts>& wanted)
    {
        CPtrArray items;
        for (const ItemFacts& facts : wanted) {
            auto* item = new AlbumItem;
            GUID id{};
            id.Data1 = static_cast<DWORD>(m_albumItems.GetSize() + items.GetSize() + 1);
            item->SetID(id);
            item->SetAlbumPosition(static_cast<int>(m_albumItems.GetSize() + items.GetSize()));
            AlbumItemStatus* status = item->CreateStatus();
            status->SetKind(facts.kind);
            status->SetPath(facts.path);
            status->SetCDLabel(facts.label);
            status->SetPixelSize(CSize(400, 300));
            status->SetLocalDate(0, facts.date);
            items.Add(item);
        }
        m_document.AppendItems(items);
        m_albumItems.Append(items);
        return items;
    }
    ModeClass* Shown()
    {
        m_view->SetMode(Id);
        return dynamic_cast<ModeClass*>(m_view->GetMode());
    }
    AlbumItem* Album(int i) const { return static_cast<AlbumItem*>(m_albumItems[i]); }
    void Broadcast(int id, const CPtrArray& items)
    {
        AlbumItemHint hint(id, HintStepDo, HintReceiverAll, 0);
        hint.SetItems(items);
        m_document.BroadcastHint(HintBroadcastCode, &hint);
    }
    // The view and its frame at a size of the test's own.
    void Resize(int width, int height)
    {
        m_frame.MoveWindow(0, 0, width + 100, height + 100);
        m_view->MoveWindow(0, 0, width, height);
        Pump();
    }
    void Click(CPoint point, WPARAM keys = 0)
    {
        Input(WM_LBUTTONDOWN, point, MK_LBUTTON | keys);
        Input(WM_LBUTTONUP, point, keys);
        Advance(GetDoubleClickTime() + 1);
    }
    // The pointer moves there; only the move is handled, so what it invalidates is still to paint.
    void MoveOnly(CPoint point)
    {
        Input(WM_MOUSEMOVE, point);
        MSG msg;
        while (PeekMessage(&msg, m_view->GetSafeHwnd(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
            DispatchMessage(&msg);
    }
    std::vector<int> SentIds() const
    {
        std::vector<int> ids;
        for (const auto& hint : m_hints.hints)
            ids.push_back(hint.id);
        return ids;
    }

    ModeConstructor m_previous = nullptr;
    CPtrArray m_albumItems;
    TestSupport::RecordingHintFrame<TestSupport::RecordedHint> m_hints;
};

} // namespace ViewTests
