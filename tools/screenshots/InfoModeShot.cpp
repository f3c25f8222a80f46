/*
 * Drives the running main window through its information areas, capturing it for the tag search
 * and for the import, and then captures a picker swatch and the item picker dialog over the first
 * album items. Area and search changes go through the document's view history as commands, while
 * checks and the choice of import are carried out directly. The album's search and area are reset
 * between the two halves, because both work on the same document and window.
 */
#include "tools/screenshots/InfoModeShot.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/Resources.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/app/LumivaultApp.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/ContextControlBar.h"
#include "src/frame/MainFrame.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/tags/SmartMediaTypeTag.h"
#include "src/tags/SmartTagCommands.h"
#include "src/views/AlbumViews.h"
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/commands/CmdSelectItemSwatchMode.h"
#include "src/views/swatch/PhotowellInfoMode.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "src/views/swatch/SelectItemDlg.h"
#include "src/views/swatch/SelectItemSwatchMode.h"
#include "tools/screenshots/AlbumViewShot.h"

namespace {

bool Report(bool saved, const std::string& path)
{
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

void Settle()
{
    // The condition is never true, so messages are pumped for the whole time.
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
}

bool SaveWindow(CWnd* window, const std::filesystem::path& path)
{
    // Pending painting is done first, then the window gets time to settle before its picture is
    // taken.
    window->UpdateWindow();
    Settle();
    return Report(SaveWindowImage(window->GetSafeHwnd(), path.string().c_str()) != FALSE, path.string());
}

// A step of the Back and Forward history, as the area's commands record one.
void ViewStep(Cmd* command)
{
    // The reference is held for the whole call, so a command passed straight from new stays alive
    // while it runs and is released here if neither stack keeps it.
    Kernel::CPtr<Cmd> held = command;
    ExecuteCommand(command, *g_pAlbumDoc->GetViewHistoryStack(FALSE), *g_pAlbumDoc->GetViewHistoryStack(TRUE));
}

// Only the tag on in the photowell's search.
void SearchByOnly(AlbumItemTag* tag)
{
    // The command takes three arrays that run in step: tag, state and flag at the same index
    // belong together. With three tags and the second one wanted, the states are 0, 1, 0. A null
    // tag matches none of them, so every tag is turned off.
    CPtrArray tags;
    g_pAlbumDoc->GetAllTags(tags);
    CArray<int> states, flags;
    for (INT_PTR i = 0; i < tags.GetSize(); ++i) {
        states.Add(tags[i] == tag ? 1 : 0);
        flags.Add(0);
    }
    ViewStep(new CmdPhotowellModeEnableTag(nullptr, 304, FALSE, tags, states, flags, 1));
}

// Takes the cells at 0, 2, 4 and so on, so eight items give four checked cells and four unchecked
// ones; an empty mode gives an empty list.
SelectItemSwatchModeItemList EveryOther(SelectItemSwatchMode* mode)
{
    SelectItemSwatchModeItemList cells;
    for (int i = 0; i < mode->GetItemCount(); i += 2)
        cells.Add(static_cast<SelectItemSwatchModeItem*>(mode->GetItem(i)));
    return cells;
}

void Check(SelectItemSwatchMode* mode, const SelectItemSwatchModeItemList& cells)
{
    // The command is run by itself and put on no history stack, so checking cells adds no step to
    // Back and Forward.
    Kernel::CPtr<Cmd> command = new CmdSelectItemSwatchModeCheckSelectionSet(mode, 410, FALSE, cells);
    command->Do();
}

// Shows the swatch in a bare window without the picker dialog around it. The swatch is deleted
// here only if its creation failed; once created, it is ended by destroying its window.
bool SavePickerSwatch(const SelectItemDlg::ItemArray& items, const std::filesystem::path& path)
{
    CWnd dialog;
    if (!dialog.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Slideshow Photos",
                         WS_POPUP | WS_VISIBLE, 60, 60, 440, 250, nullptr, nullptr))
        return Report(false, path.string());
    auto* swatch = new SlideShowSwatch;
    bool saved = false;
    if (swatch->CreateSwatch(&dialog, CRect(10, 10, 430, 240))) {
        swatch->SetItems(items);
        if (auto* mode = dynamic_cast<SelectItemSwatchMode*>(swatch->GetPhotowellMode()))
            Check(mode, EveryOther(mode));
        // The checks are followed by two full seconds of message pumping, so that work done
        // through the message loop can reach the picture.
        PumpUntil([] { return false; }, std::chrono::seconds(2));
        saved = SaveWindow(&dialog, path);
        swatch->DestroyWindow();
    } else {
        delete swatch;
        Report(false, path.string());
    }
    dialog.DestroyWindow();
    return saved;
}

// The slideshow's picker, as its feature will derive it.
class SlideShowPickerDlg : public SelectItemDlg {
public:
    // A swatch that could not be created is deleted at once and null is returned, so the dialog
    // never receives a half-made one.
    PhotowellSwatch* CreatePicker(const CRect& rect) override
    {
        auto* swatch = new SlideShowSwatch;
        if (swatch->CreateSwatch(this, rect))
            return swatch;
        delete swatch;
        return nullptr;
    }
    void GetTitle(CString& title) override { title = LoadResString(IDS_SELECT_SLIDESHOW_PHOTOS); }
    void GetAddButtonText(CString& text) override { text = LoadResString(IDS_SLIDESHOW_ADD_PHOTOS); }
    SelectItemSwatchMode* Mode() const
    {
        // Null before the picker exists, and also when its mode is of another type, so callers
        // test the result.
        return m_picker != nullptr ? dynamic_cast<SelectItemSwatchMode*>(m_picker->GetPhotowellMode()) : nullptr;
    }
};

bool SaveItemPicker(const SelectItemDlg::ItemArray& items, const std::filesystem::path& path)
{
    SlideShowPickerDlg dialog;
    // The three lists overlap: the first item is held, up to three following ones are the search
    // result, and the full list is the album. With eight items they have 1, 3 and 8 entries; with
    // one item the search is empty.
    SelectItemDlg::ItemArray held, search;
    if (items.GetSize() > 0)
        held.Add(items[0]);
    for (INT_PTR i = 1; i < items.GetSize() && i < 4; ++i)
        search.Add(items[i]);
    dialog.SetItemLists(held, search, items);
    // The dialog is created modeless, so this function keeps control and can check cells and take
    // the picture while it is open.
    if (!dialog.Create(IDD_SELECT_ITEM, nullptr))
        return Report(false, path.string());
    dialog.ShowWindow(SW_SHOW);
    if (SelectItemSwatchMode* mode = dialog.Mode())
        Check(mode, EveryOther(mode));
    PumpUntil([] { return false; }, std::chrono::seconds(2));
    const bool saved = SaveWindow(&dialog, path);
    dialog.DestroyWindow();
    return saved;
}

} // namespace

