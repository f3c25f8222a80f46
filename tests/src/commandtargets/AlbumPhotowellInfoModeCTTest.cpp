// The information mode's command target: "&Show All Media", the all or any choice, a choice from
// the import history, and the area dialogs' buttons reaching it through the main frame's group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/commandtargets/AlbumPhotowellInfoModeCT.h"
#include "src/commandtargets/ModeCommandTargets.h"
#include "src/document/CmdStack.h"
#include "src/import/ImportSession.h"
#include "src/import/ImportSessionInfo.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/swatch/PhotowellInfoArea.h"
#include "src/views/swatch/PhotowellInfoAreaDlg.h"
#include "src/views/swatch/PhotowellInfoMode.h"
#include "tests/src/commandtargets/PhotowellCTFixture.h"

namespace PhotowellCT {
namespace {

// Picks the target by the mode's real type: an information mode gets the target under test, and
// every other mode gets one from MakeScriptedCT.
OUICmdTarget* MakeTarget(AlbumViewMode* mode)
{
    if (auto* info = dynamic_cast<PhotowellInfoMode*>(mode))
        return new AlbumPhotowellInfoModeCT(info);
    return MakeScriptedCT(mode);
}

// The Album view as the program shows it: the information mode over its photowell.
class InfoModeCTTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // A new album's contents, its smart tags among them.
        m_document->DeleteContents();
        SetModeConstructor(ViewModeId::PhotowellInfo, m_previousInfoMode);
        PhotowellMode::SetCommandTargetMaker(&MakeTarget);
        PhotowellInfoAreaDlg::SetCommandGroupsFinder(&FindMainCommandGroups);
    }
    // The finder is static and outlives the fixture, so it is cleared here, after the base
    // teardown has run with it still set.
    void TearDown() override
    {
        Fixture::TearDown();
        PhotowellInfoAreaDlg::SetCommandGroupsFinder(nullptr);
    }
    // An album of photos, every second one tagged, shown in the Album view.
    void ShowTagged(int count)
    {
        std::vector<std::string> names;
        // Numbering from 100 keeps the names equally long, so sorting by text and by number agree:
        // 40 photos run from photo100.jpg to photo139.jpg.
        for (int i = 0; i < count; ++i)
            names.push_back("photo" + std::to_string(100 + i) + ".jpg");
        Show(names);
        m_tag = new AlbumItemTag;
        m_document->AddTopLevelTag(m_tag.GetPtr());
        CPtrArray tags;
        tags.Add(m_tag.GetPtr());
        // Tags the odd indexes: 40 photos give 20 tagged ones, 6 give three, and 4 give the items
        // 1 and 3.
        for (int i = 1; i < count; i += 2)
            Item(i)->AttachTags(tags);
    }
    PhotowellInfoMode* Info() const { return GetActiveInfoMode(); }
    PhotowellMode* Photowell() const { return GetActiveInfoSwatchMode(); }
    // Takes the first target of this type from the active mode's own list. The result is null when
    // another mode is shown or the list has no such target.
    AlbumPhotowellInfoModeCT* InfoTarget() const
    {
        PhotowellInfoMode* info = Info();
        if (info == nullptr)
            return nullptr;
        for (INT_PTR i = 0; i < info->GetCommandTargets().GetSize(); ++i)
            if (auto* target = dynamic_cast<AlbumPhotowellInfoModeCT*>(info->GetCommandTargets()[i]))
                return target;
        return nullptr;
    }
    void Step(Cmd* command)
    {
        // Holds a reference for the length of the call, so that callers can pass a command
        // straight from new.
        Kernel::CPtr<Cmd> held = command;
        ExecuteCommand(command, Back(), *m_document->GetViewHistoryStack(TRUE));
    }
    // Needs ShowTagged first, for the tag. The tag filter and the area are two separate commands;
    // area type 1 is the one whose dialog is a TagSearchInfoAreaDlg, while type 2 brings the
    // ImportInfoAreaDlg.
    void SearchByTag()
    {
        CPtrArray tags;
        tags.Add(m_tag.GetPtr());
        // These arrays run parallel to tags, one entry for each tag.
        CArray<int> on, flags;
        on.Add(1);
        flags.Add(0);
        Step(new CmdPhotowellModeEnableTag(nullptr, 304, FALSE, tags, on, flags, 1));
        Step(new CmdPhotowellInfoModeAreaType(nullptr, 272, FALSE, 1));
    }
    // The exclude value is not looked at, so this tells only that the tag takes part in the
    // search, not in which way.
    BOOL Searched() const
    {
        BOOL exclude = FALSE;
        return Photowell()->FindSearchTag(m_tag.GetPtr(), exclude);
    }
    // Looks the index up anew on each call, because the same item sits at different places in the
    // filtered and the full list: index 8 becomes 17. Client coordinates let two calls be compared
    // as places in the window. The item must be in the current list.
    CPoint ClientTopLeftOf(AlbumItem* albumItem) const
    {
        PhotowellMode* photowell = Photowell();
        CRect cell(0, 0, 0, 0);
        photowell->GetLayout()->GetItemRect(photowell->FindAlbumItemIndex(albumItem), cell);
        photowell->ModeToClientRect(cell);
        return cell.TopLeft();
    }

