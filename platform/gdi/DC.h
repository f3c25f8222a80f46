/*
 * Wraps a device context handle in a class whose short methods mostly pass straight to the global
 * GDI functions of the same name. Surfaces that are not bitmaps come in through an abstract
 * target, which a context owns. The window host registers one provider function; the window
 * contexts name the kind they want and get their target from it, so the provider has to be set
 * before a window context can draw. Overloads taking rectangles, points or strings unpack their
 * argument and call the basic form, so an override of a virtual basic form serves them too.
 */
#pragma once
// CDC, the device context wrapper, with the window contexts and the seam through which the
// window host gives a context something to draw on.
#include <memory>

#include "platform/core/CString.h"
#include "platform/gdi/GdiObjects.h"

// Only pointers to these two classes appear below, so users of this header need not include their
// definitions.
class QPainter;
class CWnd;

// A surface a device context draws on that is not one of our bitmaps: a window, a printer
// page. The window host implements it; the painter's origin is the context's (0, 0).
class DeviceContextTarget {
public:
    // Targets are deleted through a unique_ptr to this base, so the destructor must be virtual for
    // the implementation's own cleanup to run, such as ending a paint.
    virtual ~DeviceContextTarget() = default;
    virtual QPainter* GetPainter() = 0;
    virtual SIZE GetDeviceSize() const = 0;
    // A target that is not a raster display, such as a printer page, overrides this.
    virtual int GetTechnology() const { return DT_RASDISPLAY; }
    // A device capability the target knows better than the screen's defaults (a printer's
    // resolution and margins); false leaves it to them.
    virtual bool GetCapability(int /*index*/, int& /*value*/) const { return false; }
};

// A device context over a target, which it owns; null target gives a context that measures
// text but draws nothing, like one of the whole screen.
HDC CreateTargetDC(std::unique_ptr<DeviceContextTarget> target);

// Only Paint comes with a paint structure; the classes at the end of this header pass null for the
// other two kinds.
enum class WindowDeviceContextKind { Client, Window, Paint };
// Gives the target for a window's context; for Paint it also fills the paint structure
// (the rectangle to paint, whether to erase) and ends the paint when the target goes.
using WindowDeviceContextProvider = std::unique_ptr<DeviceContextTarget> (*)(CWnd* window, WindowDeviceContextKind kind,
                                                                           PAINTSTRUCT* paint);
void SetWindowDeviceContextProvider(WindowDeviceContextProvider provider);

struct DOCINFO;

// The methods written out here act on m_hDC and check no handle themselves, so what happens
// without one is up to the GDI function called.
class CDC {
public:
    CDC() = default;
    // Copying is barred because two wrappers would then hold the same handle, with no telling
    // which of them is responsible for it.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC = nullptr;
    // A second handle that none of the methods written out here use: drawing, measuring and
    // attribute calls alike go to m_hDC.
    HDC m_hAttribDC = nullptr;

    // Lets a CDC be passed wherever a GDI function takes an HDC. The handle stays with the object,
    // so the result must not outlast it.
    operator HDC() const { return m_hDC; }
    // Reads the member without checking the object, so it needs a CDC that exists; only the handle
    // it returns may be null.
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // The object attached to a handle, or a temporary one until DeleteTempMap.
    static CDC* FromHandle(HDC dc);
    // After this, a pointer that FromHandle gave for an unattached handle is no longer valid, so
    // such pointers should not be stored.
    static void DeleteTempMap();

