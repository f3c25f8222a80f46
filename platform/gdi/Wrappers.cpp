// The wrapper classes: object ownership, handle maps and the window contexts.
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/GdiInternal.h"
#include "platform/ui/Wnd.h"

namespace {

// Objects attached to handles, for FromHandle; and per-thread temporary wrappers.
template <class Handle, class Wrapper>
class HandleMap {
public:
    // A later Attach of the same handle replaces the earlier entry, so the map names one wrapper
    // per handle: the latest.
    void Attach(Handle handle, Wrapper* wrapper)
    {
        std::lock_guard lock(m_lock);
        m_permanent[handle] = wrapper;
    }
    // Removes the entry only while it still names this wrapper. If the handle has since been
    // attached to another wrapper, that newer registration survives.
    void Detach(Handle handle, Wrapper* wrapper)
    {
        std::lock_guard lock(m_lock);
        auto found = m_permanent.find(handle);
        if (found != m_permanent.end() && found->second == wrapper)
            m_permanent.erase(found);
    }
    // The lock covers the lookup alone. The returned pointer is not owned, so the caller relies on
    // the wrapper outliving its use.
    Wrapper* Find(Handle handle)
    {
        std::lock_guard lock(m_lock);
        auto found = m_permanent.find(handle);
        return found == m_permanent.end() ? nullptr : found->second;
    }

private:
    std::mutex m_lock;
    std::unordered_map<Handle, Wrapper*> m_permanent;
};

HandleMap<HGDIOBJ, CGdiObject>& ObjectMap()
{
    // Allocated once and never freed, so wrappers with static storage can still consult the map
    // from their destructors while the process shuts down.
    static auto* map = new HandleMap<HGDIOBJ, CGdiObject>;
    return *map;
}

HandleMap<HDC, CDC>& ContextMap()
{
    static auto* map = new HandleMap<HDC, CDC>;
    return *map;
}

// Each thread has its own map, so no lock is taken. A wrapper found here lasts until its handle is
// deleted on this thread, DeleteTempMap runs or the thread ends.
thread_local std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> t_temporaryObjects;
thread_local std::unordered_map<HDC, std::unique_ptr<CDC>> t_temporaryContexts;

std::atomic<WindowDeviceContextProvider> g_provider{nullptr};

} // namespace

CGdiObject::~CGdiObject()
{
    // Only the wrapper a handle is attached to owns it; temporary ones just forget it.
    if (m_hObject && ObjectMap().Find(m_hObject) == this)
        DeleteObject();
}

// Takes ownership: the map entry made here is what lets the destructor delete the handle. A null
// handle is refused and leaves the current object in place, so the Create methods can pass a GDI
// result straight in and return whether it worked.
BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    if (m_hObject)
        DeleteObject();
    m_hObject = object;
    ObjectMap().Attach(object, this);
    return TRUE;
}

// Gives the handle back to the caller, who then has to delete it. Clearing m_hObject also keeps
// the destructor from touching it.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    if (object)
        ObjectMap().Detach(object, this);
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    // Detaching first leaves m_hObject null, so no destructor can delete the handle a second time.
    HGDIOBJ object = Detach();
    if (!object)
        return FALSE;
    // GDI may reuse a handle value for an object of another type, so a cached wrapper must not
    // outlast the handle. The local copy stays usable even if this erase destroys the wrapper
    // being called.
    t_temporaryObjects.erase(object);
    return ::DeleteObject(object);
}

BOOL CGdiObject::CreateStockObject(int index)
{
    HGDIOBJ object = ::GetStockObject(index);
    if (!object)
        return FALSE;
    // Stored without an entry in ObjectMap, so the destructor does not see this wrapper as owner
    // and leaves the system's shared stock object alone.
    m_hObject = object;
    return TRUE;
}