bool SaveInfoModeShots(LumivaultApp& app, const std::filesystem::path& folder)
{
    MainFrame* frame = MainFrame::GetMainFrame();
    auto* bar = frame != nullptr ? dynamic_cast<ContextControlBar*>(frame->GetContextBar()) : nullptr;
    PhotowellInfoMode* mode = GetActiveInfoMode();
    if (frame == nullptr || bar == nullptr || mode == nullptr || g_pAlbumDoc == nullptr)
        return Report(false, (folder / "mainwindow-info-tag-search.png").string());
    // The tag-search area with the search pages of the Context Tools bar.
    if (bar->GetCurrentKey() != ContextBar::SearchPages)
        frame->SendMessage(WM_COMMAND, ID_PHOTO_SEARCH);
    if (SmartMediaTypeTag* photos = FindSmartMediaTypeTag())
        SearchByOnly(photos);
    // The last argument is the area: 1 is the tag search, 2 the import and 0 none. GetAreaType
    // reports the same numbers, which is how each picture is checked below.
    ViewStep(new CmdPhotowellInfoModeAreaType(nullptr, 272, FALSE, 1));
    // The layout and the state of the controls are brought up to date by hand before the capture.
    frame->RecalcLayout(TRUE);
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
    bool saved = SaveWindow(app.m_pMainWnd, folder / "mainwindow-info-tag-search.png") && mode->GetAreaType() == 1;
    frame->SendMessage(WM_COMMAND, ID_PHOTO_SEARCH);

    // The import area showing the album's import.
    if (SmartImportSessionTag* imports = FindSmartImportSessionTag();
        imports != nullptr && g_pAlbumDoc->GetImportSessionCount() > 0) {
        CArray<GUID> ids;
        ids.Add(g_pAlbumDoc->GetImportSessionAt(0)->GetID());
        Kernel::CPtr<Cmd> choose = new CmdItemImportSessionTag(443, FALSE, imports, ids);
        choose->Do();
        SearchByOnly(imports);
    }
    ViewStep(new CmdPhotowellInfoModeAreaType(nullptr, 272, FALSE, 2));
    // The earlier result stands last in the condition, so this picture is taken even when the one
    // before it failed. The two pickers below follow the same order.
    saved = SaveWindow(app.m_pMainWnd, folder / "mainwindow-info-import.png") && mode->GetAreaType() == 2 && saved;

    // Back to the whole album without an area, as the later shots expect.
    SearchByOnly(nullptr);
    ViewStep(new CmdPhotowellInfoModeAreaType(nullptr, 272, FALSE, 0));
    Settle();

    SelectItemDlg::ItemArray items;
    // At most eight items are used; a smaller album gives shorter lists.
    for (int i = 0; i < g_pAlbumDoc->GetItemCount() && i < 8; ++i)
        items.Add(g_pAlbumDoc->GetItemAt(i));
    saved = SavePickerSwatch(items, folder / "picker-swatch.png") && saved;
    saved = SaveItemPicker(items, folder / "item-picker.png") && saved;
    return saved;
}