    Kernel::CPtr<AlbumItemTag> m_tag;
};

TEST_F(InfoModeCTTest, ShowAllMediaClosesTheAreaKeepsTheTopLeftItemAndBackRestoresBoth)
{
    ShowTagged(40);
    ASSERT_NE(InfoTarget(), nullptr);
    SearchByTag();
    ASSERT_EQ(Photowell()->GetItemCount(), 20);
    ASSERT_EQ(Info()->GetAreaType(), 1);
    // Down the filtered list: its ninth item is the album's eighteenth, rows further down.
    Photowell()->EnsureItemAtTop(Photowell()->GetItem(8));
    PhotowellModeItem* anchor = Photowell()->GetMostVisibleItem(FALSE);
    ASSERT_NE(anchor, nullptr);
    // The album item is kept rather than the photowell's item, since the position must be found
    // again once the list has changed.
    AlbumItem* anchorItem = anchor->GetAlbumItem();
    const CPoint before = ClientTopLeftOf(anchorItem);
    // Counted after the search's own commands, so the difference measures ShowAllMedia alone,
    // though it both clears the tag and closes the area.
    const int steps = Back().GetCount();

    InfoTarget()->ShowAllMedia();
    EXPECT_EQ(Photowell()->GetItemCount(), 40);
    EXPECT_FALSE(Searched());
    EXPECT_EQ(Info()->GetAreaType(), 0);
    EXPECT_EQ(Back().GetCount(), steps + 1) << "one Back step";
    // The grid places a cell's column by its index; the view keeps the item's row where it was.
    EXPECT_EQ(ClientTopLeftOf(anchorItem).y, before.y) << "the top-left item stays in place";

    // A single undo has to bring back the tag and the area together.
    UndoCommand(Back(), *m_document->GetViewHistoryStack(TRUE));
    EXPECT_TRUE(Searched());
    EXPECT_EQ(Info()->GetAreaType(), 1);
}

TEST_F(InfoModeCTTest, TheAreaButtonsReachTheTargetThroughTheMainFramesGroup)
{
    ShowTagged(6);
    SearchByTag();
    auto* dialog = dynamic_cast<TagSearchInfoAreaDlg*>(Info()->GetCurrentArea()->GetDialog());
    ASSERT_NE(dialog, nullptr);
    struct Case {
        UINT control;
        BOOL andSearch;
    };
    // Both choices are clicked in turn, so whatever the setting was at first, the second click has
    // to change it.
    for (const Case& c : {Case{IDC_MATCH_ANY_TAGS, FALSE}, Case{IDC_MATCH_ALL_TAGS, TRUE}}) {
        // A real button message goes through the dialog's own handling and the finder installed in
        // SetUp, instead of calling the target directly.
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(c.control, BN_CLICKED), 0);
        EXPECT_EQ(Photowell()->GetANDSearch(), c.andSearch) << c.control;
    }
    // Comes last because it closes the area whose dialog the clicks above need.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SHOW_ALL_MEDIA, BN_CLICKED), 0);
    EXPECT_EQ(Info()->GetAreaType(), 0);
    EXPECT_FALSE(Searched());
}

