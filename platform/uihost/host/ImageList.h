#pragma once
// Image lists: a row of same-sized images kept as premultiplied 32-bit pixels, filled from
// bitmaps (with a mask bitmap, a mask colour or their own alpha) and icons, and drawn with
// alpha. Icons are small colour-and-mask pairs made by CreateIconIndirect.
#include <cstdint>
#include <vector>

#include "platform/gdi/DC.h"

LUMIVAULT_DECLARE_HANDLE(HIMAGELIST);

#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020

#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_FOCUS 0x00000002
#define ILD_BLEND25 0x00000002
#define ILD_SELECTED 0x00000004
#define ILD_BLEND50 0x00000004
#define ILD_BLEND 0x00000004

#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u

struct ICONINFO {
    BOOL fIcon = TRUE;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = nullptr;
    HBITMAP hbmColor = nullptr;
};
using PICONINFO = ICONINFO*;

struct IMAGEINFO {
    HBITMAP hbmImage = nullptr;
    HBITMAP hbmMask = nullptr;
    int Unused1 = 0;
    int Unused2 = 0;
    RECT rcImage{};
};

// An icon from a colour bitmap and a mask (set mask bits are transparent); a 32-bit colour
// bitmap with alpha needs no mask. The icon keeps its own copy of the pixels; a cursor (fIcon
// FALSE) keeps its hot spot, an icon's is its centre.
HICON CreateIconIndirect(const ICONINFO* info);
// A shared icon (one that LoadIcon or LoadCursor hands to every caller) outlives DestroyIcon.
BOOL DestroyIcon(HICON icon);

// What an icon or a cursor holds: premultiplied BGRA pixels, top row first, and its hot spot.
struct IconPixels {
    int width = 0;
    int height = 0;
    BOOL fIcon = TRUE;
    POINT hotspot{};
    std::vector<BYTE> pixels;
    std::uint64_t serial = 0; // new for every icon made, so caches never mistake a reused handle
    // The same picture at twice the size each way, for screens of twice the density; empty when
    // the icon has none.
    std::vector<BYTE> sharper;
};
HICON CreateIconFromPixels(IconPixels pixels, BOOL shared);
BOOL GetIconPixels(HICON icon, IconPixels* out);
// A new icon, not shared, with the same picture; nullptr for a handle that is no icon.
HICON CopyIcon(HICON icon);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFree, UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
#define DI_NORMAL 0x0003

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
// Replaces `index`, or adds at the end when index is -1.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// Removes one image, or all with -1.
BOOL ImageList_Remove(HIMAGELIST list, int index);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
// The image's premultiplied BGRA pixels, top row first; empty for a bad index.
std::vector<BYTE> ImageList_GetPixels(HIMAGELIST list, int index);

class CImageList {
public:
    CImageList() = default;
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // From a strip of images cx wide in a bitmap; crMask is the transparent colour, or CLR_NONE.
    BOOL Create(HBITMAP strip, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();

    int GetImageCount() const;
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    int Replace(int nImage, HICON hIcon);
    BOOL Remove(int nImage);
    BOOL SetImageCount(UINT nNewCount);
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const;
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
    HICON ExtractIcon(int nImage);
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    BOOL DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle);

    // The drag image calls (platform/uihost/host/DragImage.h) for this list and the running drag.
    BOOL BeginDrag(int nImage, POINT ptHotSpot);
    static BOOL DragEnter(CWnd* pWndLock, POINT point);
    static BOOL DragMove(POINT pt);
    static BOOL DragLeave(CWnd* pWndLock);
    static BOOL DragShowNolock(BOOL bShow);
    static void EndDrag();
    // The running drag's image list (owned by the drag), or null.
    static CImageList* GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot);
};
