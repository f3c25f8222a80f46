#include "tools/screenshots/PhotowellCommandsShot.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/ui/Activation.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/menus/MenuBar.h"
#include "resources/ResourceIds.h"
#include "src/app/LumivaultApp.h"
#include "src/frame/MainFrame.h"
#include "src/frame/StatusNavigator.h"

namespace {

bool Report(bool saved, const std::string& path)
{
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// The main window with the menu bar's pop-up at that index open over it, as the user sees it.
bool SaveWindowWithMenu(HWND window, int menuIndex, const std::filesystem::path& path)
{
    bool saved = false;
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QWidget* host = GetHostWidget(window);
        if (popup == nullptr || host == nullptr)
            return;
        QImage image = RenderWindowImage(window);
        {
            QPainter painter(&image);
            painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - host->mapToGlobal(QPoint(0, 0)), popup->grab());
        }
        saved = image.save(QString::fromStdString(path.string()), "PNG");
        popup->hide();
    });
    if (CMenuBar* bar = CMenuBar::ForFrame(window))
        bar->OpenItem(menuIndex);
    return Report(saved, path.string());
}

// The first window that opens on top of the main one while `run` runs, taken and then closed by
// the button (Cancel, or No for a question without Cancel).
bool SaveQuestionOf(HWND mainWindow, const std::function<void()>& run, const std::filesystem::path& path,
                    int close = IDCANCEL)
{
    bool saved = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        HWND question = ::GetActiveWindow();
        if (question == nullptr || question == mainWindow || !::IsWindowVisible(question))
            return;
        poll.stop();
        saved = SaveWindowImage(question, path.string().c_str()) != FALSE;
        ::PostMessage(question, WM_COMMAND, close, 0);
    });
    poll.start();
    run();
    poll.stop();
    return Report(saved, path.string());
}

} // namespace

bool SavePhotowellCommandShots(LumivaultApp& app, const std::filesystem::path& folder)
{
    MainFrame* frame = MainFrame::GetMainFrame();
    auto* navigator = frame != nullptr ? dynamic_cast<StatusNavigator*>(frame->GetStatusBar()->GetNavigator()) : nullptr;
    if (navigator == nullptr || app.m_pMainWnd == nullptr)
        return Report(false, (folder / "mainwindow-navigator.png").string());
    const HWND window = app.m_pMainWnd->m_hWnd;

    // Nothing selected (the shots before may leave a selection): Delete from Album asks about
    // every displayed photo; Cancel keeps them.
    frame->SendMessage(WM_COMMAND, ID_DESELECT);
    bool saved = SaveQuestionOf(
        window, [frame] { frame->SendMessage(WM_COMMAND, ID_EDIT_DELETE_FROM_ALBUM); },
        folder / "photowell-whole-album-question.png");

    // Home selects the first photo, and the photowell sets the navigator's buttons from it.
    navigator->SendMessage(WM_COMMAND, ID_SELECTION_HOME);
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
    const std::filesystem::path navigatorPath = folder / "mainwindow-navigator.png";
    saved = Report(SaveWindowImage(frame->GetStatusBar()->m_hWnd, navigatorPath.string().c_str()) != FALSE,
                   navigatorPath.string()) &&
            saved;

    // The questions of Sync Photos over an up-to-date selection and of a movie named as an album
    // item, as the photowell asks them.
    saved = SaveQuestionOf(
                window,
                [window] {
                    ::MessageBox(window, LoadResString(IDS_SYNC_ENTIRE_ALBUM), LoadResString(IDS_PRODUCT_NAME),
                                 MB_YESNO | MB_ICONQUESTION);
                },
                folder / "photowell-sync-entire-album-question.png", IDNO) &&
            saved;
    saved = SaveQuestionOf(
                window,
                [window] {
                    CString text;
                    text.Format(LoadResString(IDS_MOVIE_NAME_IN_ALBUM), u"Garden 2001.jpg");
                    ::MessageBox(window, text, LoadResString(IDS_SLIDESHOW_MOVIE_EXPORT), MB_YESNO | MB_ICONEXCLAMATION);
                },
                folder / "photowell-movie-name-question.png", IDNO) &&
            saved;

    saved = SaveWindowWithMenu(window, 1, folder / "mainwindow-edit-menu.png") && saved;
    saved = SaveWindowWithMenu(window, 2, folder / "mainwindow-view-menu.png") && saved;
    return saved;
}
