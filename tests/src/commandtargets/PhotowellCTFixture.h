#pragma once
// What the photowell command target's tests share: the real main frame over an album of photo
// files the test writes, its view showing a photowell whose target answers the user's questions
// from the test, records what it told the user, and opens the time-zone dialog with the test's
// answer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/base/NewGuid.h"
#include "src/commandtargets/AlbumPhotowellModeCT.h"
#include "src/commandtargets/FileCT.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/StatusNavigator.h"
#include "src/items/RevertHistoryDlgModel.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/items/PhotoItems.h"
#include "tests/src/settings/SettingsFixture.h"

namespace PhotowellCT {

// Who received which hint, in order: "mode <id>" and "target <id>".
inline std::vector<std::string>& HintLog()
{
    static std::vector<std::string> log;
    return log;
}

// The Album view's photowell without its watcher thread.
class QuietPhotowell : public PhotowellMode {
public:
    QuietPhotowell() { m_modeId = ViewModeId::PhotowellInfoSwatch; }
    BOOL OnHint(Hint* hint) override
    {
        HintLog().push_back("mode " + std::to_string(hint != nullptr ? hint->GetHintId() : 0));
        return PhotowellMode::OnHint(hint);
    }
    // What reached the mode as dropped files; the import itself is tested with the mode.
    void AddDroppedFiles(const CStringArray& paths) override { dropped.Append(paths); }
    CStringArray dropped;

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

inline AlbumViewMode* MakeQuietPhotowell()
{
    return new QuietPhotowell;
}

// The target with the user played by the test.
class ScriptedCT : public AlbumPhotowellModeCT {
public:
    using AlbumPhotowellModeCT::AlbumPhotowellModeCT;

    struct Told {
        CString caption;
        CString text;
        UINT type = 0; // a message box's buttons, icon and default button
    };
    std::vector<Told> asked;    // the ask-again boxes
    std::vector<Told> messages; // the message boxes
    BOOL answer = TRUE;         // Yes to every ask-again box
    BOOL tick = FALSE;          // its check box
    int messageAnswer = IDYES;
    std::optional<TimeZoneChoice> timeZone; // cancelled when empty
    int timeZoneStart = -1;
    int repairs = 0;
    int restores = 0;
    // The user's part in the revert manager, on the records it shows; cancelled when empty.
    std::function<BOOL(RevertHistoryDlgModel&)> revertDialog;
    int revertDialogs = 0;
    // Each save dialog of a movie: the path chosen and the filter left on; cancelled past the end.
    struct MovieAnswer {
        CString path;
        int filterIndex;
    };
    std::vector<MovieAnswer> movieAnswers;
    std::vector<MovieFileRequest> movieRequests;
    // Files the Trash takes; the others it refuses.
    std::function<bool(const CString&)> trashTakes = [](const CString&) { return true; };
    // The user's part in "More Search Options" and in the filter dialogs; the real ones when empty.
    std::function<BOOL(Cmd*&, BOOL&, Cmd*&, BOOL&)> otherSheet;
    std::function<BOOL(UINT, CmdSession*&, BOOL&)> filterDialog;

