/*
 * Checks the OLE server item that hands an album to a container: what it writes when embedded or
 * linked, which aspect has an extent, and what LumivaultDoc returns for embedding. StoredBytes
 * serialises an item and counts the bytes; MarkerDocument, put behind the item, shows by its one
 * word and its call count whether the archive was passed on to it. The last test connects the
 * album template to a server and reads the file type back.
 */
#include "src/document/LumivaultSrvrItem.h"

#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "src/document/DocManager.h"
#include "src/document/LumivaultDoc.h"
#include "tests/support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Writes one marker word when it is asked to serialise itself.
class MarkerDocument : public CDocument {
public:
    void Serialize(CArchive& ar) override
    {
        ++calls;
        if (ar.IsStoring())
            ar << static_cast<DWORD>(0x4C564D52);
    }
    int calls = 0;
};

ULONGLONG StoredBytes(CLumivaultSrvrItem& item)
{
    return RecordArchive::Store([&](CArchive& ar) { item.Serialize(ar); }).size();
}

TEST(LumivaultSrvrItem, AnEmbeddedItemCarriesTheAlbumAndALinkedOneNothing)
{
    MarkerDocument document;
    CLumivaultSrvrItem item(&document);
    EXPECT_TRUE(item.m_bAutoDelete);
    EXPECT_EQ(item.GetDocument(), &document);
    // One DWORD is 4 bytes, so exactly 4 also shows that the item adds nothing of its own around
    // the document's data.
    EXPECT_EQ(StoredBytes(item), 4u);
    EXPECT_EQ(document.calls, 1);

    // The same item is switched to linked; a count that stays at 1 shows that the document is not
    // even called.
    item.SetLinkedItem(TRUE);
    EXPECT_EQ(StoredBytes(item), 0u);
    EXPECT_EQ(document.calls, 1);
}

TEST(LumivaultSrvrItem, OnlyTheContentHasAnExtentOfItsOwn)
{
    MarkerDocument document;
    CLumivaultSrvrItem item(&document);
    CSize size(1, 1);
    EXPECT_TRUE(item.OnGetExtent(DVASPECT_CONTENT, size));
    EXPECT_EQ(size, CSize(3000, 3000));
    for (DVASPECT other : {DVASPECT_THUMBNAIL, DVASPECT_ICON, DVASPECT_DOCPRINT}) {
        // 7 by 7 is neither zero nor the content's 3000 by 3000, so a refusal that still wrote to
        // the size would show.
        CSize untouched(7, 7);
        EXPECT_FALSE(item.OnGetExtent(other, untouched)) << other;
        EXPECT_EQ(untouched, CSize(7, 7));
    }
    CSize drawn;
    EXPECT_FALSE(item.OnDraw(nullptr, drawn)) << "nothing to draw on";
}

TEST(LumivaultSrvrItem, AnEmbeddedAlbumIsServedByAnItemThatCarriesItsContent)
{
    LumivaultDoc album;
    ASSERT_TRUE(album.OnNewDocument());
    // Owned here and declared after the album, so the item goes before the document it points to.
    std::unique_ptr<COleServerItem> item(album.OnGetEmbeddedItem());
    auto* served = dynamic_cast<CLumivaultSrvrItem*>(item.get());
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->GetDocument(), &album);
    EXPECT_FALSE(served->IsLinkedItem());
    EXPECT_GT(StoredBytes(*served), 0u) << "the embedded item stores the album";
}

TEST(LumivaultSrvrItem, TheAlbumTemplateGivesTheServerItsFileType)
{
    const DocTemplate albums;
    COleTemplateServer server;
    server.ConnectTemplate(GUID{0xAC1BCB50, 0x43B9, 0x4686, {0xA5, 0xE5, 0xD0, 0x85, 0x53, 0x20, 0x53, 0xE7}}, &albums,
                           TRUE);
    const ShellFileType& type = server.GetFileType();
    EXPECT_EQ(type.typeId, CString(u"Orvel.Lumivault"));
    EXPECT_EQ(type.typeName, CString(u"Lumivault Catalog"));
    EXPECT_EQ(type.extension, CString(u".lmv"));
    EXPECT_EQ(type.mimeType, CString(u"application/x-lumivault"));
    EXPECT_FALSE(ShellRegistration::MimePackageText(type).empty()) << "the album type can be registered";
}

} // namespace
