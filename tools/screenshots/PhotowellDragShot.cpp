/*
 * Takes two pictures of the active photowell by driving its own code with made-up input. The item
 * menu is opened by a context menu message and photographed from timers that fire while it is up;
 * the drag is started through the selection tool, with a driver of its own in place of the real
 * drag loop. Both shots select photos through the selection command, and both need the main
 * window's photowell to be active with its selection tool.
 */
#include "tools/screenshots/PhotowellDragShot.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

#include "outside/kernel/RefCount.h"
#include "platform/ole/DataSource.h"
#include "platform/ole/DropTarget.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/QtHost.h"
#include "src/app/LumivaultApp.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/tools/PhotowellModeSelectTool.h"

namespace {

bool Report(bool saved, const std::string& path)
{
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// The layout answers in the mode's coordinates; the result is converted to the view's client
// coordinates, which the tool and the drop target are given.
CRect Cell(PhotowellMode* mode, int index)
{
    CRect rect(0, 0, 0, 0);
    mode->GetLayout()->GetItemRect(index, rect);
    mode->ModeToClientRect(rect);
    return rect;
}

CPoint Screen(CWnd* view, CPoint client)
{
    view->ClientToScreen(&client);
    return client;
}

// The view while a drag of the first photo rests between the second and the third, the cells
// slid aside all the way.
bool SaveDragGap(PhotowellMode* mode, PhotowellModeSelectTool* tool, CWnd* view, const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / "photowell-drag-gap.png";
    // Item 0 is dragged and the gap lies between items 1 and 2, so three items are needed.
    if (mode->GetItemCount() < 3)
        return Report(false, path.string());
    // Size and order come first, because the cell rectangles read later depend on them.
    mode->SetItemDim(CSize(135, 135));
    mode->SetSortKey(PhotowellModeSortAlbumTime);
    mode->SortItems();
    view->Invalidate();
    PhotowellModeItemList first;
    first.Add(mode->GetItem(0));
    Kernel::CPtr<Cmd> select = new CmdPhotowellModeSelectionSet(mode, 105, first, TRUE, FALSE);
    select->Do();
    // BeginTrack takes no point, so the tool is told beforehand that the pointer is over the first
    // photo.
    tool->OnHover(Cell(mode, 0).CenterPoint());
    bool saved = false;
    // Plays the part of the drag loop: it enters the target, moves over it and leaves without a
    // drop, so the album's order is not changed by a drop.
    COleDataSource::SetDragDropDriver([&](COleDataSource& source, DROPEFFECT allowed) {
        COleDropTarget* target = COleDropTarget::FromHandle(view->GetSafeHwnd());
        if (target == nullptr)
            return DROPEFFECT_NONE;
        COleDataObject data;
        data.Attach(&source);
        // Halfway between the facing edges of the two cells, at mid-height of the second photo:
        // edges at 280 and 290 give x = 285. Both cells have to be in the same row for this to be
        // the gap.
        const CPoint gap((Cell(mode, 1).right + Cell(mode, 2).left) / 2, Cell(mode, 1).CenterPoint().y);
        const CPoint screen = Screen(view, gap);
        QCursor::setPos(screen.x, screen.y);
        target->DragEnter(&data, MK_LBUTTON, gap, allowed);
        target->DragOver(&data, MK_LBUTTON, gap, allowed);
        // The animation steps are run directly instead of waiting for the timer, and the picture
        // is taken before DragLeave, while the drag still rests there.
        for (int step = 0; step < 40; ++step)
            tool->OnTimer(PhotowellModeSelectTool::DragAnimationTimer);
        view->UpdateWindow();
        saved = SaveWindowImage(view->GetSafeHwnd(), path.string().c_str()) != FALSE;
        target->DragLeave();
        return DROPEFFECT_NONE;
    });
    // The drag begins as a press on the photo that moved past the threshold begins it.
    SetKeyDown(VK_LBUTTON, true);
    // The driver runs inside this call, so the result is known when it returns. If no drag starts,
    // the result stays false.
    tool->BeginTrack();
    SetKeyDown(VK_LBUTTON, false);
    // The driver refers to local variables of this function, so it must be removed before they go
    // out of scope.
    COleDataSource::SetDragDropDriver(nullptr);
    view->Invalidate();
    view->UpdateWindow();
    return Report(saved, path.string());
}

// The item menu over the second photo with Attach Tag open: the selection's tags come from the
// album, one of them with a tag below it.
bool SaveItemMenu(LumivaultApp& app, PhotowellMode* mode, CWnd* view, const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / "photowell-item-menu.png";
    LumivaultDoc* document = app.GetDocument();
    if (document == nullptr || mode->GetItemCount() < 2)
        return Report(false, path.string());
    Kernel::CPtr<AlbumItemTag> places = new AlbumItemTag;
    Kernel::CPtr<AlbumItemTag> paris = new AlbumItemTag;
    Kernel::CPtr<AlbumItemTag> family = new AlbumItemTag;
    places->Init(nullptr, u"Cities", nullptr);
    // Only the parent is added to the document; this tag is reached through it, which gives the
    // menu its deeper level.
    paris->Init(places.GetPtr(), u"Lyon", nullptr);
    family->Init(nullptr, u"Family", nullptr);
    document->AddTopLevelTag(places.GetPtr());
    document->AddTopLevelTag(family.GetPtr());
    CPtrArray tags;
    tags.Add(family.GetPtr());
    // The tag goes on the first photo only, though both are selected below.
    mode->GetItem(0)->GetAlbumItem()->AttachTags(tags);
    PhotowellModeItemList both;
    both.Add(mode->GetItem(0));
    both.Add(mode->GetItem(1));
    Kernel::CPtr<Cmd> select = new CmdPhotowellModeSelectionSet(mode, 105, both, TRUE, FALSE);
    select->Do();

    const HWND window = app.m_pMainWnd->m_hWnd;
    bool saved = false;
    QMenu* itemMenu = nullptr;
    // Once the item menu is up, Attach Tag is chosen with the keys; then both pop-ups are taken
    // over the window and closed.
    QTimer::singleShot(0, [&] {
        itemMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (itemMenu == nullptr)
            return;
        for (QAction* action : itemMenu->actions())
            if (action->menu() != nullptr && action->text().startsWith(QStringLiteral("Attach")))
                itemMenu->setActiveAction(action);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(itemMenu, &right);
        // The submenu gets 50 ms to open. If it has not, the active pop-up is still the item menu
        // and no picture is saved.
        QTimer::singleShot(50, [&] {
            auto* tagMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QWidget* host = GetHostWidget(window);
            if (host != nullptr && tagMenu != nullptr && tagMenu != itemMenu) {
                QImage image = RenderWindowImage(window);
                {
                    QPainter painter(&image);
                    const QPoint origin = host->mapToGlobal(QPoint(0, 0));
                    // Pop-ups are windows of their own, so they are drawn into the image at their
                    // offset from the main window: a menu at (500, 400) over a window at (100, 50)
                    // lands at (400, 350).
                    painter.drawPixmap(itemMenu->mapToGlobal(QPoint(0, 0)) - origin, itemMenu->grab());
                    painter.drawPixmap(tagMenu->mapToGlobal(QPoint(0, 0)) - origin, tagMenu->grab());
                }
                saved = image.save(QString::fromStdString(path.string()), "PNG");
                tagMenu->hide();
            }
            // Hidden even when no picture was taken, since an open menu would keep the message
            // sent below from returning.
            itemMenu->hide();
        });
    });
    // WM_CONTEXTMENU carries screen coordinates, not client ones.
    const CPoint point = Screen(view, Cell(mode, 1).CenterPoint());
    app.m_pMainWnd->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view->GetSafeHwnd()),
                                MAKELPARAM(point.x, point.y));
    // Takes the sample tags out of the album and off the photo again; the selection is left as it
    // is.
    document->RemoveTopLevelTag(places.GetPtr());
    document->RemoveTopLevelTag(family.GetPtr());
    mode->GetItem(0)->GetAlbumItem()->DetachTag(family.GetPtr());
    return Report(saved, path.string());
}

} // namespace

bool SavePhotowellDragShots(LumivaultApp& app, const std::filesystem::path& folder)
{
    // The photowell's own view: in the Album view it sits below the information area.
    PhotowellMode* mode = GetActivePhotowellMode();
    CWnd* view = mode != nullptr ? mode->GetView() : nullptr;
    auto* tool = mode != nullptr ? dynamic_cast<PhotowellModeSelectTool*>(mode->GetActiveTool()) : nullptr;
    if (view == nullptr || tool == nullptr || app.m_pMainWnd == nullptr) {
        std::printf("FAILED no photowell for the drag and menu shots\n");
        return false;
    }
    bool saved = SaveItemMenu(app, mode, view, folder);
    // This shot changes the size, sort and selection without restoring them, so the menu is
    // pictured before that. Calling it ahead of the && makes it run even if the menu shot failed.
    saved = SaveDragGap(mode, tool, view, folder) && saved;
    return saved;
}
