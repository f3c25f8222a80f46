// An item picker's swatch over an album of eight photos made in memory, for the desktop suite.
// It reports on the standard output:
//   "box <index> <x> <y> <width> <height>"   each cell's check box on the screen, once it is up
//   "checks <index>..."                      the checked cells by index, whenever that changes
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/document/LumivaultDoc.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "src/views/swatch/SelectItemSwatchMode.h"
#include "tests/desktop/SampleAlbum.h"

namespace {

constexpr UINT WmReportBoxes = WM_APP;
// PickerTest.cpp waits for eight "box" lines and clicks cells by index, so a change here has to be
// matched there.
constexpr int PhotoCount = 8;

// Flushed at once because standard output into a pipe is buffered in blocks: a test waiting for a
// line would otherwise not get it while the sample runs.
void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The slideshow picker, reporting its checks; no watcher of files, which this album has none of.
class SampleMode : public SlideShowSwatchMode {
public:
    // The base class handles the hint first, so the loop reads the checks as they stand
    // afterwards. Many hints may leave them alone; comparing with the last line keeps those
    // silent. With 2 checked, ticking 5 turns "checks 2" into "checks 2 5", in index order
    // whatever the order of the clicks.
    BOOL OnHint(Hint* hint) override
    {
        const BOOL result = SlideShowSwatchMode::OnHint(hint);
        std::string line = "checks";
        for (int i = 0; i < GetItemCount(); ++i)
            if (GetCheckSelection()->Contains(static_cast<SelectItemSwatchModeItem*>(GetItem(i))))
                line += " " + std::to_string(i);
        if (line != m_reported) {
            m_reported = line;
            Report(line);
        }
        return result;
    }

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }

private:
    // Equals the line for no checks, so nothing is printed before the first tick, while clearing
    // the last tick prints a bare "checks".
    std::string m_reported = "checks";
};

AlbumViewMode* MakeSampleMode()
{
    return new SampleMode;
}

class SampleFrame : public CWnd {
public:
    SlideShowSwatch* swatch = nullptr;

protected:
    // A box is stored relative to its cell. With a cell at (10, 20) in the view and its box at (4,
    // 6), the box lands at (14, 26), and ClientToScreen then adds the view's place on the screen.
    LRESULT OnReportBoxes(WPARAM, LPARAM)
    {
        PhotowellMode* mode = swatch->GetPhotowellMode();
        CWnd* view = swatch->GetView();
        for (int i = 0; mode != nullptr && i < mode->GetItemCount(); ++i) {
            CRect cell;
            mode->GetLayout()->GetItemRect(i, cell);
            mode->ModeToClientRect(cell);
            auto* layout = dynamic_cast<CheckBoxItemLayout*>(mode->GetItem(i)->GetLayout());
            // A cell without a check box gets no line, and the later ones keep their own index.
            if (layout == nullptr)
                continue;
            CRect box = layout->m_checkBoxRect;
            box.OffsetRect(cell.TopLeft());
            view->ClientToScreen(&box);
            Report("box " + std::to_string(i) + " " + std::to_string(box.left) + " " + std::to_string(box.top) + " " +
                   std::to_string(box.Width()) + " " + std::to_string(box.Height()));
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleFrame, CWnd)
ON_MESSAGE(WmReportBoxes, OnReportBoxes)
END_MESSAGE_MAP()

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_document = std::make_unique<LumivaultDoc>();
        const CPtrArray items = MakeSamplePhotos(PhotoCount);
        AlbumItemArray handed;
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            handed.Add(static_cast<AlbumItem*>(items[i]));
        m_document->AppendItems(items);
        // Done before the swatch is created and filled, so that the mode it gets is SampleMode.
        SetModeConstructor(ViewModeId::SlideShowSwatch, &MakeSampleMode);
        auto* frame = new SampleFrame;
        if (!frame->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Picker Sample",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 360, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = frame;
        CRect client;
        frame->GetClientRect(&client);
        frame->swatch = new SlideShowSwatch;
        if (!frame->swatch->CreateSwatch(frame, client))
            return FALSE;
        frame->swatch->SetItems(handed);
        // Posted rather than sent, so the boxes are measured from the message loop, after
        // InitInstance has returned.
        frame->PostMessage(WmReportBoxes);
        return TRUE;
    }

private:
    std::unique_ptr<LumivaultDoc> m_document;
};

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before AfxWinMain, which finds it and calls its
    // InitInstance.
    SampleApp app;
    return AfxWinMain(argc, argv);
}