// Prefers the wrapper that owns the handle and otherwise makes a temporary one, cached so that
// repeated calls on a thread return the same pointer. Callers must not delete the result or keep
// it past DeleteTempMap.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ object)
{
    if (!object)
        return nullptr;
    if (CGdiObject* attached = ObjectMap().Find(object))
        return attached;
    auto& slot = t_temporaryObjects[object];
    if (!slot) {
        // The dynamic type has to match the object, because Select and the GetCurrent methods
        // downcast the result with an unchecked static_cast.
        switch (::GetObjectType(object)) {
        case OBJ_PEN: slot = std::make_unique<CPen>(); break;
        case OBJ_BRUSH: slot = std::make_unique<CBrush>(); break;
        case OBJ_FONT: slot = std::make_unique<CFont>(); break;
        case OBJ_BITMAP: slot = std::make_unique<CBitmap>(); break;
        case OBJ_REGION: slot = std::make_unique<CRgn>(); break;
        case OBJ_PAL: slot = std::make_unique<CPalette>(); break;
        default: slot = std::make_unique<CGdiObject>(); break;
        }
        // Temporary wrappers never own their handle.
        slot->m_hObject = object;
    }
    return slot.get();
}

void CGdiObject::DeleteTempMap()
{
    // Handles are cleared before the wrappers are destroyed, so their destructors skip the
    // ownership lookup and delete nothing.
    for (auto& [handle, wrapper] : t_temporaryObjects)
        wrapper->m_hObject = nullptr;
    t_temporaryObjects.clear();
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    return bitmap && Attach(::CreatePatternBrush(*bitmap));
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc)
{
    LOGFONT font{};
    font.lfCharSet = DEFAULT_CHARSET;
    // The height carries tenths of a point at this stage; CreatePointFontIndirect turns it into
    // pixels.
    font.lfHeight = pointSize;
    if (faceName) {
        // Longer names are cut to LF_FACESIZE - 1 characters. The structure starts zeroed, so the
        // terminator is already there.
        size_t length = std::min<size_t>(std::char_traits<char16_t>::length(faceName), LF_FACESIZE - 1);
        std::char_traits<char16_t>::copy(font.lfFaceName, faceName, length);
    }
    return CreatePointFontIndirect(&font, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc)
{
    if (!font)
        return FALSE;
    LOGFONT copy = *font;
    // The device's vertical resolution is used when there is a context, the fixed default
    // otherwise. At 96 dots per inch a height of 100, meaning 10 points, gives (9600 + 360) / 720
    // = 13 pixels, stored as -13.
    int dotsPerInch = dc && dc->m_hDC ? dc->GetDeviceCaps(LOGPIXELSY) : kDeviceDotsPerInch;
    // Tenths of a point to pixels, rounded; a negative height asks for the character height.
    int64_t pixels = (static_cast<int64_t>(std::abs(static_cast<int64_t>(copy.lfHeight))) * dotsPerInch + 360) / 720;
    copy.lfHeight = -static_cast<LONG>(std::min<int64_t>(pixels, INT32_MAX));
    return CreateFontIndirect(&copy);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

CDC::~CDC()
{
    if (m_hDC && ContextMap().Find(m_hDC) == this)
        DeleteDC();
}

BOOL CDC::Attach(HDC dc)
{
    if (!dc)
        return FALSE;
    // Output and attribute handles are set and cleared together, so both refer to the same
    // context.
    m_hDC = m_hAttribDC = dc;
    ContextMap().Attach(dc, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    if (dc)
        ContextMap().Detach(dc, this);
    m_hDC = m_hAttribDC = nullptr;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    HDC dc = Detach();
    if (!dc)
        return FALSE;
    // Drops this thread's temporary wrapper too, since a later context could receive the same
    // handle value.
    t_temporaryContexts.erase(dc);
    return ::DeleteDC(dc);
}

CDC* CDC::FromHandle(HDC dc)
{
    if (!dc)
        return nullptr;
    if (CDC* attached = ContextMap().Find(dc))
        return attached;
    auto& slot = t_temporaryContexts[dc];
    if (!slot) {
        slot = std::make_unique<CDC>();
        slot->m_hDC = slot->m_hAttribDC = dc;
    }
    return slot.get();
}

namespace {

// Handlers that take a CDC* (erasing, control colours) get the wrapper of the message's handle.
const bool g_contextMapperInstalled = (SetDeviceContextMapper(&CDC::FromHandle), true);

} // namespace

void CDC::DeleteTempMap()
{
    for (auto& [handle, wrapper] : t_temporaryContexts)
        wrapper->m_hDC = wrapper->m_hAttribDC = nullptr;
    t_temporaryContexts.clear();
}

namespace {

// Selects the object and returns the wrapper of the one it replaced, which callers keep to restore
// later. A null object selects nothing and returns null. The cast to T relies on GDI handing back
// an object of the kind that was selected.
template <class T>
T* Select(CDC& dc, CGdiObject* object)
{
    if (!object)
        return nullptr;
    return static_cast<T*>(CGdiObject::FromHandle(::SelectObject(dc.m_hDC, object->m_hObject)));
}

} // namespace

CPen* CDC::SelectObject(CPen* pen) { return Select<CPen>(*this, pen); }
CBrush* CDC::SelectObject(CBrush* brush) { return Select<CBrush>(*this, brush); }
CFont* CDC::SelectObject(CFont* font) { return Select<CFont>(*this, font); }
CBitmap* CDC::SelectObject(CBitmap* bitmap) { return Select<CBitmap>(*this, bitmap); }
CGdiObject* CDC::SelectObject(CGdiObject* object) { return Select<CGdiObject>(*this, object); }

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPen* CDC::GetCurrentPen() const { return static_cast<CPen*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const
{
    return static_cast<CBrush*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const { return static_cast<CFont*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const
{
    return static_cast<CBitmap*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    // Starts at zero, so a failed call returns (0, 0) rather than uninitialised values. The other
    // origin methods and MoveTo do the same.
    POINT previous{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    POINT previous{0, 0};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &previous);
    return previous;
}

CPoint CDC::GetViewportOrg() const
{
    POINT origin{0, 0};
    ::GetViewportOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT previous{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetWindowOrg() const
{
    POINT origin{0, 0};
    ::GetWindowOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

// Draws an empty string with ETO_OPAQUE, which fills the rectangle with the background colour and
// needs no brush. The context keeps that background colour afterwards.
void CDC::FillSolidRect(const RECT* rect, COLORREF colour)
{
    ::SetBkColor(m_hDC, colour);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour)
{
    RECT rect{x, y, x + width, y + height};
    FillSolidRect(&rect, colour);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left edges stop one pixel short, leaving the top-right and bottom-left corners
    // to the second colour. For a 10 by 5 box at the origin, the top covers x 0 to 8, the left y 0
    // to 3, and the right and bottom edges run full length.
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    FillSolidRect(x + width - 1, y, 1, height, bottomRight);
    FillSolidRect(x, y + height - 1, width, 1, bottomRight);
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    SIZE size{0, 0};
    ::GetTextExtentPoint32(m_hDC, text, count, &size);
    return size;
}

int CDC::GetTextFace(CString& face) const
{
    WCHAR buffer[LF_FACESIZE * 4] = {};
    int length = ::GetTextFace(m_hDC, static_cast<int>(std::size(buffer)), buffer);
    face = CString(buffer, length);
    return length;
}

void SetWindowDeviceContextProvider(WindowDeviceContextProvider provider)
{
    g_provider.store(provider);
}

CWindowContextDC::CWindowContextDC(CWnd* window, WindowDeviceContextKind kind, PAINTSTRUCT* paint) : m_pWnd(window)
{
    // Loaded once into a local, so the null tests and the call all use the same provider even if
    // another thread replaces it meanwhile.
    WindowDeviceContextProvider provider = g_provider.load();
    std::unique_ptr<DeviceContextTarget> target = provider ? provider(window, kind, paint) : nullptr;
    if (!provider && paint && window && window->GetSafeHwnd()) {
        // Without a screen the paint pass still takes the update area, or WM_PAINT never stops.
        RECT area{0, 0, 0, 0};
        ::GetUpdateRect(window->GetSafeHwnd(), &area, FALSE);
        // The area is read before ValidateRect, which would otherwise have emptied it.
        paint->rcPaint = area;
        paint->fErase = FALSE;
        ::ValidateRect(window->GetSafeHwnd(), nullptr);
    }
    // The new context is attached, so this object owns it. The paint structure can receive the
    // handle only after this step.
    Attach(CreateTargetDC(std::move(target)));
    if (paint)
        paint->hdc = m_hDC;
}
