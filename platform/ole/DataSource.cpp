#include "platform/ole/DataSource.h"

#include "platform/ole/GlobalMemory.h"
#include "platform/ole/MimeData.h"
#include "platform/ui/MessageQueue.h"

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <map>
#include <mutex>

namespace {

std::mutex driverLock;
COleDataSource::DragDropDriver& Driver()
{
    static COleDataSource::DragDropDriver driver;
    return driver;
}

FORMATETC DefaultFormat(CLIPFORMAT cfFormat)
{
    return FORMATETC{cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// The windows a drag shows under the pointer (the drag's own picture) ask to take no input, but
// on X11 such a window is made again once it shows and the new one takes the whole rectangle's
// input: the drag then finds its own picture under the pointer instead of the window beneath it.
// Asking again once the window is up clears the input of the window that stays.
void KeepOutOfInput(std::map<QWindow*, WId>& cleared)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        const Qt::WindowFlags flags = window->flags();
        if (!window->isVisible() || !flags.testFlag(Qt::WindowTransparentForInput) || window->handle() == nullptr)
            continue;
        const WId id = window->winId();
        auto it = cleared.find(window);
        if (it != cleared.end() && it->second == id)
            continue;
        window->setFlags(flags & ~Qt::WindowTransparentForInput);
        window->setFlags(flags);
        cleared[window] = window->winId();
    }
}

QGuiApplication* GuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

} // namespace

SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

COleDataSource::~COleDataSource()
{
    Empty();
}

COleDataSource::CacheEntry* COleDataSource::Find(CLIPFORMAT cfFormat)
{
    for (auto& entry : m_cache)
        if (entry.format.cfFormat == cfFormat)
            return &entry;
    return nullptr;
}

const COleDataSource::CacheEntry* COleDataSource::Find(CLIPFORMAT cfFormat) const
{
    return const_cast<COleDataSource*>(this)->Find(cfFormat);
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    STGMEDIUM medium;
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = hGlobal;
    CacheData(cfFormat, &medium, lpFormatEtc);
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (!lpStgMedium)
        return;
    FORMATETC format = lpFormatEtc ? *lpFormatEtc : DefaultFormat(cfFormat);
    format.cfFormat = cfFormat;
    if (CacheEntry* entry = Find(cfFormat)) {
        if (entry->medium.hGlobal != lpStgMedium->hGlobal)
            ReleaseStgMedium(&entry->medium);
        *entry = CacheEntry{format, *lpStgMedium};
        return;
    }
    m_cache.push_back(CacheEntry{format, *lpStgMedium});
}

HRESULT COleDataSource::SetData(const FORMATETC* lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL fRelease)
{
    if (!lpFormatEtc || !lpStgMedium || !Find(lpFormatEtc->cfFormat) || lpStgMedium->tymed != TYMED_HGLOBAL)
        return DV_E_FORMATETC;
    STGMEDIUM kept = *lpStgMedium;
    if (!fRelease) {
        kept.hGlobal = GlobalDuplicate(lpStgMedium->hGlobal);
        kept.pUnkForRelease = nullptr;
        if (!kept.hGlobal)
            return E_OUTOFMEMORY;
    }
    FORMATETC format = *lpFormatEtc;
    CacheData(format.cfFormat, &kept, &format);
    return S_OK;
}

void COleDataSource::Empty()
{
    for (auto& entry : m_cache)
        ReleaseStgMedium(&entry.medium);
    m_cache.clear();
}

HGLOBAL COleDataSource::GetCachedGlobal(CLIPFORMAT cfFormat) const
{
    const CacheEntry* entry = Find(cfFormat);
    return entry && entry->medium.tymed == TYMED_HGLOBAL ? entry->medium.hGlobal : nullptr;
}

void COleDataSource::SetClipboard()
{
    if (QGuiApplication* app = GuiApplication())
        app->clipboard()->setMimeData(new DataSourceMimeData(*this));
}

void COleDataSource::SetDragImage(int width, int height, const DWORD* pixels, POINT hotSpot)
{
    m_dragImage.clear();
    m_dragImageWidth = m_dragImageHeight = 0;
    if (!pixels || width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return;
    m_dragImage.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    m_dragImageWidth = width;
    m_dragImageHeight = height;
    m_dragHotSpot = hotSpot;
}

void COleDataSource::SetDragDropDriver(DragDropDriver driver)
{
    std::lock_guard guard(driverLock);
    Driver() = std::move(driver);
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT, COleDropSource* pDropSource)
{
    DragDropDriver driver;
    {
        std::lock_guard guard(driverLock);
        driver = Driver();
    }
    if (driver)
        return driver(*this, dwEffects) & dwEffects;

    // Without a display there is nobody to drag to; the offscreen platform's drag would wait
    // for a mouse release that never comes.
    QGuiApplication* app = GuiApplication();
    if (!app || QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal"))
        return DROPEFFECT_NONE;

    // On the heap, as Qt wants it: the drag deletes the object itself (later) once it is done.
    QPointer<QDrag> drag = new QDrag(app);
    drag->setMimeData(new DataSourceMimeData(*this));
    if (!m_dragImage.empty()) {
        const QImage image(reinterpret_cast<const uchar*>(m_dragImage.data()), m_dragImageWidth,
                           m_dragImageHeight, 4 * m_dragImageWidth, QImage::Format_ARGB32);
        drag->setPixmap(QPixmap::fromImage(image.copy()));
        drag->setHotSpot(QPoint(m_dragHotSpot.x, m_dragHotSpot.y));
    }
    COleDropSource standard;
    COleDropSource* feedback = pDropSource ? pDropSource : &standard;
    QObject::connect(drag, &QDrag::actionChanged,
                     [feedback](Qt::DropAction action) { feedback->GiveFeedback(FromDropAction(action)); });
    // The desktop's drag loop runs Qt's events only; the layer's timers, posts and paints keep
    // coming from a pump beside it, so that the windows under the drag can animate.
    QTimer pump;
    bool quit = false;
    int quitCode = 0;
    std::map<QWindow*, WId> cleared;
    QObject::connect(&pump, &QTimer::timeout, [&] {
        KeepOutOfInput(cleared);
        MSG msg;
        while (!quit && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = static_cast<int>(msg.wParam);
                if (drag)
                    drag->cancel();
                break;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    });
    pump.start(5);
    const DROPEFFECT effect = FromDropAction(drag->exec(ToDropActions(dwEffects))) & dwEffects;
    pump.stop();
    if (quit)
        PostQuitMessage(quitCode);
    return effect;
}