    // The overloads are told apart by the static type of the pointer, so a bare nullptr is
    // ambiguous and needs a cast. Only the font version is virtual.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    virtual CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    // The leading :: is needed here and in the wrappers below: inside the class the plain name
    // finds the member overloads and hides the global function.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    virtual int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the number SaveDC returned, or a negative count back from the latest save, so -1
    // undoes the last one.
    virtual BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    virtual COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    virtual COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int GetROP2() const { return ::GetROP2(m_hDC); }
    // Blit.cpp reads this mode when it scales: HALFTONE asks for smooth scaling, and other modes
    // take the nearest pixel.
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
    virtual CPoint SetViewportOrg(int x, int y);
    // Forwards to the virtual form, so a derived context that overrides that one also catches
    // calls made with a point.
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    virtual CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    // A RECT is four LONGs in a row, so it is converted as two points: left and top, then right
    // and bottom.
    void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
    void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }

    // A null region becomes a null handle, which in GDI removes the clipping instead of clipping
    // everything away.
    virtual int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr); }
    // Here the mode says how the region is combined with the current clip, as with RGN_AND or
    // RGN_DIFF. Unlike the form above it is not virtual, so a derived context does not see these
    // calls.
    int SelectClipRgn(CRgn* region, int mode)
    {
        return ::ExtSelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr, mode);
    }
    virtual int IntersectClipRect(int left, int top, int right, int bottom)
    {
        return ::IntersectClipRect(m_hDC, left, top, right, bottom);
    }
    int IntersectClipRect(const RECT* rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    virtual int ExcludeClipRect(int left, int top, int right, int bottom)
    {
        return ::ExcludeClipRect(m_hDC, left, top, right, bottom);
    }
    int ExcludeClipRect(const RECT* rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
    virtual int GetClipBox(LPRECT box) const { return ::GetClipBox(m_hDC, box); }

    // A null brush is passed on as a null handle, whereas FillRgn dereferences both its pointers
    // and must be given real objects.
    void FillRect(const RECT* rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    // Fills with a solid colour, which also becomes the background colour, as it always has.
    void FillSolidRect(const RECT* rect, COLORREF colour);
    void FillSolidRect(int x, int y, int width, int height, COLORREF colour);
    void FrameRect(const RECT* rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    void InvertRect(const RECT* rect) { ::InvertRect(m_hDC, rect); }
    void DrawFocusRect(const RECT* rect) { ::DrawFocusRect(m_hDC, rect); }
    BOOL FillRgn(CRgn* region, CBrush* brush) { return ::FillRgn(m_hDC, *region, *brush); }
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
    BOOL Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
    BOOL Rectangle(const RECT* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height)
    {
        return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
    }
    // The corner's x and y are the width and height of the ellipse that rounds the corners, not a
    // position.
    BOOL RoundRect(const RECT* rect, POINT corner)
    {
        return RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
    }
    BOOL Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
    BOOL Ellipse(const RECT* rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    // The points are one start and then three for each curve, so 4 points draw one curve and 7
    // draw two. The count becomes unsigned here and must not be negative.
    BOOL PolyBezier(const POINT* points, int count) { return ::PolyBezier(m_hDC, points, DWORD(count)); }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

    virtual BOOL TextOut(int x, int y, LPCTSTR text, int count) { return ::TextOut(m_hDC, x, y, text, count); }
    // Passes the string's stored length, so the text is not measured again by looking for its
    // terminator.
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT count, LPINT dx)
    {
        return ::ExtTextOut(m_hDC, x, y, options, rect, text, count, dx);
    }
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, LPINT dx)
    {
        return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dx);
    }
    // The rectangle can be an output as well: with DT_CALCRECT the text is measured and the
    // rectangle adjusted instead of anything being drawn.
    virtual int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
    {
        return ::DrawText(m_hDC, text, count, rect, format);
    }
    int DrawText(const CString& text, LPRECT rect, UINT format) { return DrawText(text, text.GetLength(), rect, format); }
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    // The output variants give the same result as the plain ones, as there is no separate
    // attribute context to measure on.
    CSize GetOutputTextExtent(LPCTSTR text, int count) const { return GetTextExtent(text, count); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
    BOOL GetOutputTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
    BOOL GetCharWidth(UINT first, UINT last, LPINT widths) const { return ::GetCharWidth32(m_hDC, first, last, widths); }
    int GetTextFace(CString& face) const;

    // Returns FALSE for an operation that reads a source, such as SRCCOPY.
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
    {
        // A null source is allowed and becomes a null handle. The copy then succeeds only for
        // operations that ignore the source, such as PATCOPY or BLACKNESS.
        return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, rop);
    }
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, sourceWidth,
                            sourceHeight, rop);
    }
    // Unlike BitBlt, this fails whenever the source is null, because a blend always reads one.
    // Negative extents fail too.
    BOOL AlphaBlend(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, BLENDFUNCTION blend)
    {
        return ::AlphaBlend(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, sourceWidth,
                            sourceHeight, blend);
    }
    // The key is a COLORREF, compared without alpha; source pixels of that colour leave the
    // destination as it was.
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                        int sourceHeight, UINT keyColour)
    {
        return ::TransparentBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY,
                                sourceWidth, sourceHeight, keyColour);
    }

    // Printing, on a printer's context (platform/gdi/Printing.h).
    int StartDoc(const DOCINFO* info);
    int StartDoc(LPCTSTR documentName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
};

// A context on a window's client area (CClientDC), its whole window (CWindowDC), or the part
// to repaint (CPaintDC), all given by the window host; without a host they only measure.
class CWindowContextDC : public CDC {
protected:
    // Protected, so a window context is made only through a derived class, which fixes the kind
    // and decides whether a paint structure goes along.
    CWindowContextDC(CWnd* window, WindowDeviceContextKind kind, PAINTSTRUCT* paint);

public:
    CWnd* m_pWnd = nullptr;
    // Zeroed before the constructor's body runs, so it has to be filled in from the body or later
    // to keep its contents. It stays zero for the client and window kinds, which pass null in its
    // place.
    PAINTSTRUCT m_ps{};
};

class CClientDC : public CWindowContextDC {
public:
    explicit CClientDC(CWnd* window) : CWindowContextDC(window, WindowDeviceContextKind::Client, nullptr) {}
};

class CWindowDC : public CWindowContextDC {
public:
    explicit CWindowDC(CWnd* window) : CWindowContextDC(window, WindowDeviceContextKind::Window, nullptr) {}
};

// Hands its own m_ps to the provider to be filled. The paint ends when the context's target goes,
// so this object should live just as long as the painting, usually as a local variable.
class CPaintDC : public CWindowContextDC {
public:
    explicit CPaintDC(CWnd* window) : CWindowContextDC(window, WindowDeviceContextKind::Paint, &m_ps) {}
};
