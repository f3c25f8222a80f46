// The Album view's own mode and select tool over an album of twelve photos made in memory, for
// the desktop suite. It reports on the standard output:
//   "cell <index> <x> <y> <width> <height>"   each cell's place on the screen, once the view is up
//   "selection <index>..."                    the selected cells by index, whenever that changes
#include <cstdio>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/document/LumivaultDoc.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "tests/desktop/SampleAlbum.h"

#include <memory>

namespace {

constexpr UINT WmReportCells = WM_APP;
constexpr int PhotoCount = 12;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The photowell without the watcher of files, which this album has none of.
class SampleMode : public PhotowellMode {
public:
    BOOL OnHint(Hint* hint) override
    {
        const BOOL result = PhotowellMode::OnHint(hint);
        std::string line = "selection";
        for (int i = 0; i < GetSelection().GetCount(); ++i)
            line += " " + std::to_string(GetItemIndex(GetSelection().GetAt(i)));
        if (line != m_reported) {
            m_reported = line;
            Report(line);
        }
        return result;
    }

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }

private:
    std::string m_reported = "selection";
};

AlbumViewMode* MakeSampleMode()
{
    return new SampleMode;
}

class SampleFrame : public CWnd {
public:
    LumivaultView* view = nullptr;

protected:
    void OnSize(UINT, int cx, int cy)
    {
        if (view != nullptr && view->GetSafeHwnd() != nullptr)
            view->MoveWindow(0, 0, cx, cy);
    }
    LRESULT OnReportCells(WPARAM, LPARAM)
    {
        auto* mode = dynamic_cast<PhotowellMode*>(view->GetMode());
        for (int i = 0; mode != nullptr && i < mode->GetItemCount(); ++i) {
            CRect cell;
            mode->GetLayout()->GetItemRect(i, cell);
            mode->ModeToClientRect(cell);
            view->ClientToScreen(&cell);
            Report("cell " + std::to_string(i) + " " + std::to_string(cell.left) + " " + std::to_string(cell.top) +
                   " " + std::to_string(cell.Width()) + " " + std::to_string(cell.Height()));
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleFrame, CWnd)
ON_WM_SIZE()
ON_MESSAGE(WmReportCells, OnReportCells)
END_MESSAGE_MAP()

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_document = std::make_unique<LumivaultDoc>();
        m_document->AppendItems(MakeSamplePhotos(PhotoCount));
        SetModeConstructor(ViewModeId::Photowell, &MakeSampleMode);
        auto* frame = new SampleFrame;
        if (!frame->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Select Sample",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 940, 420, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = frame;
        CRect client;
        frame->GetClientRect(&client);
        frame->view = new LumivaultView;
        m_document->AddView(frame->view);
        if (!frame->view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, client, frame, 0xE900))
            return FALSE;
        frame->view->SetMode(ViewModeId::Photowell);
        frame->PostMessage(WmReportCells);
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
