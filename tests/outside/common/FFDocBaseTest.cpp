/*
 * Saves a document's summary information and preview picture into a storage file and loads them
 * into a fresh document to compare. The fixture's Save writes both parts and commits; tests then
 * reopen the same path read-only. StorageSummaryInfo and StoragePreview serve both directions,
 * given 2 when saving and 3 when loading. A further test lets Python's olefile read the summary,
 * and the last one feeds damaged property sets straight to OCFFSummaryInfo::Decode.
 */
#include "outside/common/FFDocBase.h"
#include "tests/platform/ole/OlefileCheck.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>


namespace {

const OCFFPicture Png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3, 4, 5};

// A document whose preview is a fixed picture, replaced the way documents replace theirs.
struct TestDocument : OCFFDocBase {
    void UpdateThumbnails() override
    {
        // The base class holds a raw pointer, so the previous preview is deleted before it is
        // replaced. On the first call, with no preview yet, deleting null does nothing.
        delete m_pPreview;
        m_pPreview = new OCFFBitmapPreview;
        m_pPreview->SetBitmap(Png);
    }
};

class FFDocBaseTest : public ::testing::Test {
protected:
    // Must stay ahead of file and path: members are initialised in the order they are declared,
    // and both are built from the folder.
    TestSupport::TestFolder folder;
    std::string file = (folder / "album.lmv").string();
    CString path = CString::FromUtf8(file);

    // Saves a document base the way a document save does: summary, preview, commit.
    void Save(OCFFDocBase& document)
    {
        OCFFStorage storage(path, OCFFStorage::modeCreate);
        // A failed ASSERT leaves only Save, not the test that called it; the storage then closes
        // without a commit.
        ASSERT_TRUE(document.StorageSummaryInfo(storage, 2));
        // This must return TRUE for a document without a preview as well, though no stream is
        // written then.
        ASSERT_TRUE(document.StoragePreview(storage, 2));
        storage.Commit(1);
    }

    static void Fill(OCFFDocBase& document)
    {
        // The setters change the document's own summary. Accented letters and a line break are
        // included so that the round trip covers more than plain ASCII.
        OCFFSummaryInfo* info = document.GetSummaryInfo();
        info->SetTitle(u"Summer \u00e9t\u00e9 2026");
        info->SetAuthor(u"Album Keeper");
        info->SetSubject(u"Holidays");
        info->SetKeywords(u"beach; sea");
        info->SetComments(u"Line one\nline two");
    }
};

TEST_F(FFDocBaseTest, SummaryAndPreviewReadBack)
{
    TestDocument saved;
    Fill(saved);
    // The thumbnail belongs to the summary and the preview is a stream of its own, so the same
    // picture is stored along two paths and checked on both.
    saved.GetSummaryInfo()->SetThumbNail(&Png);
    saved.UpdateThumbnails();
    Save(saved);

    // A plain base object is enough for loading; only UpdateThumbnails needed the derived class.
    OCFFDocBase loaded;
    OCFFStorage storage(path, OCFFStorage::modeOpenRead);
    ASSERT_TRUE(loaded.StorageSummaryInfo(storage, 3));
    ASSERT_TRUE(loaded.StoragePreview(storage, 3));
    const OCFFSummaryInfo* info = loaded.GetSummaryInfo();
    EXPECT_EQ(info->GetTitle(), CString(u"Summer \u00e9t\u00e9 2026"));
    EXPECT_EQ(info->GetAuthor(), CString(u"Album Keeper"));
    EXPECT_EQ(info->GetSubject(), CString(u"Holidays"));
    EXPECT_EQ(info->GetKeywords(), CString(u"beach; sea"));
    EXPECT_EQ(info->GetComments(), CString(u"Line one\nline two"));
    ASSERT_NE(info->GetThumbNail(), nullptr);
    EXPECT_EQ(*info->GetThumbNail(), Png);
    ASSERT_NE(loaded.GetPreview(), nullptr);
    EXPECT_EQ(loaded.GetPreview()->GetBitmap(), Png);
}

