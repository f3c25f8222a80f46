// The drag image: a copy of the dragged picture in a frameless, click-through, translucent Qt
// window that follows the positions the drag gives it.
#include "platform/uihost/host/DragImage.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <utility>

#include "platform/ui/DesktopWindow.h"
#include "platform/ui/Wnd.h"

namespace {

// The overlay; its object name lets tools and tests find it among the top-level widgets. It is a
// tool window that bypasses the window manager rather than a tooltip: on X11 a tooltip's window is
// made again once it shows, and the new one takes the whole rectangle's input, so the drag would
// find the overlay under the pointer in place of the window beneath it.
class DragImageWidget : public QWidget {
public:
    explicit DragImageWidget(QImage image)
        : QWidget(nullptr, Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint |
                               Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus),
          m_image(std::move(image))
    {
        setObjectName(QStringLiteral("LumivaultDragImage"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(m_image.size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Half seen, as the platform's drag images are, so the target stays readable.
        painter.setOpacity(0.6);
        painter.drawImage(0, 0, m_image);
    }

private:
    QImage m_image;
};

struct DragState {
    HIMAGELIST list = nullptr; // the drag's own copy of the picture
    CImageList object;         // the same list, for GetDragImage
    POINT hotspot{};
    POINT position{};
    HWND lock = nullptr;
    bool entered = false;
    bool shown = false;
    QPointer<DragImageWidget> widget;
};

// One drag at a time in the process, as on the platform; never destroyed, so a drag still
// running at exit does not outlive the image lists' table.
DragState& Drag()
{
    static DragState* state = new DragState;
    return *state;
}

bool CanShow()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Places and shows or hides the overlay as the drag's state says.
void Update()
{
    DragState& drag = Drag();
    const bool visible = drag.list != nullptr && drag.entered && drag.shown;
    if (!visible) {
        if (drag.widget)
            drag.widget->hide();
        return;
    }
    if (!drag.widget) {
        if (!CanShow())
            return;
        int cx = 0, cy = 0;
        ImageList_GetIconSize(drag.list, &cx, &cy);
        const std::vector<BYTE> pixels = ImageList_GetPixels(drag.list, 0);
        if (cx <= 0 || cy <= 0 || pixels.size() < static_cast<size_t>(cx) * static_cast<size_t>(cy) * 4)
            return;
        // The list keeps premultiplied BGRA, which is this format's byte order on little-endian machines.
        QImage image(pixels.data(), cx, cy, cx * 4, QImage::Format_ARGB32_Premultiplied);
        drag.widget = new DragImageWidget(image.copy());
    }
    // No window and the desktop window both count from the screen's origin.
    POINT origin{0, 0};
    if (drag.lock != nullptr && !DesktopWindowRect(drag.lock, nullptr)) {
        RECT window{};
        ::GetWindowRect(drag.lock, &window);
        origin = POINT{window.left, window.top};
    }
    drag.widget->move(origin.x + drag.position.x - drag.hotspot.x, origin.y + drag.position.y - drag.hotspot.y);
    drag.widget->show();
    drag.widget->raise();
}

} // namespace

BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int dxHotspot, int dyHotspot)
{
    ImageList_EndDrag();
    int cx = 0, cy = 0;
    if (!ImageList_GetIconSize(list, &cx, &cy) || index < 0 || index >= ImageList_GetImageCount(list))
        return FALSE;
    HICON picture = ImageList_GetIcon(list, index, ILD_NORMAL);
    HIMAGELIST copy = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 1, 0);
    const bool copied = picture != nullptr && copy != nullptr && ImageList_AddIcon(copy, picture) == 0;
    if (picture != nullptr)
        DestroyIcon(picture);
    if (!copied) {
        ImageList_Destroy(copy);
        return FALSE;
    }
    DragState& drag = Drag();
    drag.list = copy;
    drag.object.Attach(copy);
    drag.hotspot = POINT{dxHotspot, dyHotspot};
    drag.shown = true;
    return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y)
{
    DragState& drag = Drag();
    if (drag.list == nullptr)
        return FALSE;
    drag.lock = lock;
    drag.position = POINT{x, y};
    drag.entered = true;
    drag.shown = true;
    Update();
    return TRUE;
}

BOOL ImageList_DragMove(int x, int y)
{
    DragState& drag = Drag();
    if (drag.list == nullptr)
        return FALSE;
    drag.position = POINT{x, y};
    Update();
    return TRUE;
}

BOOL ImageList_DragLeave(HWND)
{
    DragState& drag = Drag();
    drag.entered = false;
    drag.lock = nullptr;
    Update();
    return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL show)
{
    DragState& drag = Drag();
    if (drag.list == nullptr)
        return FALSE;
    drag.shown = show != FALSE;
    Update();
    return TRUE;
}

void ImageList_EndDrag()
{
    DragState& drag = Drag();
    delete drag.widget.data();
    drag.widget = nullptr;
    drag.object.Detach();
    ImageList_Destroy(std::exchange(drag.list, nullptr));
    drag.entered = drag.shown = false;
    drag.lock = nullptr;
}

HIMAGELIST ImageList_GetDragImage(POINT* position, POINT* hotspot)
{
    const DragState& drag = Drag();
    if (drag.list == nullptr)
        return nullptr;
    if (position != nullptr)
        *position = drag.position;
    if (hotspot != nullptr)
        *hotspot = drag.hotspot;
    return drag.list;
}

BOOL CImageList::BeginDrag(int nImage, POINT ptHotSpot)
{
    return ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y);
}

BOOL CImageList::DragEnter(CWnd* pWndLock, POINT point)
{
    return ImageList_DragEnter(pWndLock != nullptr ? pWndLock->GetSafeHwnd() : nullptr, point.x, point.y);
}

BOOL CImageList::DragMove(POINT pt) { return ImageList_DragMove(pt.x, pt.y); }

BOOL CImageList::DragLeave(CWnd* pWndLock)
{
    return ImageList_DragLeave(pWndLock != nullptr ? pWndLock->GetSafeHwnd() : nullptr);
}

BOOL CImageList::DragShowNolock(BOOL bShow) { return ImageList_DragShowNolock(bShow); }

void CImageList::EndDrag() { ImageList_EndDrag(); }

CImageList* CImageList::GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot)
{
    return ImageList_GetDragImage(lpPoint, lpPointHotSpot) != nullptr ? &Drag().object : nullptr;
}
