/*
 * Checks how the EXIF, IPTC and XMP objects load from, edit and save to real JPEG files. The usual
 * path is to make a photo in the fixture's folder, tag it with the exiv2 tool, load it with
 * Create, edit records in memory and write them with Save. Edits reach the file only at Save, so
 * results are then read back through the library, the raw bytes or the tool. Other tests hold a
 * lock, drop the write permission or limit the file size, and check the result code that comes
 * back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

#include <sys/file.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include "src/metadata/ExivMetaData.h"
#include "src/metadata/XmpMetaData.h"
#include "tests/src/metadata/MetaDataFixtures.h"
#include "tests/support/TestFolder.h"

using namespace ImageMetaData;
using namespace MetaDataTest;

namespace {

// Files go into a folder owned by the fixture. GoogleTest builds a new fixture object for each
// test, so tests share no photo.
class ExivMetaDataTest : public ::testing::Test {
protected:
    std::filesystem::path Photo(const std::string& name = "photo.jpg")
    {
        const auto file = folder / name;
        MakeJpeg(file);
        return file;
    }

    // A photo with an orientation, an artist, two keywords, a caption and an XMP city.
    std::filesystem::path TaggedPhoto()
    {
        // The tool writes these tags, not the library under test, so a load is checked against
        // data from an independent writer.
        const auto file = Photo();
        RunExiv2("-M\"set Exif.Image.Orientation 6\" -M\"set Exif.Image.Artist Foo\""
                 " -M\"add Iptc.Application2.Keywords one\" -M\"add Iptc.Application2.Keywords two\""
                 " -M\"add Iptc.Application2.Keywords three\" -M\"set Iptc.Application2.Caption Old\""
                 " -M\"set Xmp.photoshop.City Paris\"",
                 file);
        return file;
    }

    // Counts the records with the given key by walking the indexes from 0. For the tagged photo
    // and the keyword key this gives 3, one for each value added.
    static int CountKey(const IptcMetaData& iptc, const char16_t* key)
    {
        int count = 0;
        for (int index = 0; index < iptc.GetNumRecords(); ++index) {
            IptcRecord record;
            CString found;
            // The order of the conditions matters: the datum is used only after GetRecord has
            // filled the record, and the key is compared only after GetKey has succeeded.
            if (iptc.GetRecord(index, record) && record.GetDatum()->GetKey(found) && found == CString(key))
                ++count;
        }
        return count;
    }

    TestSupport::TestFolder folder;
};

// Holds the lock that the library's saves take, as a save in another process would.
class HeldLock {
public:
    // A read-only descriptor is enough for an exclusive flock. The lock belongs to this open of
    // the file, so it conflicts with a separate open even inside the same process.
    explicit HeldLock(const std::filesystem::path& file) : m_fd(::open(file.c_str(), O_RDONLY))
    {
        EXPECT_EQ(0, ::flock(m_fd, LOCK_EX));
    }
    // Closing the only descriptor of this open releases the lock, so the end of the scope ends the
    // simulated save.
    ~HeldLock() { ::close(m_fd); }

private:
    int m_fd;
};

} // namespace

TEST_F(ExivMetaDataTest, ResultCodesForMissingUnknownAndLockedFiles)
{
    const auto missing = folder / "missing.jpg";
    const auto text = folder.Write("text.jpg", "just some text, not an image");
    const auto locked = TaggedPhoto();

    ExifMetaData exif;
    IptcMetaData iptc;
    XmpMetaData xmp;
    // A file that can't be opened and a file that opens but holds no image give different codes:
    // the open failures here, the plain failures for the text file below.
    EXPECT_EQ(MetaData::CreateOpenFailure, exif.Create(Wide(missing)));
    EXPECT_EQ(MetaData::CreateOpenFailure, iptc.Create(Wide(missing)));
    EXPECT_EQ(MetaData::CreateOpenFailure, xmp.Create(Wide(missing)));
    EXPECT_EQ(MetaData::SaveOpenFailure, exif.Save(Wide(missing)));
    EXPECT_EQ(MetaData::SaveOpenFailure, xmp.Save(Wide(missing)));

    EXPECT_EQ(MetaData::CreateFailure, exif.Create(Wide(text)));
    EXPECT_EQ(MetaData::CreateFailure, iptc.Create(Wide(text)));
    EXPECT_EQ(MetaData::CreateFailure, xmp.Create(Wide(text)));
    // A failed Create leaves an object with no records, not an error state that callers must
    // handle separately.
    EXPECT_EQ(0, exif.GetNumRecords());
    EXPECT_EQ(MetaData::SaveFailure, exif.Save(Wide(text)));
    EXPECT_EQ(MetaData::SaveFailure, xmp.Save(Wide(text)));
    EXPECT_EQ("just some text, not an image", ReadBytes(text));

    // The objects are loaded before the lock is taken, because Create on a locked file fails too
    // and there would be nothing to save.
    ASSERT_EQ(MetaData::CreateSuccess, exif.Create(Wide(locked)));
    ASSERT_EQ(MetaData::CreateSuccess, iptc.Create(Wide(locked)));
    ASSERT_EQ(MetaData::CreateSuccess, xmp.Create(Wide(locked)));
    const std::string before = ReadBytes(locked);
    {
        // The inner scope limits the lock's life. The save after it succeeds only because the
        // destructor has run.
        HeldLock lock(locked);
        EXPECT_EQ(MetaData::SaveOpenFailure, exif.Save(Wide(locked)));
        EXPECT_EQ(MetaData::SaveOpenFailure, iptc.Save(Wide(locked)));
        EXPECT_EQ(MetaData::SaveOpenFailure, xmp.Save(Wide(locked)));
        // A read does not wait for a save either.
        EXPECT_EQ(MetaData::CreateOpenFailure, iptc.Create(Wide(locked)));
        EXPECT_EQ(MetaData::CreateOpenFailure, xmp.Create(Wide(locked)));
    }
    EXPECT_EQ(before, ReadBytes(locked));
    // The same object that was refused under the lock can be saved again, without a new Create.
    EXPECT_EQ(MetaData::SaveSuccess, exif.Save(Wide(locked)));
    EXPECT_EQ(MetaData::CreateSuccess, iptc.Create(Wide(locked)));
}

TEST_F(ExivMetaDataTest, ReadOnlyFileIsNotSaved)
{
    const auto file = TaggedPhoto();
    ExifMetaData exif;
    ASSERT_EQ(MetaData::CreateSuccess, exif.Create(Wide(file)));
    // Only the owner's read bit stays, so the file still opens for reading and the failure comes
    // from the missing write access alone.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // The superuser may write whatever the mode says. The save would then succeed, so the test
    // asks the system first and skips itself.
    if (::access(file.c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore file modes";
    EXPECT_EQ(MetaData::SaveOpenFailure, exif.Save(Wide(file)));
}

TEST_F(ExivMetaDataTest, RecordsOfAFileAreDeepCopies)
{
    const auto file = TaggedPhoto();
    ExifMetaData exif;
    ASSERT_EQ(MetaData::CreateSuccess, exif.Create(Wide(file)));
    ExifRecord orientation;
    ASSERT_EQ(1, exif.GetRecord(CString(u"Exif.Image.Orientation"), orientation));
    CString key;
    long value = 0;
    ASSERT_EQ(1, orientation.GetDatum()->GetKey(key));
    EXPECT_EQ(CString(u"Exif.Image.Orientation"), key);
    EXPECT_EQ(1, orientation.GetDatum()->GetValue(value));
    EXPECT_EQ(6, value);

    // Changing the copy to 3 must leave the source at 6. A shared datum would show 3 in both.
    ExifRecord copy(orientation);
    copy.GetDatum()->SetValue(3L);
    orientation.GetDatum()->GetValue(value);
    EXPECT_EQ(6, value);

    // Assigning a record without a datum drops the one held before, so GetDatum returns null and
    // callers have to check for it.
    ExifRecord empty;
    copy = empty;
    EXPECT_EQ(nullptr, copy.GetDatum());

    const int count = exif.GetNumRecords();
    ExifRecord last;
    // Valid indexes run from 0 to count - 1. The values just outside, -1 and count, return 0.
    EXPECT_EQ(0, exif.GetRecord(-1, last));
    EXPECT_EQ(0, exif.GetRecord(count, last));
    EXPECT_EQ(1, exif.GetRecord(count - 1, last));

    // The copy is taken before the source is reloaded. The failed Create empties the source, while
    // the copy keeps all its records.
    ExifMetaData kept(exif);
    exif.Create(Wide(folder / "missing.jpg"));
    EXPECT_EQ(0, exif.GetNumRecords());
    EXPECT_EQ(count, kept.GetNumRecords());
    // The vector starts with one byte so that an empty result proves the call cleared it.
    std::vector<char> raw{'x'};
    kept.GetRawMetaData(raw);
    EXPECT_TRUE(raw.empty());
}

TEST_F(ExivMetaDataTest, DatumValuesAndTypes)
{
    ExifRecord record;
    // CreateEmpty sets the key but no value: the type is then invalid, reading text fails and
    // reading a number yields -1.
    ASSERT_EQ(1, record.CreateEmpty(CString(u"Exif.Image.Orientation")));
    // Starts as a different type, so the check below can't pass on a variable that was never
    // written.
    ExivDatum::Type type = ExivDatum::TypeAscii;
    EXPECT_EQ(1, record.GetDatum()->GetType(type));
    EXPECT_EQ(ExivDatum::TypeInvalid, type);
    CString text(u"unchanged");
    EXPECT_EQ(0, record.GetDatum()->GetValue(text));
    long number = 0;
    record.GetDatum()->GetValue(number);
    EXPECT_EQ(-1, number);

    // The value's type follows the argument, not the key: a long becomes a signed long here, even
    // though a saved orientation is a Short.
    EXPECT_EQ(1, record.GetDatum()->SetValue(1L));
    record.GetDatum()->GetType(type);
    EXPECT_EQ(ExivDatum::TypeSLong, type);
    record.GetDatum()->GetValue(number);
    EXPECT_EQ(1, number);

    IptcRecord caption;
    ASSERT_EQ(1, caption.CreateEmpty(CString(u"Iptc.Application2.Caption")));
    // The accented letter lies outside ASCII, so it comes back intact only if both conversions use
    // the same encoding.
    caption.GetDatum()->SetValue(CString(u"Caf\u00e9"));
    caption.GetDatum()->GetType(type);
    EXPECT_EQ(ExivDatum::TypeString, type);
    caption.GetDatum()->GetValue(text);
    EXPECT_EQ(CString(u"Caf\u00e9"), text);

    // Unknown keys give failures, never an Exiv2 error.
    ExifRecord unknown;
    // The first key has an unknown group. The second is a valid key, but of the IPTC family, which
    // an EXIF record refuses.
    EXPECT_EQ(0, unknown.CreateEmpty(CString(u"Exif.Nope.Orientation")));
    EXPECT_EQ(0, unknown.CreateEmpty(CString(u"Iptc.Application2.Caption")));
    ExifMetaData exif;
    ASSERT_EQ(MetaData::CreateSuccess, exif.Create(Wide(Photo())));
    EXPECT_EQ(0, exif.GetRecord(CString(u"Nonsense"), unknown));
    EXPECT_EQ(0, exif.DeleteRecord(CString(u"Exif.Nope.Tag"), 1));
    // A datum built on its own has no key, so it accepts no value and reports no key.
    ExifDatum empty;
    EXPECT_EQ(0, empty.SetValue(5L));
    EXPECT_EQ(0, empty.GetKey(text));
}

TEST_F(ExivMetaDataTest, IptcKeywordsAddAndCaptionReplaces)
{
    const auto file = TaggedPhoto();
    IptcMetaData iptc;
    ASSERT_EQ(MetaData::CreateSuccess, iptc.Create(Wide(file)));
    EXPECT_EQ(3, CountKey(iptc, u"Iptc.Application2.Keywords"));
    // The second argument chooses the extent: 0 removes one match, 1 removes all of them. The
    // count goes from 3 to 2 and then to 0, after which a further delete returns 0.
    EXPECT_EQ(1, iptc.DeleteRecord(CString(u"Iptc.Application2.Keywords"), 0));
    EXPECT_EQ(2, CountKey(iptc, u"Iptc.Application2.Keywords"));
    EXPECT_EQ(1, iptc.DeleteRecord(CString(u"Iptc.Application2.Keywords"), 1));
    EXPECT_EQ(0, CountKey(iptc, u"Iptc.Application2.Keywords"));
    EXPECT_EQ(0, iptc.DeleteRecord(CString(u"Iptc.Application2.Keywords"), 1));

    IptcRecord caption;
    caption.CreateEmpty(CString(u"Iptc.Application2.Caption"));
    caption.GetDatum()->SetValue(CString(u"New"));
    // The photo already has the caption Old. Adding another replaces it, so the count stays 1.
    EXPECT_EQ(1, iptc.AddRecord(caption));
    EXPECT_EQ(1, CountKey(iptc, u"Iptc.Application2.Caption"));
    IptcRecord keyword;
    keyword.CreateEmpty(CString(u"Iptc.Application2.Keywords"));
    keyword.GetDatum()->SetValue(CString(u"k"));
    // Keywords may repeat, even with the same value: adding one record twice gives two entries.
    EXPECT_EQ(1, iptc.AddRecord(keyword));
    EXPECT_EQ(1, iptc.AddRecord(keyword));
    EXPECT_EQ(2, CountKey(iptc, u"Iptc.Application2.Keywords"));

    ASSERT_EQ(MetaData::SaveSuccess, iptc.Save(Wide(file)));
    const std::string tool = RunExiv2("-pi", file);
    // The tool prints type, size and value, so the 3 is the length of New. The column spacing is
    // part of the match.
    EXPECT_NE(std::string::npos, tool.find("Iptc.Application2.Caption                    String      3  New")) << tool;
    EXPECT_EQ(std::string::npos, tool.find("one")) << tool;
}

TEST_F(ExivMetaDataTest, ExifSaveWritesConformingEntriesAndKeepsTheRest)
{
    const auto file = TaggedPhoto();
    // The XMP packet and the IPTC listing are taken before the save, to show later that saving
    // EXIF touches neither.
    const std::string packetBefore = RunExiv2("-pX", file);
    const std::string iptcBefore = RunExiv2("-pi", file);
    ExifMetaData exif;
    ASSERT_EQ(MetaData::CreateSuccess, exif.Create(Wide(file)));
    ExifRecord orientation;
    orientation.CreateEmpty(CString(u"Exif.Image.Orientation"));
    orientation.GetDatum()->SetValue(8L);
    // Unlike the IPTC caption, an EXIF record is added beside the one with the same key. In memory
    // there are now two orientations, 6 and 8.
    ASSERT_EQ(1, exif.AddRecord(orientation));
    int orientations = 0;
    for (int index = 0; index < exif.GetNumRecords(); ++index) {
        ExifRecord record;
        CString key;
        exif.GetRecord(index, record);
        record.GetDatum()->GetKey(key);
        // The comparison adds 1 for a match and 0 otherwise.
        orientations += key == CString(u"Exif.Image.Orientation");
    }
    EXPECT_EQ(2, orientations);
    ASSERT_EQ(MetaData::SaveSuccess, exif.Save(Wide(file)));

    const std::string tool = RunExiv2("-pv", file);
    // Saving turns the signed long into a Short and lets the added value 8 win over the loaded 6.
    EXPECT_NE(std::string::npos, tool.find("Orientation                 Short       1  8")) << tool;
    // The first and last positions are equal only if the name occurs once, so the duplicate did
    // not reach the file.
    EXPECT_EQ(tool.find("Orientation"), tool.rfind("Orientation")) << tool;
    EXPECT_NE(std::string::npos, tool.find("Artist")) << tool;
    EXPECT_EQ(packetBefore, RunExiv2("-pX", file));
    EXPECT_EQ(iptcBefore, RunExiv2("-pi", file));
}

TEST_F(ExivMetaDataTest, SaveOfAnObjectNeverLoadedKeepsTheFilesData)
{
    const auto file = TaggedPhoto();
    const std::string before = RunExiv2("-pa", file);
    // No Create comes first, so the object holds nothing. Saving it must not be taken as a request
    // to delete the file's IPTC data.
    IptcMetaData iptc;
    EXPECT_EQ(MetaData::SaveSuccess, iptc.Save(Wide(file)));
    EXPECT_EQ(before, RunExiv2("-pa", file));
}

TEST_F(ExivMetaDataTest, ThumbnailOfAJpegWithoutExifIsEmpty)
{
    ExifMetaData exif;
    ASSERT_EQ(MetaData::CreateSuccess, exif.Create(Wide(Photo())));
    EXPECT_EQ(0, exif.GetNumRecords());
    // Filled beforehand, so that the empty result shows GetThumbnail clears old content.
    std::vector<unsigned char> thumbnail{1, 2, 3};
    exif.GetThumbnail(thumbnail);
    EXPECT_TRUE(thumbnail.empty());
}

TEST_F(ExivMetaDataTest, ThumbnailIsTheEmbeddedJpeg)
{
    const auto file = Photo("f.jpg");
    // The tool's insert option takes the thumbnail from a file named after the photo with -thumb
    // added, so this name must match f.jpg.
    MakeJpeg(folder / "f-thumb.jpg");
    RunExiv2("-it", file);
    ExifMetaData exif;
    ASSERT_EQ(MetaData::CreateSuccess, exif.Create(Wide(file)));
    std::vector<unsigned char> thumbnail;
    exif.GetThumbnail(thumbnail);
    const std::string expected = ReadBytes(folder / "f-thumb.jpg");
    ASSERT_EQ(expected.size(), thumbnail.size());
    // Plain char may be signed, so a byte such as 0xFF could compare as -1 against 255 without the
    // cast.
    EXPECT_TRUE(std::equal(thumbnail.begin(), thumbnail.end(), expected.begin(),
                           [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }));
}

TEST_F(ExivMetaDataTest, LargeFilesAreRewrittenWholeAndShorterFilesShrink)
{
    const auto file = TaggedPhoto();
    // Application segments after SOI make the file larger than a mebibyte.
    std::string bytes = ReadBytes(file);
    std::string filler;
    for (int segment = 0; segment < 20; ++segment) {
        // Marker FF EF is followed by the length FF FF, or 65535. That length counts its own two
        // bytes, which leaves 65533 for the payload. Each segment takes 65537 bytes, and 20 of
        // them make 1310740.
        filler += "\xFF\xEF";
        filler += static_cast<char>(0xFF);
        filler += static_cast<char>(0xFF);
        filler += std::string(65533, 'c');
    }
    // Offset 2 is just behind the two-byte SOI marker, which must stay first.
    bytes.insert(2, filler);
    WriteBytes(file, bytes);
    IptcMetaData iptc;
    ASSERT_EQ(MetaData::CreateSuccess, iptc.Create(Wide(file)));
    iptc.DeleteRecord(CString(u"Iptc.Application2.Keywords"), 1);
    ASSERT_EQ(MetaData::SaveSuccess, iptc.Save(Wide(file)));
    const std::string after = ReadBytes(file);
    // Removing the keywords makes the new version shorter, so bytes of the old one could remain at
    // the end if the file were not cut to size.
    EXPECT_LT(after.size(), bytes.size());
    // A JPEG ends with the EOI marker FF D9. Finding it in the last two bytes shows that nothing
    // trails the new image.
    EXPECT_EQ(0, after.compare(after.size() - 2, 2, "\xFF\xD9"));
    EXPECT_EQ(std::string::npos, RunExiv2("-pi", file).find("Keywords"));
    // No file with the photo's name behind a dot may remain in the folder after the save.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".photo.jpg"), std::string::npos) << entry.path();
}

// A file size limit makes every write of a new version fail part way, as a full disk would.
TEST_F(ExivMetaDataTest, FailedWritesLeaveTheFileWhole)
{
    const auto file = TaggedPhoto();
    const std::string before = ReadBytes(file);
    ExifMetaData exif;
    XmpMetaData xmp;
    ASSERT_EQ(MetaData::CreateSuccess, exif.Create(Wide(file)));
    ASSERT_EQ(MetaData::CreateSuccess, xmp.Create(Wide(file)));
    // Longer than the packet's padding, so that the XMP too needs a new file, which has no room.
    xmp.SetTitle(CString::FromUtf8("never written " + std::string(4000, 'n')));
    ExifRecord artist;
    ASSERT_EQ(1, artist.CreateEmpty(CString(u"Exif.Image.Artist")));
    artist.GetDatum()->SetValue(CString(u"Never written"));
    ASSERT_EQ(1, exif.AddRecord(artist));

    struct rlimit saved {};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
    // By default SIGXFSZ ends the process. When it is ignored, a write beyond the limit returns an
    // error instead, which the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Half the photo's size lets a write begin but never finish. Only the soft limit is lowered,
    // so it can be raised again afterwards.
    small.rlim_cur = before.size() / 2;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    // The results are kept and checked only after the limit and the signal handler are restored,
    // since both apply to the whole process.
    const MetaData::SaveResult exifResult = exif.Save(Wide(file));
    const MetaData::SaveResult xmpResult = xmp.Save(Wide(file));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(MetaData::SaveFailure, exifResult);
    EXPECT_EQ(MetaData::SaveFailure, xmpResult);
    EXPECT_EQ(before, ReadBytes(file));
    // One entry means the photo alone: the partly written versions were removed.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()));
}

TEST_F(ExivMetaDataTest, ThreadsSaveTheirOwnFilesSideBySide)
{
    std::vector<std::filesystem::path> files;
    for (int index = 0; index < 4; ++index)
        files.push_back(Photo("photo" + std::to_string(index) + ".jpg"));
    std::vector<std::thread> threads;
    // The threads only count failures. The assertion runs on the main thread once all have been
    // joined.
    std::atomic<int> failures = 0;
    for (const auto& file : files) {
        // The path is captured by value, so each thread owns its copy, while the counter is shared
        // by reference.
        threads.emplace_back([&failures, file] {
            for (int round = 0; round < 10; ++round) {
                XmpMetaData xmp;
                ExifMetaData exif;
                failures += xmp.Create(Wide(file)) != MetaData::CreateSuccess;
                // The EXIF object is loaded before the new rating is saved and is itself saved
                // after it. Its save must therefore keep the XMP then in the file, not the XMP
                // from load time.
                failures += exif.Create(Wide(file)) != MetaData::CreateSuccess;
                xmp.SetRating(round);
                failures += xmp.Save(Wide(file)) != MetaData::SaveSuccess;
                failures += exif.Save(Wide(file)) != MetaData::SaveSuccess;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(0, failures.load());
    for (const auto& file : files) {
        XmpMetaData xmp;
        ASSERT_EQ(MetaData::CreateSuccess, xmp.Create(Wide(file)));
        // Rounds run from 0 to 9, so 9 shows that the last rating survived the EXIF save that
        // followed it.
        EXPECT_EQ(9, xmp.GetRating());
    }
}
