#pragma once
// COleDataSource, the data the program offers on the clipboard or in a drag, and
// COleDropSource, which a drag asks for cursor feedback.
#include "platform/ole/ClipboardFormats.h"
#include "platform/ui/Wnd.h"

#include <functional>
#include <vector>

class COleDropSource : public CCmdTarget {
public:
    COleDropSource() = default;
    // DRAGDROP_S_USEDEFAULTCURSORS: the standard drag cursors.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
};

class COleDataSource : public CCmdTarget {
public:
    COleDataSource() = default;
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Offers the block under the format; the source owns it from now on and replaces an
    // earlier block of the same format.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    // The same for a medium; the source owns the medium's block.
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // Stores a medium for a format the source already offers (S_OK), else DV_E_FORMATETC.
    // With fRelease the source owns the medium, else it keeps a copy.
    virtual HRESULT SetData(const FORMATETC* lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL fRelease);
    // Frees every cached block.
    void Empty();

    // Puts a copy of the offered data on the clipboard; the object stays its owner's.
    void SetClipboard();
    // Runs the drag with the allowed effects; the effect the target chose, DROPEFFECT_NONE
    // when the drag was cancelled or cannot run (no display).
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    // The image that follows the cursor during a drag: 32-bit BGRA pixels with straight alpha,
    // top row first; hotSpot is the cursor's place in it.
    void SetDragImage(int width, int height, const DWORD* pixels, POINT hotSpot);
    BOOL HasDragImage() const { return !m_dragImage.empty(); }

    // The offered formats in the order they were cached, and their blocks (still the source's).
    int GetFormatCount() const { return static_cast<int>(m_cache.size()); }
    const FORMATETC& GetFormat(int index) const { return m_cache.at(static_cast<std::size_t>(index)).format; }
    HGLOBAL GetCachedGlobal(CLIPFORMAT cfFormat) const;

    // Runs drags in place of the desktop's drag loop, for tests and the host's own driving;
    // an empty driver gives the desktop's loop back.
    using DragDropDriver = std::function<DROPEFFECT(COleDataSource& source, DROPEFFECT allowed)>;
    static void SetDragDropDriver(DragDropDriver driver);

private:
    struct CacheEntry {
        FORMATETC format;
        STGMEDIUM medium;
    };
    CacheEntry* Find(CLIPFORMAT cfFormat);
    const CacheEntry* Find(CLIPFORMAT cfFormat) const;

    std::vector<CacheEntry> m_cache;
    std::vector<DWORD> m_dragImage;
    int m_dragImageWidth = 0;
    int m_dragImageHeight = 0;
    POINT m_dragHotSpot = {0, 0};

    friend class DataSourceDrag;
};