TEST_F(InfoModeCTTest, AnImportChosenFromTheHistoryIsShownAloneAsOneStepAndChosenAgainChangesNothing)
{
    ShowTagged(4);
    SmartImportSessionTag* imports = FindSmartImportSessionTag();
    ASSERT_NE(imports, nullptr);
    Kernel::CPtr<ImportSession> session = new ImportSession;
    CPtrArray imported;
    imported.Add(Item(0));
    imported.Add(Item(3));
    session->AddItems(imported);
    m_document->AddImportSession(session.GetPtr());
    const int before = Back().GetCount();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        InfoTarget()->ShowImportSession(session.GetPtr());
        // The expected count is the same in both rounds: the first adds one step and the second,
        // choosing the same import, adds none.
        EXPECT_EQ(Back().GetCount(), before + 1);
        CArray<GUID> ids;
        imports->GetSessionIds(ids);
        // Exactly one id means that the choice replaces the tag's sessions instead of adding to
        // them.
        ASSERT_EQ(ids.GetSize(), 1);
        EXPECT_EQ(ids[0], session->GetID());
        BOOL exclude = FALSE;
        EXPECT_TRUE(Photowell()->FindSearchTag(imports, exclude));
        EXPECT_FALSE(Searched()) << "only the import's tag is on";
    }
}

TEST_F(InfoModeCTTest, TheImportAreaNamesTheImportOnShowAndListsEveryImportNewestFirst)
{
    ShowTagged(4);
    std::vector<Kernel::CPtr<ImportSession>> sessions;
    // The days are in neither rising nor falling order, so neither the order of adding nor its
    // reverse passes: newest first is 9, 5, 3, which is sessions 1, 2, 0.
    for (int day : {3, 9, 5}) {
        Kernel::CPtr<ImportSession> session = new ImportSession;
        ImportSessionInfo info;
        info.SetDate(COleDateTime(2021, 3, day, 10, 0, 0));
        CPtrArray items;
        items.Add(Item(day % 4));
        session->SetResults(info, items, CPtrArray(), CPtrArray(), CPtrArray());
        m_document->AddImportSession(session.GetPtr());
        sessions.push_back(session);
    }
    // The area is opened before an import is chosen, so the same dialog must first show no import
    // and then follow the choice.
    Step(new CmdPhotowellInfoModeAreaType(nullptr, 272, FALSE, 2));
    auto* dialog = dynamic_cast<ImportInfoAreaDlg*>(Info()->GetCurrentArea()->GetDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_sessionText, CString(u"Unknown")) << "the search shows no import alone";
    InfoTarget()->ShowImportSession(sessions[2].GetPtr());
    EXPECT_EQ(dialog->GetCurrentSession(), sessions[2].GetPtr());
    // Finding the counts three characters before the end proves that they close the text.
    EXPECT_EQ(dialog->m_sessionText.Find(u"1/1"), dialog->m_sessionText.GetLength() - 3) << "the date, then its counts";
    const std::vector<ImportSession*>& listed = dialog->GetListedSessions();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0], sessions[1].GetPtr());
    EXPECT_EQ(listed[1], sessions[2].GetPtr());
    EXPECT_EQ(listed[2], sessions[0].GetPtr());
    // The chosen import is of day 5, second in the list, hence index 1.
    EXPECT_EQ(dialog->m_history.GetCurSel(), 1);
}

TEST_F(InfoModeCTTest, WithTheViewInAnotherModeItsCommandsDoNothing)
{
    ShowTagged(4);
    // Built without a mode, and the view is then put in the timeline, so each command has to cope
    // with finding no information mode.
    AlbumPhotowellInfoModeCT target(nullptr);
    SetModeConstructor(ViewModeId::PhotowellInfo, nullptr);
    View()->SetMode(ViewModeId::Timeline);
    // Taken after the mode change, so that a step made by SetMode would not count.
    const int before = Back().GetCount();
    target.ShowAllMedia();
    target.SetMatchAllTags(0);
    target.RefreshSearch();
    EXPECT_EQ(Back().GetCount(), before);
    SetModeConstructor(ViewModeId::PhotowellInfo, m_previousInfoMode);
}

} // namespace
} // namespace PhotowellCT