    int OnHint(Hint* hint) override
    {
        HintLog().push_back("target " + std::to_string(hint != nullptr ? hint->GetHintId() : 0));
        return AlbumPhotowellModeCT::OnHint(hint);
    }

protected:
    BOOL Ask(UINT captionId, const CString& text, BOOL, BOOL& show) override
    {
        if (!show)
            return TRUE;
        asked.push_back({LoadResString(captionId), text});
        show = tick ? FALSE : TRUE;
        return answer;
    }
    int ShowMessage(const CString& text, UINT captionId, UINT type) override
    {
        messages.push_back({LoadResString(captionId), text, type});
        return messageAnswer;
    }
    BOOL RunTimeZoneDialog(int startKind, TimeZoneChoice& choice) override
    {
        timeZoneStart = startKind;
        if (!timeZone)
            return FALSE;
        choice = *timeZone;
        return TRUE;
    }
    void RunRepairDialog() override { ++repairs; }
    void RunRestoreDialog() override { ++restores; }
    BOOL RunMovieFileDialog(MovieFileRequest& request, CString& path) override
    {
        movieRequests.push_back(request);
        if (movieRequests.size() > movieAnswers.size())
            return FALSE;
        path = movieAnswers[movieRequests.size() - 1].path;
        request.filterIndex = movieAnswers[movieRequests.size() - 1].filterIndex;
        return TRUE;
    }
    BOOL RunRevertDialog(const RevertHistory& records, RevertHistoryDlgModel& choices) override
    {
        ++revertDialogs;
        choices = RevertHistoryDlgModel(records);
        return revertDialog ? revertDialog(choices) : FALSE;
    }
    BOOL RunOtherFilterSheet(Cmd*& fileCommand, BOOL& fileInUse, Cmd*& dateCommand, BOOL& dateInUse) override
    {
        if (!otherSheet)
            return AlbumPhotowellModeCT::RunOtherFilterSheet(fileCommand, fileInUse, dateCommand, dateInUse);
        return otherSheet(fileCommand, fileInUse, dateCommand, dateInUse);
    }
    BOOL RunFilterDialog(UINT commandId, CmdSession*& command, BOOL& enable) override
    {
        if (!filterDialog)
            return AlbumPhotowellModeCT::RunFilterDialog(commandId, command, enable);
        return filterDialog(commandId, command, enable);
    }
    BOOL MoveFilesToTrash(const std::vector<CString>& paths, std::vector<CString>& refused) override
    {
        std::vector<CString> taken;
        for (const CString& path : paths)
            (trashTakes(path) ? taken : refused).push_back(path);
        std::vector<CString> refusedByTrash;
        AlbumPhotowellModeCT::MoveFilesToTrash(taken, refusedByTrash);
        refused.insert(refused.end(), refusedByTrash.begin(), refusedByTrash.end());
        return refused.empty() ? TRUE : FALSE;
    }
};

inline OUICmdTarget* MakeScriptedCT(AlbumViewMode* mode)
{
    return new ScriptedCT(dynamic_cast<PhotowellMode*>(mode));
}

// The application's side: the application-wide target, for Undo, Redo, Back and Forward.
class Seam : public MainFrameAppSeam {
public:
    BOOL CreateCommandTargets(MainFrame& frame) override
    {
        new FileCT(frame.GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        return TRUE;
    }
};

class Fixture : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        HintLog().clear();
        MainFrame::SetAppSeam(&m_seam);
        m_previousMode = SetModeConstructor(ViewModeId::PhotowellInfoSwatch, &MakeQuietPhotowell);
        // The photowell's own target is what these tests drive: it stands in for the Album view.
        m_previousInfoMode = SetModeConstructor(ViewModeId::PhotowellInfo, nullptr);
        PhotowellMode::SetCommandTargetMaker(&MakeScriptedCT);
        m_document = std::make_unique<LumivaultDoc>();
        m_frame = new MainFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(LumivaultView);
        context.m_pCurrentDoc = m_document.get();
        ASSERT_TRUE(m_frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
        m_window = m_frame->m_hWnd;
        m_frame->ShowWindow(SW_SHOW);
        TestSupport::PumpMessages();
    }
    void TearDown() override
    {
        if (::IsWindow(m_window))
            ::DestroyWindow(m_window);
        TestSupport::PumpMessages();
        m_document.reset();
        PhotowellMode::SetCommandTargetMaker(nullptr);
        SetModeConstructor(ViewModeId::PhotowellInfoSwatch, m_previousMode);
        SetModeConstructor(ViewModeId::PhotowellInfo, m_previousInfoMode);
        MainFrame::SetAppSeam(nullptr);
        SettingsFixture::TearDown();
    }

