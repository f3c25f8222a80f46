/*
 * Puts two slideshow commands on the designer's tool bar and passes them to the running project,
 * which it reaches through BurnUI::Instance. The base class builds and restores the bar first, and
 * the buttons are then put in by command id and position. Save and Close works through a flag on
 * the project that QuerySaveProject reads while the window closes.
 */
#include "src/slideshow/BurnSlideShowMainFrame.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/slideshow/BurnSlideShowUI.h"

IMPLEMENT_DYNCREATE(BurnSlideShowMainFrame, BurnUIMainFrame)

BEGIN_MESSAGE_MAP(BurnSlideShowMainFrame, BurnUIMainFrame)
ON_COMMAND(IDS_ARRANGE_SLIDESHOWS, OnArrangeSlideShows)
ON_COMMAND(IDS_SAVE_AND_CLOSE_VCD_PROJECT, OnSaveAndClose)
ON_UPDATE_COMMAND_UI(IDS_ARRANGE_SLIDESHOWS, OnUpdateSlideShowCommand)
ON_UPDATE_COMMAND_UI(IDS_SAVE_AND_CLOSE_VCD_PROJECT, OnUpdateSlideShowCommand)
END_MESSAGE_MAP()

namespace {

// The label a button shows: the tooltip, the text after the prompt's line break.
CString ButtonLabel(UINT command)
{
    const CString text = LoadResString(command);
    const int newline = text.Find(u'\n');
    // Find answers -1 when there is no break, and the whole text serves. "Arrange them\nArrange"
    // breaks at 12, so the label is taken from 13: "Arrange".
    return newline >= 0 ? text.Mid(newline + 1) : text;
}

} // namespace

BOOL BurnSlideShowMainFrame::InsertSlideShowButton(int index, UINT command)
{
    OUIToolBar* bar = GetMainToolBar();
    return bar != nullptr &&
           bar->InsertButton(index, command, ButtonStyle, RUNTIME_CLASS(OUISpecificTextToolBarButton), ButtonLabel(command));
}

BOOL BurnSlideShowMainFrame::CustomiseMainToolbar()
{
    OUIToolBar* bar = GetMainToolBar();
    if (!BurnUIMainFrame::CustomiseMainToolbar() || bar == nullptr)
        return FALSE;
    // Copies already on the bar go first, so that neither command ends up there twice.
    for (UINT command : {static_cast<UINT>(IDS_ARRANGE_SLIDESHOWS), static_cast<UINT>(IDS_SAVE_AND_CLOSE_VCD_PROJECT)}) {
        const int index = bar->CommandToIndex(command);
        if (index >= 0 && !bar->RemoveButton(index))
            return FALSE;
    }
    GetToolBarImages().AddCommandImage(IDS_ARRANGE_SLIDESHOWS, IDB_ARRANGE_SLIDESHOWS);
    GetToolBarImages().AddCommandImage(IDS_SAVE_AND_CLOSE_VCD_PROJECT, IDB_SAVE_AND_CLOSE_VCD);
    // The count is read again after the separator goes in: with six buttons the separator takes
    // index 6 and Save and Close index 7. The first insertion that fails stops the rest.
    return InsertSlideShowButton(1, IDS_ARRANGE_SLIDESHOWS) &&
           bar->InsertButton(bar->GetCount(), ID_SEPARATOR, 0, nullptr, CString()) &&
           InsertSlideShowButton(bar->GetCount(), IDS_SAVE_AND_CLOSE_VCD_PROJECT);
}

void BurnSlideShowMainFrame::InitPersistance()
{
    BurnUIMainFrame::InitPersistance();
    // A restored bar state may have lost the button's kind: it is made again in its place.
    OUIToolBar* bar = GetMainToolBar();
    const int index = bar != nullptr ? bar->CommandToIndex(IDS_ARRANGE_SLIDESHOWS) : -1;
    if (index >= 0 && bar->RemoveButton(index))
        InsertSlideShowButton(index, IDS_ARRANGE_SLIDESHOWS);
    BOOL maximised = FALSE;
    if (RestoreWindowPlacementHidden(m_hWnd, PlacementValue, maximised))
        SetOpenMaximised(maximised);
}

void BurnSlideShowMainFrame::SavePersistance()
{
    BurnUIMainFrame::SavePersistance();
    SaveWindowPlacementValue(m_hWnd, PlacementValue);
}

void BurnSlideShowMainFrame::OnArrangeSlideShows()
{
    // The cast gives null with no project running or one of another kind, and the command then
    // does nothing.
    if (auto* project = dynamic_cast<BurnSlideShowUI*>(BurnUI::Instance()))
        project->ArrangeSlideShows();
}

void BurnSlideShowMainFrame::OnSaveAndClose()
{
    auto* project = dynamic_cast<BurnSlideShowUI*>(BurnUI::Instance());
    CWnd* main = project != nullptr ? project->GetMainWnd() : nullptr;
    if (main == nullptr)
        return;
    // The flag is set before the message because SendMessage returns only after the close was
    // handled, and the save question is answered from the flag on the way.
    project->SetSaveAndClose(TRUE);
    main->SendMessage(WM_SYSCOMMAND, kSystemClose, 0);
}

void BurnSlideShowMainFrame::OnUpdateSlideShowCommand(CCmdUI* cmd)
{
    BurnUI* project = BurnUI::Instance();
    cmd->Enable(project != nullptr && project->GetEnablePreviewCmdUI(0));
}
