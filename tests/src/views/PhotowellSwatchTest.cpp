// The swatch frame and its plain mode: exactly the items handed, in their order; references kept
// across a new list; the album's own adds and deletes ignored; the frame's keys, permissions and
// sizing; a back buffer no bigger than the view has been.
#include "tests/src/views/SwatchFixture.h"

#include "platform/uihost/host/Input.h"
#include "resources/ResourceIds.h"
#include "src/items/ItemHints.h"
#include "src/views/ViewModeId.h"
#include "src/views/swatch/PhotowellSwatchMode.h"
#include "src/views/swatch/RevertHistoryMode.h"
#include "src/views/swatch/USBThumbnailMode.h"

#include <algorithm>

namespace SwatchTests {
namespace {

using PhotowellSwatchTest = SwatchFixture;

TEST_F(PhotowellSwatchTest, ShowsExactlyTheHandedItemsInTheirOrderAndANewListKeepsSharedItemsAlive)
{
    MakeItems(14);
    PhotowellSwatch* swatch = Create();
    ASSERT_NE(swatch->GetPhotowellMode(), nullptr);
    EXPECT_EQ(swatch->GetPhotowellMode()->GetModeId(), ViewModeId::PhotowellSwatch);
    EXPECT_TRUE(Shown().empty()) << "activation leaves the swatch empty";

    // Taken on days that run backwards, handed in a mixed order: the swatch never sorts.
    const std::vector<int> first = {3, 0, 11, 5, 1, 9, 2, 7, 4, 10, 6, 8};
    swatch->SetItems(Items(first));
    EXPECT_EQ(Shown(), first);
    // The test's reference, the swatch's and its cell's.
    EXPECT_EQ(m_items[3]->GetRefCount(), 3);

    // The same list again rebuilds the same order.
    swatch->SetItems(Items(first));
    EXPECT_EQ(Shown(), first);

    // A list sharing some items: the shared ones stay alive through the change and keep one
    // reference of the swatch; the ones that left lose it.
    const std::vector<int> second = {12, 3, 13, 0};
    swatch->SetItems(Items(second));
    EXPECT_EQ(Shown(), second);
    EXPECT_EQ(m_items[3]->GetRefCount(), 3);
    EXPECT_EQ(m_items[11]->GetRefCount(), 1);

    swatch->SetItems(AlbumItemArray());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(m_items[12]->GetRefCount(), 1);
}

TEST_F(PhotowellSwatchTest, TheAlbumsOwnAddsAndDeletesLeaveTheSwatchUnchanged)
{
    MakeItems(4);
    PhotowellSwatch* swatch = Create();
    swatch->SetItems(Items({2, 0}));
    struct Case {
        int hintId;
        BOOL wanted;
    } cases[] = {{HintItemAdd, FALSE}, {HintItemDelete, FALSE}, {HintSwatchItemIndex, TRUE}, {HintPhotowellSelectionSet, TRUE}};
    for (const Case& c : cases) {
        AlbumItemHint hint(c.hintId, HintStepDo, HintReceiverAll, HintModesAny);
        CPtrArray items;
        items.Add(m_items[0].get());
        items.Add(m_items[3].get());
        hint.SetItems(items);
        EXPECT_EQ(swatch->GetPhotowellMode()->WantsHint(&hint), c.wanted) << c.hintId;
        m_document.BroadcastHint(HintBroadcastCode, &hint);
        EXPECT_EQ(Shown(), (std::vector<int>{2, 0})) << c.hintId;
    }
    EXPECT_FALSE(swatch->GetPhotowellMode()->WantsHint(nullptr));
}

TEST_F(PhotowellSwatchTest, ItsTableTranslatesOnlyKeyMessagesIntoItsThreeCommands)
{
    PhotowellSwatch* swatch = Create();
    struct Case {
        UINT message;
        WPARAM key;
        bool control;
        BOOL translated;
    } cases[] = {
        {WM_KEYDOWN, 'A', true, TRUE},       {WM_KEYDOWN, 'D', true, TRUE},   {WM_KEYDOWN, VK_ESCAPE, false, TRUE},
        {WM_KEYDOWN, 'A', false, FALSE},     {WM_KEYDOWN, 'B', true, FALSE},  {WM_CHAR, 'A', true, FALSE},
        {WM_MOUSEMOVE, 'A', true, FALSE},    {WM_MOUSEMOVE, VK_ESCAPE, false, FALSE},
    };
    for (const Case& c : cases) {
        SetKeyDown(VK_CONTROL, c.control);
        MSG msg{};
        msg.hwnd = swatch->GetView()->GetSafeHwnd();
        msg.message = c.message;
        msg.wParam = c.key;
        EXPECT_EQ(swatch->TranslateAccelerator(&msg), c.translated) << c.message << " " << c.key;
    }
    SetKeyDown(VK_CONTROL, false);
    Pump();
}

TEST_F(PhotowellSwatchTest, OnlyThePlainSwatchTakesItsOwnersDropAndDeletePermissions)
{
    struct Case {
        int modeId;
        BOOL takes;
    } cases[] = {{ViewModeId::PhotowellSwatch, TRUE}, {ViewModeId::USBThumbnail, FALSE}, {ViewModeId::RevertHistory, FALSE}};
    for (const Case& c : cases) {
        PhotowellSwatch* swatch = Create(c.modeId);
        PhotowellMode* mode = swatch->GetPhotowellMode();
        ASSERT_NE(mode, nullptr) << c.modeId;
        EXPECT_FALSE(mode->CanReorderByDrag()) << c.modeId;
        EXPECT_FALSE(mode->AcceptsFileDrops()) << c.modeId;
        swatch->SetItemDropsAllowed(TRUE);
        swatch->SetFileDropsAllowed(TRUE);
        swatch->SetItemDeleteAllowed(FALSE);
        EXPECT_EQ(mode->CanReorderByDrag(), c.takes) << c.modeId;
        EXPECT_EQ(mode->AcceptsFileDrops(), c.takes) << c.modeId;
        if (auto* plain = dynamic_cast<PhotowellSwatchMode*>(mode)) {
            EXPECT_FALSE(plain->GetAllowItemDelete());
        }
        DestroySwatch();
    }
}

TEST_F(PhotowellSwatchTest, TheViewCoversTheWholeClientAreaAndItsBufferNeverExceedsWhatTheViewHasBeen)
{
    MakeItems(3);
    PhotowellSwatch* swatch = Create();
    swatch->SetItems(Items({0, 1, 2}));
    LumivaultView* view = swatch->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(PhotowellSwatch::ViewControlId));
    // The buffer grows with the view's client area and never shrinks; scroll bars take their
    // share of a small view.
    const CSize sizes[] = {{400, 300}, {520, 280}, {200, 150}, {100, 420}};
    CSize largest(0, 0);
    for (const CSize& size : sizes) {
        swatch->MoveWindow(10, 10, size.cx, size.cy);
        CRect frame, area, client;
        swatch->GetClientRect(&frame);
        view->GetWindowRect(&area);
        swatch->ScreenToClient(&area);
        EXPECT_EQ(area, frame) << size.cx;
        view->GetClientRect(&client);
        largest = CSize(std::max(largest.cx, client.Width()), std::max(largest.cy, client.Height()));
        view->Invalidate(TRUE);
        view->UpdateWindow();
        LtUserMemBitmapPtr buffer = view->GetBackBuffer();
        ASSERT_TRUE(buffer) << size.cx;
        EXPECT_EQ(CSize(buffer->GetWidth(), buffer->GetHeight()), largest) << size.cx;
        if (size == CSize(400, 300)) {
            EXPECT_EQ(largest, size) << "three cells fit a 400 x 300 swatch without scroll bars";
        }
    }
}

} // namespace
} // namespace SwatchTests