    // An album of photo files named as given, then the items of more, shown in the Album view;
    // its target.
    ScriptedCT* Show(const std::vector<std::string>& names, const std::vector<Kernel::CPtr<AlbumItem>>& more = {})
    {
        std::vector<Kernel::CPtr<AlbumItem>> all;
        for (const std::string& name : names)
            all.push_back(ItemFixtures::PhotoItem(m_photos, name));
        all.insert(all.end(), more.begin(), more.end());
        CPtrArray items;
        for (const Kernel::CPtr<AlbumItem>& item : all) {
            item->SetAlbumPosition(static_cast<int>(m_items.size()));
            m_items.push_back(item);
            items.Add(item.GetPtr());
        }
        m_document->AppendItems(items);
        View()->SetMode(ViewModeId::PhotowellInfo);
        TestSupport::PumpMessages();
        return Target();
    }
    // Photo items of files named as given, each with an id and the next album position, kept by
    // the fixture but not yet in the album.
    CPtrArray AddIdentifiedPhotos(const std::vector<std::string>& names)
    {
        CPtrArray items;
        for (const std::string& name : names) {
            Kernel::CPtr<AlbumItem> item = ItemFixtures::PhotoItem(m_photos, name);
            item->SetID(NewGuid());
            item->SetAlbumPosition(static_cast<int>(m_items.size()));
            m_items.push_back(item);
            items.Add(item.GetPtr());
        }
        return items;
    }
    LumivaultView* View() const
    {
        return dynamic_cast<LumivaultView*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    }
    PhotowellMode* Mode() const { return dynamic_cast<PhotowellMode*>(View()->GetMode()); }
    ScriptedCT* Target() const
    {
        PhotowellMode* mode = Mode();
        if (mode == nullptr || mode->GetCommandTargets().GetSize() == 0)
            return nullptr;
        return dynamic_cast<ScriptedCT*>(mode->GetCommandTargets()[0]);
    }
    StatusNavigator* Navigator() const
    {
        return dynamic_cast<StatusNavigator*>(m_frame->GetStatusBar()->GetNavigator());
    }
    AlbumItem* Item(int index) const { return m_items[static_cast<size_t>(index)].GetPtr(); }

    // The album's hint, through the document to views, panes and targets.
    void Broadcast(int hintId)
    {
        Hint hint(hintId, HintStepNone, HintReceiverAll);
        m_document->BroadcastHint(HintBroadcastCode, &hint);
    }
    // Selects the shown items at these indices as a click would, with its hint.
    void Select(const std::vector<int>& indices);
    // The command as the menus and keys send it.
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, id); }
    // Whether the frame's routing enables the command, and checks it.
    struct ItemState {
        bool enabled;
        bool checked;
    };
    ItemState StateOf(UINT id)
    {
        struct Recorder : CCmdUI {
            int check = 0;
            void SetCheck(int nCheck) override { check = nCheck; }
        } state;
        state.m_nID = id;
        state.DoUpdate(m_frame, TRUE);
        return {state.m_bEnabled != FALSE, state.check != 0};
    }
    int AlbumCount() const { return m_document->GetItemCount(); }
    CmdStack& Undo() { return *m_document->GetUndoStack(FALSE); }
    CmdStack& Redo() { return *m_document->GetUndoStack(TRUE); }
    CmdStack& Back() { return *m_document->GetViewHistoryStack(FALSE); }

    const bool m_qt = TestSupport::UseQtHost();
    CWinApp m_app{u"Lumivault"};
    Seam m_seam;
    TestSupport::TestFolder m_photos;
    std::unique_ptr<LumivaultDoc> m_document;
    std::vector<Kernel::CPtr<AlbumItem>> m_items;
    MainFrame* m_frame = nullptr;
    HWND m_window = nullptr;
    ModeConstructor m_previousMode = nullptr;
    ModeConstructor m_previousInfoMode = nullptr;
};

inline void Fixture::Select(const std::vector<int>& indices)
{
    PhotowellMode* mode = Mode();
    PhotowellModeItemArray items;
    for (int index : indices)
        items.Add(mode->GetItem(index));
    Kernel::CPtr<Cmd> command = new CmdPhotowellModeSelectionSet(mode, IDS_SELECTION, items, TRUE, FALSE);
    command->Do();
}

} // namespace PhotowellCT
