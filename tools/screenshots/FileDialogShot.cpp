// The open-file dialog with a panel: its picture is taken by the hook that stands in for the
// user, once Qt's file dialog has listed the sample folder.
#include "tools/screenshots/FileDialogShot.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFileDialog>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <utility>
#include <fstream>

#include "platform/ui/ResourceTable.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/host/QtHost.h"
#include "src/dialogs/HDImportDlg.h"

namespace {

constexpr UINT kPanel = 250;

// A dialog template in text form. The hidden static 1119 spans the left 170 units, and the panel's
// own controls start at 175, to the right of it.
const char kPanelTemplate[] = "DIALOG 0 0 276 133 \"\"\n"
                              "STYLE WS_CHILD DS_CONTROL\n"
                              "CONTROL 1119 Static \"\" 0 0 170 130 NOT WS_VISIBLE\n"
                              "CONTROL -1 Button \"Preview\" 175 19 91 78 BS_GROUPBOX\n"
                              "CONTROL 1078 Button \"Get &Photos\" 175 100 60 14 WS_TABSTOP\n"
                              "CONTROL 1027 Button \"&Sub Directories\" 176 117 64 10 BS_AUTOCHECKBOX WS_TABSTOP\n"
                              "END\n";

// Registers the template on the first call and returns the same module handle afterwards.
// Everything here is static because the table points at the data and the handle is used after this
// function has returned.
HINSTANCE PanelModule()
{
    // The size leaves out the terminating null of the string.
    static const ResourceData data[] = {
        {u"DIALOG", kPanel, reinterpret_cast<const unsigned char*>(kPanelTemplate), sizeof kPanelTemplate - 1}};
    static const ResourceTable table{0, nullptr, 1, data, 0, nullptr, 0, 0};
    static HINSTANCE module = RegisterResourceTable(&table);
    return module;
}

} // namespace

int SaveFileDialogWithPanel(const std::filesystem::path& folder)
{
    const std::filesystem::path sample = folder / "file-dialog-sample";
    std::filesystem::create_directories(sample / "Lisbon");
    // The files hold only a word, which is enough for a list of names. notes.txt matches just the
    // All Files filter.
    for (const char* name : {"harbour.jpg", "tram.jpg", "sunset.png", "notes.txt"})
        std::ofstream(sample / name) << "sample";
    const CString sampleFolder = CString::FromUtf8(sample.string());

    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST,
                       u"Common Media Files|*.jpg;*.png|All Files (*.*)|*.*||");
    // OFN_ENABLETEMPLATE makes the dialog read the instance and template name set below; without
    // it the panel would not appear.
    dialog.m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLESIZING;
    dialog.m_ofn.hInstance = PanelModule();
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(kPanel);
    // The structure keeps only a pointer, so sampleFolder is a named string that outlives DoModal.
    dialog.m_ofn.lpstrInitialDir = sampleFolder;
    dialog.m_ofn.lpstrTitle = u"Add Photos";
    // Stays false if the hook is never called, which is then reported as a failure.
    bool saved = false;
    // The hook runs inside DoModal and captures local variables by reference, so it has to be
    // removed before this function returns.
    SetCommonDialogAnswer([&](const CommonDialogRequest& request) -> std::optional<CommonDialogAnswer> {
        // Qt lists a folder on a thread of its own; the picture waits for it a little.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 600) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        // The template window is the panel; its parent is the whole dialog, which is what the
        // picture should show.
        saved = SaveWindowImage(::GetParent(request.templateWindow), (folder / "filedialog-panel.png").c_str()) != FALSE;
        // A default answer will do, since the result of DoModal is not used.
        return CommonDialogAnswer{};
    });
    dialog.DoModal();
    SetCommonDialogAnswer(nullptr);
    // Removed only once the dialog that lists the folder has ended.
    std::filesystem::remove_all(sample);
    std::printf(saved ? "wrote %s\n" : "could not write %s\n", (folder / "filedialog-panel.png").c_str());
    return saved ? 0 : 1;
}

// Works like SaveFileDialogWithPanel, but the hook also chooses a photo and waits for its preview,
// so the files must be real images that can be decoded.
int SaveAddPhotosDialog(const std::filesystem::path& folder)
{
    const std::filesystem::path sample = folder / "add-photos-sample";
    std::filesystem::create_directories(sample / "Lisbon");
    // Photos of their own: a sky over a sea, in four sizes.
    const std::pair<const char*, QSize> photos[] = {{"harbour.jpg", {640, 480}}, {"tram.jpg", {480, 640}},
                                                    {"sunset.jpg", {800, 450}}, {"lighthouse.jpg", {300, 300}}};
    for (const auto& [name, size] : photos) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, size.height());
        sky.setColorAt(0, QColor(70, 130, 200));
        // The colour changes from sky to sea between 0.6 and 0.61 of the height. In a 480 pixel
        // image that is from 288 to about 293, which reads as a sharp horizon.
        sky.setColorAt(0.6, QColor(250, 200, 140));
        sky.setColorAt(0.61, QColor(30, 80, 120));
        sky.setColorAt(1, QColor(10, 40, 70));
        painter.fillRect(image.rect(), sky);
        // Painting has to be finished before the image is saved.
        painter.end();
        image.save(QString::fromStdString((sample / name).string()), "JPEG", 85);
    }
    HDImportDlg dialog(CString::FromUtf8(sample.string()), TRUE);
    const std::filesystem::path picture = folder / "add-photos.png";
    bool saved = false;
    SetCommonDialogAnswer([&](const CommonDialogRequest& request) -> std::optional<CommonDialogAnswer> {
        // Goes from the dialog's window handle to its Qt widget, then to the file dialog in it and
        // its list. Each step allows for null; if one finds nothing, no photo is chosen but the
        // picture is still taken.
        QWidget* window = GetHostWidget(::GetParent(request.templateWindow));
        auto* controls = window != nullptr ? window->findChild<QFileDialog*>() : nullptr;
        auto* view = controls != nullptr ? controls->findChild<QAbstractItemView*>(QStringLiteral("listView")) : nullptr;
        // Qt lists a folder on a thread of its own; the picture waits for it a little.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 600) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        if (view != nullptr)
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                // Rows are counted under the view's root index, which is the folder on show and
                // not the top of the model.
                const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
                // Found by name, so the choice does not depend on how the list is sorted.
                if (index.data().toString() == QLatin1String("harbour.jpg"))
                    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                      QItemSelectionModel::Rows);
            }
        // The preview follows the choice once its delay has run out.
        ::SendMessage(request.templateWindow, WM_TIMER, HDImportPreviewTimer, 0);
        // The preview decodes on its own timer, which the window's messages run.
        waited.restart();
        // Runs for 400 ms and serves both queues: the inner loop dispatches window messages,
        // timers among them, and processEvents handles Qt's own events.
        while (waited.elapsed() < 400) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        saved = SaveWindowImage(::GetParent(request.templateWindow), picture.c_str()) != FALSE;
        return CommonDialogAnswer{};
    });
    dialog.DoModal();
    // The hook refers to saved and picture, which end with this function.
    SetCommonDialogAnswer(nullptr);
    std::filesystem::remove_all(sample);
    std::printf(saved ? "wrote %s\n" : "could not write %s\n", picture.c_str());
    return saved ? 0 : 1;
}