TEST_F(FFDocBaseTest, ClearedThumbnailAndMissingStreamsLeaveTheDocumentAlone)
{
    OCFFDocBase saved;
    Fill(saved);
    saved.GetSummaryInfo()->SetThumbNail(&Png);
    // Passing null removes the thumbnail set on the line before, and the loaded summary must then
    // have none.
    saved.GetSummaryInfo()->SetThumbNail(nullptr);
    Save(saved); // no preview: no preview stream

    OCFFDocBase loaded;
    OCFFStorage storage(path, OCFFStorage::modeOpenRead);
    ASSERT_TRUE(loaded.StorageSummaryInfo(storage, 3));
    EXPECT_EQ(loaded.GetSummaryInfo()->GetThumbNail(), nullptr);
    // A missing stream is reported as FALSE and leaves the preview null, without an exception.
    EXPECT_FALSE(loaded.StoragePreview(storage, 3));
    EXPECT_EQ(loaded.GetPreview(), nullptr);

    OCFFStorage empty(CString::FromUtf8((folder / "empty.lmv").string()), OCFFStorage::modeCreate);
    // Set after the successful load, so that the failed one below can be seen to leave existing
    // values in place.
    loaded.GetSummaryInfo()->SetTitle(u"Kept");
    EXPECT_FALSE(loaded.StorageSummaryInfo(empty, 3));
    EXPECT_EQ(loaded.GetSummaryInfo()->GetTitle(), CString(u"Kept"));
}

TEST_F(FFDocBaseTest, OtherReadersSeeTheSummary)
{
    const std::string python = OlefileCheck::Python();
    if (python.empty())
        GTEST_SKIP() << "python3 with olefile is not installed";
    OCFFDocBase saved;
    Fill(saved);
    Save(saved);
    // The script decodes values that arrive as bytes and prints five fields joined by '|', in the
    // order of the expected string below.
    const std::string output = OlefileCheck::Run(python, R"(import sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
meta = ole.get_metadata()
def text(value):
    return value.decode('utf-8') if isinstance(value, bytes) else value
print(meta.codepage, text(meta.title), text(meta.author), text(meta.subject), text(meta.keywords), sep='|')
)", file);
    // The code page is a 16-bit signed property, so UTF-8's 65001 reads as -535.
    EXPECT_EQ(output, "-535|Summer \xc3\xa9t\xc3\xa9 2026|Album Keeper|Holidays|beach; sea\n");
}

TEST(SummaryInfoTest, DamagedPropertySetsAreRefusedSafely)
{
    OCFFSummaryInfo info;
    info.SetTitle(u"Title");
    info.SetThumbNail(&Png);
    const auto good = info.Encode();
    // Every cut-short prefix and every single corrupted 32-bit field decodes or fails, never more.
    for (size_t size = 0; size < good.size(); ++size) {
        // A new object for each attempt, so nothing decoded earlier carries over. The result is
        // ignored because either answer is allowed; the loops check that decoding comes back at
        // all.
        OCFFSummaryInfo read;
        read.Decode(good.data(), size);
    }
    // Walks the aligned 32-bit fields. The bound keeps all four patched bytes inside the data, so
    // one to three trailing bytes may stay as they are.
    for (size_t at = 0; at + 4 <= good.size(); at += 4) {
        for (DWORD value : {0u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
            auto bytes = good;
            for (int i = 0; i < 4; ++i)
                bytes[at + size_t(i)] = BYTE(value >> (8 * i));
            OCFFSummaryInfo read;
            read.Decode(bytes.data(), bytes.size());
        }
    }
    OCFFSummaryInfo read;
    // Twenty bytes are too few and must be refused, after which the same object still decodes the
    // full set.
    EXPECT_FALSE(read.Decode(good.data(), 20));
    ASSERT_TRUE(read.Decode(good.data(), good.size()));
    EXPECT_EQ(read.GetTitle(), CString(u"Title"));
}

} // namespace
