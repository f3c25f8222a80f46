// A swatch hosted in a dialog beside an edit control, with the album view of the same album
// below, for the desktop suite. The dialog hands its key messages to the swatch, as the swatches'
// hosts do. It reports on the standard output:
//   "cell <index> <x> <y> <width> <height>"   each swatch cell's place on the screen, once up
//   "edit <x> <y> <width> <height>"            the edit control's place
//   "selection swatch <indices> main <indices>" whenever either selection changes
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/commandtargets/SwatchPhotowellModeCT.h"
#include "src/document/LumivaultDoc.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/ViewModeId.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "tests/desktop/SampleAlbum.h"

namespace {

constexpr UINT WmReportCells = WM_APP;
constexpr int PhotoCount = 8;

PhotowellMode* g_main = nullptr;
PhotowellSwatch* g_swatch = nullptr;

std::string Indices(PhotowellMode* mode)
{
    std::string out;
    for (int i = 0; mode != nullptr && i < mode->GetSelection().GetCount(); ++i)
        out += " " + std::to_string(mode->GetItemIndex(mode->GetSelection().GetAt(i)));
    return out;
}

void ReportSelections()
{
    static std::string reported;
    const std::string line = "selection swatch" + Indices(g_swatch != nullptr ? g_swatch->GetPhotowellMode() : nullptr) +
                             " main" + Indices(g_main);
    if (line == reported)
        return;
    reported = line;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The Album view's photowell without the watcher of files, which this album has none of.
class SampleMode : public PhotowellMode {
public:
    BOOL OnHint(Hint* hint) override
    {
        const BOOL result = PhotowellMode::OnHint(hint);
        ReportSelections();
        return result;
    }

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

AlbumViewMode* MakeSampleMode()
{
    return new SampleMode;
}

class SampleDialog : public CWnd {
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (g_swatch != nullptr && g_swatch->TranslateAccelerator(msg))
            return TRUE;
        return CWnd::PreTranslateMessage(msg);
    }
    CEdit edit;

protected:
    LRESULT OnReportCells(WPARAM, LPARAM)
    {
        PhotowellMode* mode = g_swatch->GetPhotowellMode();
        for (int i = 0; mode != nullptr && i < mode->GetItemCount(); ++i) {
            CRect cell;
            mode->GetLayout()->GetItemRect(i, cell);
            mode->ModeToClientRect(cell);
            g_swatch->GetView()->ClientToScreen(&cell);
            std::printf("cell %d %ld %ld %d %d\n", i, static_cast<long>(cell.left), static_cast<long>(cell.top),
                        cell.Width(), cell.Height());
        }
        CRect place;
        edit.GetWindowRect(&place);
        std::printf("edit %ld %ld %d %d\n", static_cast<long>(place.left), static_cast<long>(place.top), place.Width(),
                    place.Height());
        std::fflush(stdout);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleDialog, CWnd)
ON_MESSAGE(WmReportCells, OnReportCells)
END_MESSAGE_MAP()

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_document = std::make_unique<LumivaultDoc>();
        m_document->AppendItems(MakeSamplePhotos(PhotoCount));
        SetModeConstructor(ViewModeId::Photowell, &MakeSampleMode);
        PhotowellSwatch::SetCommandTargetMaker(&SwatchPhotowellModeCT::Make);
        auto* dialog = new SampleDialog;
        if (!dialog->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Swatch Sample",
                              WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 760, 620, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = dialog;
        if (!dialog->edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(10, 10, 300, 34), dialog, 1001))
            return FALSE;
        // The album view below, the one a click or Ctrl+A in the swatch must leave alone.
        auto* view = new LumivaultView;
        m_document->AddView(view);
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(10, 320, 740, 580), dialog, 0xE900))
            return FALSE;
        view->SetMode(ViewModeId::Photowell);
        g_main = dynamic_cast<PhotowellMode*>(view->GetMode());
        g_swatch = new PhotowellSwatch;
        g_swatch->CreateWithMode(dialog, CRect(10, 44, 740, 310), ViewModeId::PhotowellSwatch);
        AlbumItemArray handed;
        for (int i = PhotoCount - 1; i >= 2; --i)
            handed.Add(m_document->GetItemAt(i));
        g_swatch->SetItems(handed);
        dialog->edit.SetFocus();
        dialog->PostMessage(WmReportCells);
        return TRUE;
    }

private:
    std::unique_ptr<LumivaultDoc> m_document;
};

} // namespace

int main(int argc, char** argv)
{
    SampleApp app;
    return AfxWinMain(argc, argv);
}
