#pragma once
// Copy and Cut: the items' files go on the clipboard as a file list, with the picture of one
// focus item beside it; and the data object that carries dragged items and takes any format
// a drop target stores on it.
#include "outside/kernel/RefCount.h"
#include "platform/ole/DataSource.h"
#include "src/base/CountedList.h"
#include "src/document/Cmd.h"

inline constexpr UINT IDS_CUT = 494;
inline constexpr UINT IDS_COPY = 495;

// The file-list block (CF_HDROP) of the paths and its description; FALSE and no block for none.
BOOL BuildFileDropBlock(const CStringArray& paths, FORMATETC& format, HGLOBAL& block);
// A packed picture block (CF_DIB) of a decodable photo or video item's own file.
BOOL BuildItemDib(AlbumItem* item, FORMATETC& format, HGLOBAL& block);

class CmdItemCopy : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemCopy)

public:
    // Items whose file is missing or that hold a write lock are left out.
    CmdItemCopy(UINT undoTextId, BOOL modifiesDocument, AlbumItem* focusItem, const CPtrArray& items);
    ~CmdItemCopy() override;

    void Do() override;
    void Redo() override;
    BOOL CanUndo() override;
    BOOL CanRedo() override { return CanUndo(); }

    // Fills the data that PutOnClipboard offers.
    void FillData(COleDataSource& source) const;
    void PutOnClipboard() const;

private:
    Kernel::CPtr<AlbumItem> m_focusItem;
    CountedList<AlbumItem> m_items;
};

class AlbumItemDataObject : public COleDataSource {
public:
    // A format the object does not hold yet is stored as given (drop effects, drag images).
    HRESULT SetData(const FORMATETC* lpFormatEtc, LPSTGMEDIUM lpStgMedium, BOOL fRelease) override;
};
