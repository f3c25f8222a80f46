// "Choose Icon" on a picture file, for the desktop suite: the dialog opens on the file with the
// crop tool chosen. It reports on the standard output:
//   "square <left> <top> <right> <bottom>"   the crop square in the picture's pixels, once the
//                                            picture is in and after every drag
//   "corners <x1> <y1> <x2> <y2>"            the square's top-left and bottom-right corners in
//                                            the dialog's client area, with the first square
// The first argument is the picture file.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "src/dialogs/AlbumItemTagIconDlg.h"
#include "src/dialogs/TagIconBitmapWnd.h"
#include "src/document/LumivaultDoc.h"

namespace {

constexpr UINT WmWatchLoad = WM_APP;

CString g_picture;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Numbers(long a, long b, long c, long d)
{
    return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d);
}

class SampleDialog : public AlbumItemTagIconDlg {
public:
    SampleDialog() : AlbumItemTagIconDlg(static_cast<AlbumItemTagIcon*>(nullptr), TRUE) {}

    void SetCropRect(const CRect& rect) override
    {
        AlbumItemTagIconDlg::SetCropRect(rect);
        ReportSquare();
    }
    void ReportSquare()
    {
        const CRect& crop = GetCropRect();
        Report("square " + Numbers(crop.left, crop.top, crop.right, crop.bottom));
    }
    void ReportCorners()
    {
        CRect shown = GetEditor()->BitmapToWindow(GetCropRect());
        GetEditor()->ClientToScreen(&shown);
        ScreenToClient(&shown);
        Report("corners " + Numbers(shown.left, shown.top, shown.right - 1, shown.bottom - 1));
    }

protected:
    LRESULT OnWatchLoad(WPARAM, LPARAM)
    {
        if (IsLoading()) {
            PostMessage(WmWatchLoad);
            return 0;
        }
        SelectTool(2);
        ReportSquare();
        ReportCorners();
        return 0;
    }
    void PostNcDestroy() override { AfxGetApp()->m_pMainWnd = nullptr; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleDialog, AlbumItemTagIconDlg)
ON_MESSAGE(WmWatchLoad, OnWatchLoad)
END_MESSAGE_MAP()

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (g_picture.IsEmpty())
            return FALSE;
        m_document = std::make_unique<LumivaultDoc>();
        m_document->OnNewDocument();
        m_dialog = std::make_unique<SampleDialog>();
        if (!m_dialog->Create(SampleDialog::IDD))
            return FALSE;
        m_pMainWnd = m_dialog.get();
        m_dialog->SetWindowText(u"Tag Icon Sample");
        m_dialog->SetFilePath(g_picture);
        m_dialog->SelectSource(TagIconSourceFile);
        m_dialog->ShowWindow(SW_SHOW);
        m_dialog->PostMessage(WmWatchLoad);
        return TRUE;
    }
    int ExitInstance() override
    {
        m_dialog.reset();
        m_document.reset();
        return CWinApp::ExitInstance();
    }

private:
    std::unique_ptr<LumivaultDoc> m_document;
    std::unique_ptr<SampleDialog> m_dialog;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        g_picture = CString::FromUtf8(argv[1]);
    SampleApp app;
    return AfxWinMain(argc, argv);
}
