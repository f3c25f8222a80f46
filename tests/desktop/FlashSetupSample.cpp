// The Flash slideshow wizard's setup page alone in its sheet, for the desktop suite: the shipped
// gallery styles and music, the fixture photos as the slides. It reports on its standard output,
// places measured from the sheet's top-left corner (the window manager may still move it):
//   "cell <index> <x> <y> <width> <height> <style>"  each gallery cell's place, once up
//   "editor <label>|<x> <y> <width> <height>"   each parameter editor's place, after every rebuild
//   "arrows <x> <y> <width> <height>"           the number editor's arrows
//   "preset <name>"                             the style the page works on, after every change
//   "param <label>=<value>"                     each of its parameters, after every change
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/dialogs/PropertySheet.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TempFolder.h"
#include "src/slideshow/FlashPreview.h"
#include "src/slideshow/FlashSlideShowSetupPage.h"
#include "tests/support/TestFolder.h"

namespace {

class InstalledSeam : public MainFrameAppSeam {
public:
    std::unique_ptr<LocalMachine> machine;
    std::unique_ptr<CurrentUser> user;
    LocalMachine* GetLocalMachine() override { return machine.get(); }
    CurrentUser* GetCurrentUser() override { return user.get(); }
};

void Print(const CString& line)
{
    std::printf("%s\n", line.ToUtf8().c_str());
    std::fflush(stdout);
}

CString Place(CRect rect, CWnd* window)
{
    if (rect.IsRectNull())
        window->GetWindowRect(&rect);
    CRect sheet;
    window->GetTopLevelParent()->GetWindowRect(&sheet);
    rect.OffsetRect(-sheet.left, -sheet.top);
    CString text;
    text.Format(u"%ld %ld %d %d", static_cast<long>(rect.left), static_cast<long>(rect.top), rect.Width(),
                rect.Height());
    return text;
}

// The page that says what it holds after each change the user makes.
class ReportingPage : public FlashSlideShowSetupPage {
public:
    ReportingPage() : FlashSlideShowSetupPage(nullptr) {}

    void ReportCells()
    {
        // What the page does while it is made is not the user's.
        m_ready = true;
        FlashSlideShowGallery& gallery = GetGallery();
        for (int i = 0; i < gallery.GetCellCount(); ++i) {
            CRect cell = gallery.GetCellRect(i);
            gallery.ClientToScreen(&cell);
            CString index;
            index.Format(u"cell %d ", i);
            const auto* item = static_cast<const FlashSlideShowGalleryItem*>(gallery.GetCell(i));
            Print(index + Place(cell, &gallery) + u" " + item->GetPreset()->GetName());
        }
    }
    void ReportState()
    {
        if (!m_ready)
            return;
        std::vector<const ShockPresetCustomParamCtrl*> editors;
        for (const auto& control : GetParamControls())
            editors.push_back(control.GetPtr());
        if (editors == m_reported) {
            ReportValues();
            return;
        }
        m_reported = editors;
        for (const auto& control : GetParamControls())
            if (CWnd* editor = control->GetEditor()) {
                Print(u"editor " + control->GetLabelText() + u"|" + Place(CRect(), editor));
                if (auto* spinning = dynamic_cast<OUIUnitSpinningEdit*>(editor))
                    Print(u"arrows " + Place(CRect(), &spinning->GetArrows()));
            }
        ReportValues();
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const BOOL handled = FlashSlideShowSetupPage::OnCommand(wParam, lParam);
        ReportSoon();
        return handled;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const BOOL handled = FlashSlideShowSetupPage::OnNotify(wParam, lParam, result);
        ReportSoon();
        return handled;
    }
    // The report waits until the page is at rest: its editors made again and laid out.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WmReport) {
            m_reportPosted = false;
            ReportState();
            return 0;
        }
        return FlashSlideShowSetupPage::WindowProc(message, wParam, lParam);
    }

private:
    static constexpr UINT WmReport = WM_APP + 1;

    void ReportSoon()
    {
        if (m_ready && !m_reportPosted && m_hWnd != nullptr)
            m_reportPosted = PostMessage(WmReport) != FALSE;
    }
    void ReportValues()
    {
        const Kernel::CPtr<ShockPreset> preset = GetCurrentPreset();
        Print(u"preset " + preset->GetName());
        for (int i = 0; i < preset->GetParamCount(); ++i) {
            ShockPresetCustomParam param;
            if (preset->GetParam(i, param))
                Print(u"param " + param.GetLabel() + u"=" + param.GetValue());
        }
    }

    bool m_ready = false;
    bool m_reportPosted = false;
    std::vector<const ShockPresetCustomParamCtrl*> m_reported; // the editors last reported
};

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                                u"Misc");
        m_seam.machine = std::make_unique<LocalMachine>();
        m_seam.user = std::make_unique<CurrentUser>();
        MainFrame::SetAppSeam(&m_seam);
        m_folder = TempFolder::Instance().CreateSubFolder(TRUE);
        CStringArray pictures;
        CStringArray thumbnails;
        for (const char* name : {"Bush-dog.jpg", "DSCN0614_small.jpg", "dsc_09827.jpg"}) {
            CString picture;
            CString thumbnail;
            if (MakeFlashSlide(CString::FromUtf8((TestSupport::FixturePhotos() / name).string()), CSize(),
                               O2DLtGeneral(), m_folder, picture, thumbnail)) {
                pictures.Add(picture);
                thumbnails.Add(thumbnail);
            }
        }
        m_page = std::make_unique<ReportingPage>();
        m_page->SetWizardFolder(m_folder);
        m_page->SetSlides(pictures, thumbnails);
        m_sheet = std::make_unique<CPropertySheet>(u"Flash Setup Sample");
        m_sheet->AddPage(m_page.get());
        m_sheet->SetWizardMode();
        if (!m_sheet->Create(nullptr))
            return FALSE;
        m_pMainWnd = m_sheet.get();
        m_sheet->ShowWindow(SW_SHOW);
        m_page->ReportCells();
        m_page->ReportState();
        return TRUE;
    }

    int ExitInstance() override
    {
        m_sheet.reset();
        m_page.reset();
        MainFrame::SetAppSeam(nullptr);
        TempFolder::DeleteFolder(m_folder);
        return CWinApp::ExitInstance();
    }

private:
    InstalledSeam m_seam;
    CString m_folder;
    std::unique_ptr<ReportingPage> m_page;
    std::unique_ptr<CPropertySheet> m_sheet;
};

} // namespace

int main(int argc, char** argv)
{
    SampleApp app;
    return AfxWinMain(argc, argv);
}
