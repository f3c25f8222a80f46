#pragma once
// What the item properties tests share: the real main frame over an album of the test's own, the
// Date view showing the album's items (so a photowell mode is active), the "Photo
// Information" bar made by the frame, and ways to select items and to show or hide the bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinApp.h"
#include "src/dialogs/properties/AlbumItemPropertiesBar.h"
#include "src/dialogs/properties/AlbumItemPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemPropertiesSelection.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/timeline/TimelineMode.h"
#include "tests/support/TestFolder.h"

namespace PropertiesTests {

template <class ModeClass>
class QuietMode : public ModeClass {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

// Runs the queued messages as the program's loop does, pre-translation included.
inline void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (AfxPreTranslateMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

class PropertiesBarTest : public ::testing::Test {
protected:
    // The bar's command target; a test of the pages alone may leave it out.
    virtual AlbumItemPropertiesBar::TargetMaker TargetMaker() { return nullptr; }

    void SetUp() override
    {
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
        m_previousMode = SetModeConstructor(
            ViewModeId::Timeline, [] { return static_cast<AlbumViewMode*>(new QuietMode<TimelineMode>); });
        MainFrame::SetPropertiesBarMaker(&AlbumItemPropertiesBar::Make);
        AlbumItemPropertiesBar::SetTargetMaker(TargetMaker());
        m_frame = new MainFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(LumivaultView);
        context.m_pCurrentDoc = &m_document;
        ASSERT_TRUE(m_frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
        m_frame->MoveWindow(0, 0, 1200, 800);
        m_frame->ShowWindow(SW_SHOW);
        GetAlbumView()->SetMode(ViewModeId::Timeline);
        m_frame->RecalcLayout();
        Pump();
    }

    void TearDown() override
    {
        if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
            m_frame->DestroyWindow();
        Pump();
        MainFrame::SetPropertiesBarMaker(nullptr);
        AlbumItemPropertiesBar::SetTargetMaker(nullptr);
        SetModeConstructor(ViewModeId::Timeline, m_previousMode);
    }

    // A copy of a fixture photo in the test's folder.
    std::filesystem::path CopyPhoto(const std::string& fixture, const std::string& name)
    {
        const std::filesystem::path target = m_folder / name;
        std::filesystem::copy_file(TestSupport::FixturePhotos() / fixture, target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target;
    }

    // Album items for the files, read as an add reads them, appended to the album and shown.
    CPtrArray AddItems(const std::vector<std::filesystem::path>& files)
    {
        CPtrArray items;
        for (const std::filesystem::path& file : files) {
            auto* item = new AlbumItem;
            item->SetID(NewGuid());
            item->SetAlbumPosition(m_document.GetItemCount() + static_cast<int>(items.GetSize()));
            item->SetFile(CString::FromUtf8(file.string()));
            items.Add(item);
        }
        m_document.AppendItems(items);
        AlbumItemHint hint(HintItemAdd, HintStepDo, HintReceiverAll, 0);
        hint.SetItems(items);
        m_document.BroadcastHint(HintBroadcastCode, &hint);
        Pump();
        return items;
    }

    // The photowell's cells of the items, in the items' order.
    PhotowellModeItemList CellsOf(const CPtrArray& items)
    {
        PhotowellModeItemList cells;
        PhotowellMode* mode = GetActivePhotowellMode();
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            for (int j = 0; mode != nullptr && j < mode->GetItemCount(); ++j)
                if (mode->GetItem(j)->GetAlbumItem() == items[i])
                    cells.Add(mode->GetItem(j));
        return cells;
    }

    // Selects the items as a click does: the selection command, which broadcasts its hint.
    void Select(const CPtrArray& items)
    {
        Kernel::CPtr<CmdPhotowellModeSelectionSet> command(
            new CmdPhotowellModeSelectionSet(GetActivePhotowellMode(), 0, CellsOf(items), FALSE, FALSE));
        command->Do();
        Pump();
    }

    // As "Photo Information" does.
    void ShowBar(BOOL show)
    {
        m_frame->ShowPropertiesBar(show);
        Pump();
    }

    AlbumItemPropertiesBar* Bar() { return GetPropertiesBar(); }
    AlbumItemPropertiesDlg* Dialog() { return GetPropertiesDialog(); }
    template <class Page>
    Page* PageOf()
    {
        return Dialog() != nullptr ? Dialog()->FindPageOf<Page>() : nullptr;
    }

    static GUID NewGuid()
    {
        static DWORD next = 1;
        GUID id{};
        id.Data1 = next++;
        return id;
    }

    TestSupport::TestFolder m_folder;
    LumivaultDoc m_document;
    MainFrame* m_frame = nullptr;
    ModeConstructor m_previousMode = nullptr;
};

} // namespace PropertiesTests
