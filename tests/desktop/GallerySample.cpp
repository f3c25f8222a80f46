// The design gallery of a photo album's pages in a window of its own, for the desktop suite: the
// shipped library, six pages with real photos, the design's own pages as the gallery's cells.
// It reports on its standard output:
//   "cell <index> <x> <y> <width> <height>"   each visible cell's place on the screen, once up
//   "chose <index>"                            each time the gallery tells its parent of a choice
//   "hover <index>"                            whenever the cell under the pointer changes (-1 none)
#include <cstdio>
#include <memory>
#include <string>

#include "outside/common/AppRegistry.h"
#include "outside/uigdi/AlbumTool.h"
#include "outside/uigdi/PhotowellMode.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/editing/XmlDesignSwatchCell.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "tests/support/TestFolder.h"

namespace {

// InitInstance posts this rather than calling the handler directly, so the cells are measured from
// the message loop, once the gallery has been created and filled.
constexpr UINT WmReportCells = WM_APP;
constexpr UINT_PTR HoverPoll = 7;

// The flush matters when the output is a pipe: the line would otherwise sit in the buffer while
// the reader waits for it.
void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class SampleWindow : public CWnd {
public:
    XmlDesignSwatch gallery;

protected:
    // Only a selection change from control 341, the id InitInstance gives the gallery, is
    // reported, with -1 when no cell is chosen. Every notification is answered as handled with
    // result 0.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == UiGdi::AlbumWnd::AlbumSelChange && header->idFrom == 341) {
            XmlDesignSwatchCell* chosen = gallery.GetChosenCell();
            Report("chose " + std::to_string(chosen ? chosen->GetIndex() : -1));
        }
        *result = 0;
        return TRUE;
    }
    LRESULT OnReportCells(WPARAM, LPARAM)
    {
        // This starts as an empty range, so the loop prints nothing if the layout leaves both
        // values alone.
        int first = 0, last = -1;
        gallery.GetMode()->GetLayout()->GetVisibleRange(first, last);
        for (int i = first; i <= last; ++i) {
            CRect cell = gallery.ToPixels(gallery.GetMode()->GetLayout()->GetItemRect(i));
            // The layout's rectangle ignores scrolling: a cell at pixel 200 with the gallery
            // scrolled by 150 stands at 50 in its client area, which ClientToScreen then turns
            // into a screen position.
            cell.OffsetRect(0, -gallery.GetScrollTop());
            gallery.ClientToScreen(&cell);
            std::printf("cell %d %ld %ld %d %d\n", i, static_cast<long>(cell.left), static_cast<long>(cell.top),
                        cell.Width(), cell.Height());
        }
        std::fflush(stdout);
        // Polling starts only after the cells are written, so no hover line can come before them.
        SetTimer(HoverPoll, 50, nullptr);
        return 0;
    }
    // The hit cell is sampled every 50 ms and compared with the last one reported, so a cell
    // crossed between two ticks goes unreported.
    void OnTimer(UINT_PTR)
    {
        const int hover = gallery.GetSelectTool()->GetHitItem();
        if (hover != m_hover)
            Report("hover " + std::to_string(m_hover = hover));
    }
    DECLARE_MESSAGE_MAP()

private:
    int m_hover = -1;
};

BEGIN_MESSAGE_MAP(SampleWindow, CWnd)
ON_MESSAGE(WmReportCells, OnReportCells)
ON_WM_TIMER()
END_MESSAGE_MAP()

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                                u"Misc");
        CPtrArray chosen;
        // m_photos holds on to the items for the life of the application, while the array given to
        // the wizard carries only their pointers.
        for (const char* name : {"Bloated-Hero.jpg", "Bush-dog.jpg", "DSCN0614_small.jpg"}) {
            m_photos.emplace_back(new AlbumItem);
            m_photos.back()->CreateStatus()->SetPath(CString::FromUtf8((TestSupport::FixturePhotos() / name).string()));
            chosen.Add(m_photos.back().GetPtr());
        }
        m_wizard = std::make_unique<XmlDesignWizard>(u"Photo Album", DesignKindPhotoAlbum, chosen, CPtrArray(),
                                                     CPtrArray());
        if (!m_wizard->Prepare())
            return FALSE;
        const char16_t* layouts[] = {u"Album One Photo", u"Album Two Photos", u"Album Three Photos"};
        for (int i = 0; i < 6; ++i) {
            Kernel::CPtr<XmlDesignWizardPage> page(new XmlDesignWizardPage);
            page->SetLayout(layouts[i % 3]);
            page->SetBackground(u"Linen");
            page->SetTitleText(u"Summer");
            page->SetTitleFont(u"DejaVu Serif");
            // Page i takes i % 3 + 1 photos to match its layout, starting from a different photo
            // each time. Page 4 has two, numbers 1 and 2; page 5 has three, numbers 2, 0 and 1.
            // Pages 3 to 5 repeat pages 0 to 2.
            for (int photo = 0; photo <= i % 3; ++photo)
                page->SetPhotoItemID(photo, m_photos[static_cast<std::size_t>((i + photo) % 3)]->GetID());
            m_wizard->AppendPage(page.GetPtr());
        }
        m_wizard->SetActivePage(m_wizard->GetPageAt(0));
        auto* window = new SampleWindow;
        if (!window->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Gallery Sample",
                              WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 360, 400, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = window;
        // The 20 pixel margin leaves part of the window outside the gallery where the pointer can
        // rest. The id must stay equal to the one OnNotify tests.
        window->gallery.Create(window, CRect(20, 20, 320, 340), WS_CHILD | WS_VISIBLE, 341);
        window->gallery.SetBackgroundColour(::GetSysColor(COLOR_BTNFACE));
        window->gallery.SyncWithPages();
        window->PostMessage(WmReportCells);
        return TRUE;
    }

    int ExitInstance() override
    {
        // The wizard goes before the base class shuts down and while m_photos still holds the
        // items it was given.
        m_wizard.reset();
        return CWinApp::ExitInstance();
    }

private:
    std::vector<Kernel::CPtr<AlbumItem>> m_photos;
    std::unique_ptr<XmlDesignWizard> m_wizard;
};

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before AfxWinMain runs, which finds it through the
    // framework instead of taking it as an argument.
    SampleApp app;
    return AfxWinMain(argc, argv);
}
