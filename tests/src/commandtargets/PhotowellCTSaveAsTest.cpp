// The studio's Save As end to end in the real main frame: Photo > Fix Photo > Studio corrected
// and saved as a new file, which joins the album as a new item with the source's properties and
// the correction while the source stays as it was; Undo takes the two steps back; a file that
// cannot be written is named to the user and changes nothing.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "platform/core/FileSystem.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/document/CmdStack.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/commands/FixPhotoCmdStack.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/metadata/MetaDataCollection.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/SmartTag.h"
#include "tests/src/imaging/BitmapTestSupport.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/PictureMeans.h"
#include "tests/support/UnwritableFolder.h"

#include <fstream>
#include <set>
#include <sstream>

namespace PhotowellCT {
namespace {

std::string Contents(const CString& path)
{
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int MeanOf(const CString& path)
{
    const LtUserMemBitmapPtr bitmap = TestSupport::Decoded(path);
    return bitmap ? TestSupport::MeanByte(*bitmap) : -1;
}

// What the studio's user does: brighten by 30 and choose Save As with the name and filter.
struct StudioScript {
    CString name;
    int filterIndex = 1;
    int replaceAnswer = IDYES;
} g_script;

// The picture the studio last handed to the album.
LtUserMemBitmapPtr g_studioResult;

INT_PTR RunScriptedStudio(FixPhotoDlg& studio)
{
    if (!studio.Create(FixPhotoDlg::IDD, nullptr))
        return IDCANCEL;
    TestSupport::PumpMessagesUntil([&] { return studio.IsLoaded() || studio.HasLoadFailed(); });
    Kernel::CPtr<FixPhotoFilter> copy = studio.GetFilter()->Clone();
    copy->SetBrightness(30);
    IssueFixPhotoCmd(&studio, new CmdFixPhotoFilter(&studio, IDS_FIX_PHOTO, TRUE, copy,
                                                    FixPhotoFilterType::TypeBrightnessContrast));
    SetCommonDialogAnswer([](const CommonDialogRequest&) -> std::optional<CommonDialogAnswer> {
        CommonDialogAnswer answer;
        answer.ok = TRUE;
        answer.paths.push_back(g_script.name);
        answer.filterIndex = g_script.filterIndex;
        return answer;
    });
    SetMessageBoxAnswer([](const CString&, const CString&, UINT) { return g_script.replaceAnswer; });
    studio.GetMainWnd()->SendMessage(WM_COMMAND, ID_FIXPHOTO_SAVE_AS, 0);
    SetCommonDialogAnswer(nullptr);
    SetMessageBoxAnswer(nullptr);
    g_studioResult = studio.GetResultBitmap();
    return studio.GetResultBitmap() && studio.GetMainWnd()->GetSaveAsFileType() != nullptr ? IDOK : IDCANCEL;
}

class SaveAsTest : public Fixture {
protected:
    SaveAsTest() { AlbumPhotowellModeCT::SetStudioRunner(RunScriptedStudio); }
    ~SaveAsTest() override { AlbumPhotowellModeCT::SetStudioRunner(nullptr); }

    // One photo with a title, a rating, two tags and a smart tag, turned by its EXIF unless told
    // otherwise, chosen.
    AlbumItem* ShowTaggedPhoto(int orientation = 6)
    {
        const CString path = ItemFixtures::PathOf(
            m_photos.Write("holiday.jpg", ItemFixtures::Jpeg(64, 48, orientation, "2020:01:02 03:04:05")));
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        EXPECT_EQ(item->SetFile(path), AlbumItem::SetFileDone);
        item->SetTitle(u"Beach");
        item->CreateRating()->SetRating(4);
        item->GetRating()->SetHasRating(TRUE);
        for (const char16_t* name : {u"Sea", u"Sand"}) {
            Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
            tag->SetName(name);
            m_tags.push_back(tag);
        }
        m_tags.push_back(Kernel::CPtr<AlbumItemTag>(new SmartTag));
        CPtrArray tags;
        for (const auto& tag : m_tags)
            tags.Add(tag.GetPtr());
        item->AttachTags(tags);
        m_items.push_back(item);
        CPtrArray items;
        items.Add(item.GetPtr());
        m_document->AppendItems(items);
        m_document->GetUser()->SetCorrectedPhotoWarning(FALSE);
        View()->SetMode(ViewModeId::PhotowellInfo);
        TestSupport::PumpMessages();
        Select({0});
        return item.GetPtr();
    }
    CString PhotoFolder() const { return ItemFixtures::PathOf(m_photos.Path()); }
    AlbumItem* Other() const
    {
        for (int i = 0; i < m_document->GetItemCount(); ++i)
            if (m_document->GetItemAt(i) != Item(0))
                return m_document->GetItemAt(i);
        return nullptr;
    }
    // Waits for the commands on top of the album's stacks to finish their work.
    void Settle()
    {
        auto running = [](CmdStack& stack) { return stack.GetCount() > 0 && stack.Top()->IsRunning(); };
        for (int tick = 0; tick < 1000 && (running(Undo()) || running(Redo())); ++tick) {
            TestSupport::PumpMessages();
            Sleep(10);
        }
        TestSupport::PumpMessages();
    }

    std::vector<Kernel::CPtr<AlbumItemTag>> m_tags;
};

TEST_F(SaveAsTest, TheCorrectionLandsOnANewItemWithTheSourcesPropertiesAndUndoTakesItAway)
{
    AlbumItem* source = ShowTaggedPhoto();
    const CString sourcePath = source->GetStatus()->GetFileName(FALSE);
    const std::string before = Contents(sourcePath);
    const int sourceMean = MeanOf(sourcePath);
    // The same format: the source is copied and the correction written into the copy.
    g_script = {u"copy.jpg", 1, IDYES};
    Command(ID_PHOTO_STUDIO);
    Settle();

    ASSERT_EQ(AlbumCount(), 2);
    AlbumItem* added = Other();
    ASSERT_NE(added, nullptr);
    const CString copy = PhotoFolder() + u"/copy.jpg";
    EXPECT_EQ(added->GetStatus()->GetFileName(FALSE), copy);
    EXPECT_GT(MeanOf(copy), sourceMean + 15) << "the copy is not brighter";
    EXPECT_EQ(Contents(sourcePath), before);
    EXPECT_EQ(source->GetTitle(), CString(u"Beach"));
    // The new item: the title, the rating and the two ordinary tags, not the smart one.
    EXPECT_EQ(added->GetTitle(), CString(u"Beach"));
    ASSERT_NE(added->GetRating(), nullptr);
    EXPECT_EQ(added->GetRating()->GetValue(), 4);
    CPtrArray tags;
    added->GetTags(tags);
    ASSERT_EQ(tags.GetSize(), 2);
    std::set<std::string> names;
    for (INT_PTR i = 0; i < tags.GetSize(); ++i)
        names.insert(static_cast<AlbumItemTag*>(tags[i])->GetName().ToUtf8());
    EXPECT_EQ(names, (std::set<std::string>{"Sand", "Sea"}));
    // The file: the album's title, and upright.
    ImageMetaData::MetaDataCollection written;
    written.Create(copy);
    EXPECT_EQ(written.GetXmpMetaData().GetTitle(), CString(u"Beach"));
    ImageMetaData::ExifRecord orientation;
    ASSERT_EQ(written.GetExifMetaData().GetRecord(CString(u"Exif.Image.Orientation"), orientation), 1);
    long value = 0;
    orientation.GetDatum()->GetValue(value);
    EXPECT_EQ(value, 1);

    ASSERT_EQ(Undo().GetCount(), 2);
    EXPECT_EQ(Undo().Top()->GetUndoText(), CString(u"Fix Photo"));
    std::vector<CString> refusals;
    SetMessageBoxAnswer([&](const CString& text, const CString&, UINT) {
        refusals.push_back(text);
        return IDOK;
    });
    Command(ID_EDIT_UNDO);
    Settle();
    ASSERT_EQ(Undo().GetCount(), 1) << (refusals.empty() ? std::string() : refusals[0].ToUtf8());
    EXPECT_EQ(Undo().Top()->GetUndoText(), CString(u"Album Items"));
    Command(ID_EDIT_UNDO);
    Settle();
    SetMessageBoxAnswer(nullptr);
    EXPECT_TRUE(refusals.empty()) << refusals[0].ToUtf8();
    EXPECT_EQ(AlbumCount(), 1);
    EXPECT_EQ(Contents(sourcePath), before);
}

TEST_F(SaveAsTest, AnotherFormatIsEncodedFromTheCorrectedPicture)
{
    AlbumItem* source = ShowTaggedPhoto();
    const std::string before = Contents(source->GetStatus()->GetFileName(FALSE));
    const int sourceMean = MeanOf(source->GetStatus()->GetFileName(FALSE));
    for (const auto& [typed, filter, made] : {std::tuple{u"as.png", 2, u"as.png"}, std::tuple{u"as.bmp", 0, u"as.bmp"},
                                              std::tuple{u"as.tif", 3, u"as.tif"}}) {
        SCOPED_TRACE(CString(made).ToUtf8());
        g_script = {typed, filter, IDYES};
        Command(ID_PHOTO_STUDIO);
        Settle();
        const CString path = PhotoFolder() + u"/" + made;
        ASSERT_TRUE(PathFileExists(path));
        EXPECT_GT(MeanOf(path), sourceMean + 15);
        EXPECT_EQ(Contents(source->GetStatus()->GetFileName(FALSE)), before);
    }
    EXPECT_EQ(AlbumCount(), 4);
}

// Written beside the main window's messages, the lossless files hold the studio's very picture, as
// the picture's own encoding gives it, and the main window takes input again.
TEST_F(SaveAsTest, ThePngAndTiffFilesHoldTheStudiosPicturePixelForPixel)
{
    // Upright, so that the step the edit then becomes on the new item leaves its pixels as they are.
    ShowTaggedPhoto(1);
    for (const auto& [name, filter, format] : {std::tuple{u"exact.png", 2, FILE_PNG}, std::tuple{u"exact.tif", 3, FILE_TIF}}) {
        SCOPED_TRACE(CString(name).ToUtf8());
        g_studioResult = nullptr;
        g_script = {name, filter, IDYES};
        Command(ID_PHOTO_STUDIO);
        Settle();
        ASSERT_TRUE(g_studioResult);
        const CString path = PhotoFolder() + u"/" + name;
        const CString reference = PhotoFolder() + u"/reference";
        ASSERT_TRUE(g_studioResult->SaveFile(reference.ToUtf8().c_str(), format, 24, 0, 0));
        const LtUserMemBitmapPtr written = TestSupport::Decoded(path);
        const LtUserMemBitmapPtr expected = TestSupport::Decoded(reference);
        ASSERT_TRUE(written);
        ASSERT_TRUE(expected);
        EXPECT_EQ(BitmapTest::SameAs(written.GetPtr(), expected.GetPtr()), "");
        ASSERT_NE(MainFrame::GetMainFrame(), nullptr);
        EXPECT_TRUE(MainFrame::GetMainFrame()->IsWindowEnabled());
    }
    g_studioResult = nullptr;
}

TEST_F(SaveAsTest, AFileThatCannotBeWrittenIsNamedAndChangesNothingAndAReplacedFileStaysWhole)
{
    ScriptedCT* target = nullptr;
    AlbumItem* source = ShowTaggedPhoto();
    target = Target();
    ASSERT_NE(target, nullptr);
    const std::string before = Contents(source->GetStatus()->GetFileName(FALSE));
    const std::filesystem::path locked = m_photos.Path() / "locked";
    std::filesystem::create_directory(locked);
    const std::string old = "an older file the user agreed to replace";
    m_photos.Write("locked/old.png", old);
    TestSupport::UnwritableFolder refusing(locked);
    ASSERT_TRUE(refusing.Holds());
    for (const char16_t* name : {u"new.jpg", u"new.png", u"old.png"}) {
        SCOPED_TRACE(CString(name).ToUtf8());
        target->messages.clear();
        const CString path = ItemFixtures::PathOf(locked) + u"/" + name;
        g_script = {path, CString(name).Right(3) == u"jpg" ? 1 : 2, IDYES};
        Command(ID_PHOTO_STUDIO);
        Settle();
        ASSERT_EQ(target->messages.size(), 1u);
        EXPECT_NE(target->messages[0].text.Find(path), -1) << target->messages[0].text.ToUtf8();
        EXPECT_EQ(AlbumCount(), 1);
        EXPECT_EQ(Undo().GetCount(), 0);
        EXPECT_EQ(Contents(source->GetStatus()->GetFileName(FALSE)), before);
    }
    refusing.Restore();
    EXPECT_EQ(Contents(ItemFixtures::PathOf(locked / "old.png")), old);
}

} // namespace
} // namespace PhotowellCT
