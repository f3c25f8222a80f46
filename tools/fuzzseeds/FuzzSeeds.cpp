// Writes the seed files of the fuzzers whose formats need real files to reach their code, each
// made by the program's own writers or by the libraries its tests write with, so that the seeds
// can be made again as the formats grow.
//   lumivault_fuzz_seeds <corpus folder>      (the repository's is tests/fuzz/corpus)
#include "outside/common/CompressionFile.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/imaging/RasterFile.h"
#include "platform/uihost/host/IconGroup.h"
#include "src/actions/QPXExchange.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/document/LumivaultDoc.h"
#include "src/drawengine/CBitmapTable.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CMesh_Fill.h"
#include "src/drawengine/CMesh_Iterator.h"
#include "src/drawengine/CMesh_Node.h"
#include "src/drawengine/CRegion.h"
#include "src/drawengine/VevARRoundBrushTip.h"
#include "src/drawengine/VevARFillColourCurve.h"
#include "src/drawengine/VevARFillKinds.h"
#include "src/drawengine/VevARTrans.h"
#include "src/drawengine/LockedLTB.h"
#include "src/fixphoto/commands/CmdRadaDodiSurfaceArchive.h"
#include "src/items/Collection.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/output/DZC.h"
#include "src/output/PrintInfo.h"
#include "src/settings/FixedSizePrint.h"
#include "platform/archive/PtrMapsSession.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/SlideShow.h"
#include "outside/av/Envelope.h"
#include "src/design/model/XmlDesignObjectLoader.h"
#include "tests/fuzz/DesignRecordClasses.h"
#include "tests/support/RecordArchive.h"
#include "tests/support/TestClips.h"
#include "tests/support/ZipFixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the whole file without translating line ends. A file that can't be opened gives an empty
// string rather than an error, so a caller that needs the content has to make sure the file is
// there first.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const void* data, std::size_t size)
{
    // The fuzzer's folder is made on first use, so callers that write through here need not create
    // it. Those that hand a path to another writer create the folder themselves.
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is flushed
    // before its line is printed. A file already there is replaced, which lets a second run
    // refresh the seeds in place.
    std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::printf("%s: %zu bytes\n", path.c_str(), size);
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // Passes the length along, so zero bytes inside the string are written like any others.
    WriteBytes(path, bytes.data(), bytes.size());
}

// The program's icon and a cursor, compiled as the resource compiler compiles them.
void IconGroups(const fs::path& corpus)
{
    const fs::path images = fs::path(LUMIVAULT_SOURCE_FOLDER) / "resources" / "images";
    std::vector<std::string> files;
    std::vector<IconGroup::Image> icon;
    // These three sizes take indexes 0 to 2 in files and the cursor added after them takes index
    // 3. The loop below tells them apart by that position, so a new size here needs its limit of 3
    // raised as well.
    for (const char* size : {"16", "32", "48"})
        files.push_back(ReadBytes(images / "icons" / (std::string("program-") + size + ".png")));
    files.push_back(ReadBytes(images / "cursors" / "no-drop.png"));
    for (std::size_t i = 0; i < files.size(); ++i) {
        IconGroup::Image image;
        // The dimensions come from the PNG's own data, not from the size in the file's name.
        IconGroup::PngSize(files[i], image.width, image.height);
        image.png = files[i];
        if (i < 3)
            icon.push_back(image);
        else {
            // Only the cursor gets a hot spot, one pixel in from the left and the top, and it is
            // written at once as a group of a single image.
            image.hotX = image.hotY = 1;
            WriteBytes(corpus / "fuzz_icongroup" / "no-drop-cursor.lvig", IconGroup::Write({image}));
        }
    }
    // Written after the loop because the icon is one group that holds all three sizes.
    WriteBytes(corpus / "fuzz_icongroup" / "program-icon.lvig", IconGroup::Write(icon));
}

// A new album's content stream, compressed as the album file keeps it.
void CompressedContents(const fs::path& corpus)
{
    LumivaultDoc doc;
    doc.OnNewDocument();
    CMemFile inner;
    // The data passes through three layers: the archive writes into the compressing file, which
    // writes into the memory file. They have to be closed in that order, outermost first, for the
    // last buffered bytes to arrive.
    OCCompressionFile file(&inner, FALSE);
    file.Open(CFile::modeWrite);
    file.SetCompressLevel(11);
    {
        CArchive ar(&file, CArchive::store);
        // Set before Serialize, so that whatever is stored with the album can reach its document
        // through the archive.
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
    }
    // Closed before the length is taken, since bytes the compressor still held back would
    // otherwise be missing from the seed.
    file.Close();
    // The length must be read before Detach, which hands the buffer over and leaves the memory
    // file with nothing to measure. The buffer then belongs to this function, hence the free at
    // its end.
    const ULONGLONG length = inner.GetLength();
    BYTE* bytes = inner.Detach();
    WriteBytes(corpus / "fuzz_compression" / "new-album-contents.lvz", bytes, static_cast<std::size_t>(length));
    std::free(bytes);
}

// A small picture of a gradient with an alpha ramp.
void Gradient(Imaging::LtBitmapHandle& bitmap, int width, int height)
{
    // 32 bits a pixel, so the four bytes written below fill each pixel completely. A width or
    // height of zero runs no loop body, and the divisions by them are never reached.
    bitmap.Allocate(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are found through bytesPerLine, because a row in memory may be longer than
            // width * 4.
            BYTE* p = bitmap.data + y * bitmap.bytesPerLine + x * 4;
            p[0] = static_cast<BYTE>(x * 255 / width);
            p[1] = static_cast<BYTE>(y * 255 / height);
            // The cast keeps the low byte, so this channel starts again from 0 once x + y reaches
            // 32. In the 40 x 30 picture the far corner is (39 + 29) * 8 = 544, stored as 32.
            p[2] = static_cast<BYTE>((x + y) * 8);
            // Alpha runs from 128 in the top row to at most 254, so no pixel is fully opaque or
            // fully clear. With a height of 6 the last row gets 128 + 5 * 127 / 6 = 233.
            p[3] = static_cast<BYTE>(128 + y * 127 / height);
        }
}

// Clips of each container the item statuses read, and pictures of the formats they read.
void MediaHeaders(const fs::path& corpus)
{
    const fs::path folder = corpus / "fuzz_mediaheaders";
    // Made here because WriteTestClip gets a bare path and runs before any WriteBytes call could
    // create the folder.
    fs::create_directories(folder);
    struct Clip {
        const char* name;
        TestClipShape shape;
    };
    for (const Clip& clip : {Clip{"video-and-sound.avi", {.width = 16, .height = 16, .frames = 2, .soundSeconds = 0.1}},
                             Clip{"video-and-sound.mkv", {.width = 16, .height = 16, .frames = 2, .soundSeconds = 0.1}},
                             Clip{"video.mp4", {.width = 16, .height = 16, .frames = 2}},
                             Clip{"video.mov", {.width = 16, .height = 16, .frames = 2}},
                             Clip{"index-first.mp4", {.width = 16, .height = 16, .frames = 2, .samplesCut = true}}}) {
        const fs::path path = folder / clip.name;
        // A clip that fails is named on stderr and the loop goes on, so the other containers and
        // the pictures still get their seeds.
        if (!WriteTestClip(path.string(), clip.shape))
            std::fprintf(stderr, "%s could not be written\n", path.c_str());
        else
            std::printf("%s: %ju bytes\n", path.c_str(), static_cast<std::uintmax_t>(fs::file_size(path)));
    }
    Imaging::LtBitmapHandle picture;
    Gradient(picture, 8, 6);
    // One vector serves all three encoders in turn, so each has to replace what the one before
    // left in it. A format that fails to encode just has no seed.
    std::vector<BYTE> bytes;
    if (Imaging::EncodeJpeg(picture, 80, bytes))
        WriteBytes(folder / "gradient.jpg", bytes.data(), bytes.size());
    if (Imaging::EncodePng(picture, bytes))
        WriteBytes(folder / "gradient.png", bytes.data(), bytes.size());
    if (Imaging::EncodeBmp(picture, bytes))
        WriteBytes(folder / "gradient.bmp", bytes.data(), bytes.size());
}

// A project file of the newer form: its document and the flattened picture.
void ProjectArchive(const fs::path& corpus)
{
    Imaging::LtBitmapHandle picture;
    // The 5 x 3 here is repeated in the document's width and height and in the seed's name. Change
    // them together, or the document and its flattened picture disagree.
    Gradient(picture, 5, 3);
    std::vector<BYTE> png;
    if (!Imaging::EncodePng(picture, png))
        return;
    const fs::path path = corpus / "fuzz_pixelmere_archive" / "document-and-flattened-5x3.kvr";
    fs::create_directories(path.parent_path());
    if (TestSupport::WriteZip(path, {{"mimetype", "application/zip"},
                                     {"document.xml", "<document width=\"5\" height=\"3\"/>"},
                                     {"flattened.png", std::string(png.begin(), png.end())}}))
        std::printf("%s: %ju bytes\n", path.c_str(), static_cast<std::uintmax_t>(fs::file_size(path)));
}

// Makes one backup session with the given number of items. The caller takes over the returned
// pointer: Catalogues gives it to the history or to a unique_ptr.
ArchiveSession* CatalogueSession(int method, int items, int year)
{
    auto* session = new ArchiveSession;
    session->SetMethod(method);
    session->SetDate(COleDateTime(year, 5, 1, 10, 0, 0));
    session->SetAlbumPath(u"/home/someone/Pictures/My Album.lmv");
    session->SetLabel(u"My Album");
    for (int i = 0; i < items; ++i) {
        // i % 3 makes album paths repeat from the fourth item on: four items give IMG_0, IMG_1,
        // IMG_2 and IMG_0 again. The seeds thus hold distinct items that share one photo path.
        const CString path = CString::FromUtf8("/home/someone/Pictures/IMG_" + std::to_string(i % 3) + ".JPG");
        // The first field starts at 1 and differs for each item of a session. Sessions count from
        // 1 again, so a later session names the same ids as an earlier one.
        const GUID id = {static_cast<DWORD>(i + 1), 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
        // Appending the index keeps the recorded paths distinct where the album paths repeat:
        // items 0 and 3 become IMG_0.JPG0 and IMG_0.JPG3.
        session->AddItemRecord(id, path + CString::FromUtf8(std::to_string(i)));
        session->GetAlbumItemIds().Add(id);
        session->GetAlbumItemPaths().Add(path);
        // "/home/someone/Pictures/" is 23 characters, so Mid(23) leaves the bare name, such as
        // IMG_0.JPG. A different folder in the path above needs a different number here. The
        // middle argument, i / 3, is 0 for the first three items and 1 for the fourth.
        session->AddStoredFile(path + CString::FromUtf8(std::to_string(i)), i / 3, path.Mid(23));
    }
    session->GetAlbumRevertPaths().Add(u"/home/someone/Pictures/IMG_0_BAK_1.JPG");
    return session;
}

// A set's folder as a restore finds it: the catalogue alone, and with the disc and final info
// files the backup writes (disc 2 of 2), its album file and archived photos, behind the header
// the fuzzer reads.
void RestoreSets(const fs::path& corpus, const std::string& name, const std::string& catalogue)
{
    // The first byte of the header says which files the set has: 0 for none besides the catalogue,
    // 15 with its four low bits set. Each catalogue therefore becomes two seeds.
    for (const BYTE files : {BYTE(0), BYTE(15)}) {
        std::string bytes(1, static_cast<char>(files));
        // The disc number, then the disc count.
        for (const DWORD value : {DWORD(2), DWORD(2)}) {
            // The number is split by shifts into little-endian bytes, so the seed is the same
            // whatever the host's byte order. A value of 2 gives 1, 2, 0, 0, 0. Both records are
            // written even when the first byte is 0, so the catalogue begins at offset 11 in
            // either seed.
            const BYTE info[5] = {1, BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
            bytes.append(reinterpret_cast<const char*>(info), sizeof info);
        }
        WriteBytes(corpus / "fuzz_restoreset" / ((files ? "final-disc-with-album-" : "catalogue-alone-") + name),
                   bytes + catalogue);
    }
}

// Catalogues of folder sets: a first full backup, and a later incremental one after it.
void Catalogues(const fs::path& corpus)
{
    const fs::path folder = corpus / "fuzz_catalogue";
    fs::create_directories(folder);
    struct Set {
        const char* name;
        // How many sessions the history already holds. It also decides the new session's method: 0
        // makes it a full backup, more makes it incremental.
        int earlier;
    };
    for (const Set& set : {Set{"first-full-backup.dat", 0}, Set{"incremental-after-full.dat", 2}}) {
        ArchiveHistory history;
        // For earlier = 2 this adds a full session of 2020 with three items and an incremental one
        // of 2021 with four. For 0 the history stays empty.
        for (int i = 0; i < set.earlier; ++i)
            history.AddSession(CatalogueSession(i == 0 ? ArchiveMethodFull : ArchiveMethodIncremental, 3 + i, 2020 + i));
        // The session being written is passed beside the history and not added to it, so it stays
        // owned here. Its year, 2023, lies after those of the earlier sessions.
        std::unique_ptr<ArchiveSession> session(
            CatalogueSession(set.earlier ? ArchiveMethodIncremental : ArchiveMethodFull, 4, 2023));
        const fs::path path = folder / set.name;
        // A failure skips the restore sets too, as they are built from this very file.
        if (!WriteArchiveCatalogue(CString::FromUtf8(path.string()), history, *session))
            continue;
        std::printf("%s: %ju bytes\n", path.c_str(), static_cast<std::uintmax_t>(fs::file_size(path)));
        // The catalogue is read back from disk, so the restore seeds carry byte for byte what the
        // catalogue seed holds.
        RestoreSets(corpus, set.name, ReadBytes(path));
    }
}

// The bytes write puts in an archive.
std::vector<BYTE> StoredWith(const std::function<void(CArchive&)>& write)
{
    // The archive lives in an inner block and is closed there, so its buffer has reached the
    // memory file before the length is taken. The length in turn is read before Detach empties the
    // file.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    const std::size_t length = static_cast<std::size_t>(file.GetLength());
    BYTE* bytes = file.Detach();
    // Copied into a vector so that the detached buffer can be freed here and callers have nothing
    // to release.
    std::vector<BYTE> stored(bytes, bytes + length);
    std::free(bytes);
    return stored;
}

// The stored form of one object, as an album file holds it.
std::vector<BYTE> Stored(CObject& object)
{
    // Calls Serialize directly, so the bytes hold no class name. A reader must already know which
    // class to expect, unlike with StoredWithClass.
    return StoredWith([&](CArchive& ar) { object.Serialize(ar); });
}

// Stored memory and toolkit bitmaps of each depth, the toolkit's older forms (an embedded
// picture file, the unmarked raw rows) and .bmp files of the depths a DIB loads.
void StoredBitmaps(const fs::path& corpus)
{
    Imaging::LtBitmapHandle picture;
    Gradient(picture, 6, 4);
    for (int bitsPerPixel : {8, 32}) {
        CMemoryBitmap memory;
        memory.Create(6, 4, bitsPerPixel, 1, 0);
        LockedLTB locked;
        locked.Create(6, 4, bitsPerPixel, 1, 0);
        for (int y = 0; y < 4; ++y) {
            // Copies only the pixels of a row, 6 bytes at 8 bits and 24 at 32, going through Row
            // on both sides since their row lengths may differ. At 8 bits these are simply the
            // first six bytes of the 32-bit row, used as pixel values.
            std::memcpy(memory.Row(y), picture.Row(y), std::size_t(6 * bitsPerPixel / 8));
            std::memcpy(locked.Row(y), picture.Row(y), std::size_t(6 * bitsPerPixel / 8));
        }
        // Both classes use the same file name, told apart by their fuzzers' folders.
        const std::string name = "stored-6x4-" + std::to_string(bitsPerPixel) + ".lvb";
        const std::vector<BYTE> storedMemory = Stored(memory), storedLocked = Stored(locked);
        WriteBytes(corpus / "fuzz_memorybitmap" / name, storedMemory.data(), storedMemory.size());
        WriteBytes(corpus / "fuzz_lockedltb" / name, storedLocked.data(), storedLocked.size());
    }
    std::vector<BYTE> png;
    Imaging::EncodePng(picture, png);
    // Put together by hand: twelve fixed bytes, then the picture's length as a four-byte int in
    // the host's byte order, then the PNG file itself.
    std::vector<BYTE> embedded = {0x9C, 0xFF, 0xFF, 0xFF, 10, 0, 0, 0, 1, 0, 0, 0};
    const int length = static_cast<int>(png.size());
    embedded.insert(embedded.end(), reinterpret_cast<const BYTE*>(&length), reinterpret_cast<const BYTE*>(&length) + 4);
    embedded.insert(embedded.end(), png.begin(), png.end());
    WriteBytes(corpus / "fuzz_lockedltb" / "embedded-png-6x4.lvb", embedded.data(), embedded.size());
    // Eight ints with no marker ahead of them, 32 bytes in all, followed by eight raw bytes, so
    // the seed is 40 bytes long.
    const int older[] = {0, 2, 2, 8, 0, 0, 0, 8};
    std::vector<BYTE> raw(reinterpret_cast<const BYTE*>(older), reinterpret_cast<const BYTE*>(older) + sizeof older);
    raw.insert(raw.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    WriteBytes(corpus / "fuzz_lockedltb" / "older-raw-2x2-8.lvb", raw.data(), raw.size());
    std::vector<BYTE> bmp;
    Imaging::EncodeBmp(picture, bmp);
    WriteBytes(corpus / "fuzz_lockeddib" / "gradient-6x4-24.bmp", bmp.data(), bmp.size());
}

// The ".ar" files of two brush strokes, a 16 x 8 one on a 32-bit surface and a 13 x 8 one, whose
// rows carry padding, on a 24-bit surface, as the stroke's worker writes them.
void BrushStrokeDifferences(const fs::path& corpus)
{
    // At 24 bits a row of 13 pixels takes 39 bytes, which alignment to four bytes makes 40. The
    // 16-pixel row takes 64 and needs no padding.
    for (const auto& [width, bitsPerPixel] : {std::pair{16, 32}, std::pair{13, 24}}) {
        LtUserMemBitmap difference;
        difference.Create(CSize(width, 8), bitsPerPixel, 0, 1);
        // Touches only rows 2 to 5 and columns 3 to 8, and only the first byte of each pixel:
        // column 3 is at byte 12 in the 32-bit surface and at byte 9 in the 24-bit one. The values
        // run from 3 * 16 + 2 = 50 to 8 * 16 + 5 = 133 and so fit a byte.
        for (int y = 2; y < 6; ++y)
            for (int x = 3; x < 9; ++x)
                difference.GetScanLine(y)[x * bitsPerPixel / 8] = static_cast<BYTE>(x * 16 + y);
        CMemFile inner;
        {
            OCCompressionFile compressed(&inner, FALSE, 0x80000);
            compressed.Open(CFile::modeWrite);
            CArchive archive(&compressed, CArchive::store, 4096);
            CmdRadaDodiSurfaceArchive::WriteDifference(archive, difference);
            // The archive is closed before the compressing file it writes to, and both before the
            // length is read below, so the seed ends with the complete stream.
            archive.Close();
            compressed.Close();
        }
        const UINT length = static_cast<UINT>(inner.GetLength());
        BYTE* bytes = inner.Detach();
        WriteBytes(corpus / "fuzz_radadodistroke" /
                       ("stroke-" + std::to_string(width) + "x8-" + std::to_string(bitsPerPixel) + ".ar"),
                   bytes, length);
        std::free(bytes);
    }
}

// A stored slideshow and the two kinds of envelope with keys, each behind the byte that picks it.
void SlideShowRecords(const fs::path& corpus)
{
    // Puts the picking byte in front of a record that starts an archive of its own. The bytes 0, 1
    // and 2 used below have to agree with the fuzzer's choice of reader.
    const auto store = [&](const char* name, char pick, const std::function<void(CArchive&)>& write) {
        const RecordArchive::Bytes record = RecordArchive::Store(write);
        std::string bytes(1, pick);
        bytes.append(record.begin(), record.end());
        WriteBytes(corpus / "fuzz_slideshow" / name, bytes);
    };
    Kernel::CPtr<SlideShow> show(new SlideShow);
    CStringArray files;
    files.Add(u"/photos/one.jpg");
    files.Add(u"/videos/two.mkv");
    show->Set(u"Seed", files, TRUE, 5, 8, 1, TRUE, TRUE, u"/music.wav", FALSE, TRUE, OrvelAV::CTBase(1500, 1000.0), 2);
    // The slideshow goes through WriteObject and so carries its class, while the two envelopes
    // below are stored by Serialize alone and depend on the first byte to say what they are.
    store("slideshow", 0, [&](CArchive& ar) { ar.WriteObject(show.GetPtr()); });
    Kernel::CPtr<OrvelAV::CMotionParams> motion(new OrvelAV::CMotionParams);
    motion->SetComposed(O2DLtGeneral(0.5, 0, 10, 0, 0.5, 20), 0, 0, OrvelAV::CDIBFormat(), 1e300);
    OrvelAV::CMotionEnvelope placement(motion.GetPtr());
    OrvelAV::CMotionEnvelope::Key key;
    // The one key is added twice, first at its default position and then at 1000 ms, and both
    // times it refers to the same motion object.
    key.Value_ = motion.GetPtr();
    placement.AddKey(key);
    key.Position = OrvelAV::CTBase::FromMilliseconds(1000);
    placement.AddKey(key);
    store("placement-envelope", 1, [&](CArchive& ar) { placement.Serialize(ar); });
    Kernel::CPtr<OrvelAV::Compositors::CSpinParams> spin(new OrvelAV::Compositors::CSpinParams);
    OrvelAV::CCompositorEnvelope transition(spin.GetPtr());
    OrvelAV::CCompositorEnvelope::Key spinKey;
    spinKey.Value_ = spin.GetPtr();
    transition.AddKey(spinKey);
    store("transition-envelope", 2, [&](CArchive& ar) { transition.Serialize(ar); });
}

// Design XML of each kind of library object and a stored design, and the archive record of each
// class the record fuzzer reads, each made from that XML by the model itself.
void Designs(const fs::path& corpus)
{
    // Pairs of seed name and XML. The record table below refers to these entries by index, so
    // inserting or moving one here means correcting the indexes there.
    const char* const kXml[][2] = {
        {"design-two-pages.xml",
         "<XmlObjectCollection><XmlDesignPage Layout=\"Cover\" TitleText=\"Summer\" TitleEffects=\"Glow,Shadow\""
         " PhotoItemIDs=\"{00000001-0002-0003-0405-060708090a0b},{00000000-0000-0000-0000-000000000000}\""
         " PhotoNudges=\"1.5,1.5|100,-50|1,1|0,0\" TitlePointSize=\"24000\" TitleBold=\"1\"/>"
         "<XmlDesignPage Layout=\"Inside\" OriginalTemplate=\"Summer\"/></XmlObjectCollection>"},
        {"layout-every-item.xml",
         "<XmlDesignLayout Name=\"Cover\" Dpi=\"150\" Size=\"1500,1000\" Clip=\"10,10,1490,990\""
         " PhotoPlaceholderColour=\"Grey\" PhotoPlaceholderPtSize=\"9\">"
         "<XmlDesignTitle Text=\"Title\" Align=\"Centre\" PointSize=\"30\" Dim=\"800,100\" Translate=\"100,50\"/>"
         "<XmlDesignImageItem Image=\"Frame\" PhotoPlaceholder=\"1\" Dim=\"400,300\" Scale=\"1.5,1.5\" Rotate=\"5\"/>"
         "<XmlDesignImageItem Image=\"Flower\" TranslateAlign=\"8\"/>"
         "<XmlDesignGridCalendar NumbersHAlignment=\"Right\" NumbersVAlignment=\"Bottom\" NumbersWEFontColour=\"Red\"/>"
         "<XmlDesignColumnCalendar CommentPointSize=\"8\"/><XmlDesignTwoColumnCalendar/></XmlDesignLayout>"},
        {"template.xml",
         "<XmlDesignTemplate Name=\"Summer\" Backgrounds=\"SummerBacks\" Layouts=\"SummerLayouts\" Background=\"Sand\""
         " Layout=\"SummerPages\" TitleFont=\"Sans\" TitleEffectTheme=\"Sunny\" TitleItalic=\"1\"/>"},
        {"multilayout.xml",
         "<XmlDesignMultiLayout Name=\"SummerPages\"><XmlDesignLayout Name=\"Cover\"/><XmlDesignLayout Name=\"Inside\"/>"
         "</XmlDesignMultiLayout>"},
        {"background.xml", "<XmlDesignBackground Name=\"Sand\" Image=\"SandPicture\" Colour=\"Beige\"/>"},
        {"library-values.xml",
         "<XmlObjectCollection><XmlImage Name=\"Mat\" Image=\"frames/mat.png\" Mask=\"masks/mat.png\"/>"
         "<XmlColour Name=\"Ink\" Colour=\"#2B2B33\"/><XmlOpacity Name=\"Half\" Opacity=\"128\"/>"
         "<XmlEffect Name=\"Soft Shadow\" Type=\"DropShadow\" Colour=\"#000000\" Opacity=\"110\" Size=\"6\""
         " Offset=\"4,4\"/></XmlObjectCollection>"},
    };
    // Runs parallel to DesignRecordClasses::kClasses: the entry at an index must load as the class
    // at the same index. The sixteen entries cover indexes 0 to 15.
    const std::string kRecordXml[] = {
        kXml[0][1], kXml[4][1], kXml[1][1], kXml[3][1],
        "<XmlDesignPage Layout=\"Cover\" PhotoNudges=\"2,2|5,5\" PhotoItemIDs=\"{00000001-0002-0003-0405-060708090a0b}\"/>",
        kXml[2][1],
        "<XmlDesignImageItem Image=\"Frame\" PhotoPlaceholder=\"1\" Dim=\"4,3\"/>",
        "<XmlDesignText Text=\"Hi\" Align=\"Right\" Bold=\"1\"/>",
        "<XmlDesignTitle Text=\"Title\"/>",
        "<XmlDesignColumnCalendar CommentFontColour=\"Blue\"/>",
        "<XmlDesignTwoColumnCalendar MonthFont=\"Serif\"/>",
        "<XmlDesignGridCalendar NumbersHAlignment=\"Left\" NumbersVAlignment=\"Top\"/>",
        "<XmlImage Name=\"Mat\" Image=\"frames/mat.png\" Mask=\"masks/mat.png\"/>",
        "<XmlColour Name=\"Ink\" Colour=\"#2B2B33\"/>",
        "<XmlOpacity Name=\"Half\" Opacity=\"128\"/>",
        "<XmlEffect Name=\"Glow\" Type=\"OuterGlow\" Size=\"8\" Offset=\"0,0\"/>",
    };
    for (const auto& [name, xml] : kXml)
        WriteBytes(corpus / "fuzz_designxml" / name, std::string(xml));
    for (std::size_t index = 0; index < DesignRecordClasses::kClassCount; ++index) {
        const CRuntimeClass* runtimeClass = DesignRecordClasses::kClasses[index];
        // Used just for indexes past the end of kRecordXml, as this class is built directly and
        // not loaded from XML.
        PhotoNudgeTransform nudge(O2DLtTranslate(-10, 20), O2DLtScale(1.5, 2.5));
        // Declared outside the branch so that it is still alive when the object it loaded is
        // stored.
        XmlDesignObjectLoader loader;
        const CObject* object = &nudge;
        if (index < std::size(kRecordXml)) {
            // Stops the whole run if the XML does not load or gives another class, so a shift
            // between the two tables can't produce a seed named after the wrong class.
            if (!loader.LoadXml(CString::FromUtf8(kRecordXml[index])) || !loader.GetObject()->IsKindOf(runtimeClass))
                std::abort();
            object = loader.GetObject();
        }
        const RecordArchive::Bytes record = RecordArchive::Store([&](CArchive& ar) {
            // The class's index goes first, in one byte, so that the reader knows which class
            // follows.
            ar << BYTE(index);
            ar.WriteObject(object);
        });
        WriteBytes(corpus / "fuzz_designrecords" / (std::string(runtimeClass->m_lpszClassName) + ".rec"), record.data(),
                   record.size());
    }
}

// The stored object with its class, as fills hold their parts.
std::vector<BYTE> StoredWithClass(const CObject& object)
{
    // WriteObject stores the object's run-time class ahead of its data. As each call has a new
    // archive, every record names its class in full and can be read alone.
    return StoredWith([&](CArchive& ar) { ar.WriteObject(&object); });
}

// One seed a record of the fills' fuzzer: the reader's byte, then the record.
void FillSeed(const fs::path& corpus, const std::string& name, BYTE reader, const std::vector<BYTE>& record)
{
    // The braces matter: they make a vector of one element with the value reader, where
    // parentheses would make reader zero bytes.
    std::vector<BYTE> seed{reader};
    seed.insert(seed.end(), record.begin(), record.end());
    WriteBytes(corpus / "fuzz_fillrecords" / name, seed.data(), seed.size());
}

// A fill of every kind, a mesh fill with junction colours, a blend, the colour-curve fills with
// their curves made, a transparency of every kind and a bitmap table.
void FillRecords(const fs::path& corpus)
{
    // The bytes that choose a reader in the fill fuzzer. They have to match its own numbering, or
    // a seed reaches the wrong reader.
    constexpr BYTE kObject = 3, kBitmapTable = 5, kTransparency = 7;
    auto mesh = std::make_unique<CMesh_Fill>();
    mesh->CreateGrid(2, 2);
    mesh->SetBounds(CRect(0, 0, 40, 30));
    CMesh_IteratorAll it(mesh->GetNet());
    int index = 0;
    // Visits every node of the net but colours and counts only the junctions. From index 7 on,
    // index * 40 passes 255 and RGB keeps the low byte: 280 becomes 24.
    for (it.Reset(); it.GetCurrent() != nullptr; it.Step(true, true)) {
        if (it.GetCurrent()->IsJunction()) {
            mesh->SetNodeColour(it.GetCurrent(), RGB(index * 40, 255 - index * 25, index * 9));
            ++index;
        }
    }
    VevARFillMesh meshFill;
    // The colours must be set before this, since the move leaves mesh null. The iterator is not
    // used again either.
    meshFill.SetMesh(std::move(mesh));
    FillSeed(corpus, "fill-mesh", kObject, StoredWithClass(meshFill));
    const std::pair<const char*, VevARFill*> kinds[] = {
        {"fill-none", new VevARFillNone}, {"fill-solid", new VevARFillSolid}, {"fill-linear", new VevARFillLinear},
        {"fill-radial", new VevARFillRadial}, {"fill-ellipse", new VevARFillEllipse}, {"fill-conical", new VevARFillConical},
        {"fill-bitmap", new VevARFillBitmap}, {"fill-fractal", new VevARFillFractal}, {"fill-square", new VevARFillSquare},
        {"fill-four-colour", new VevARFillFourColour}, {"fill-three-colour", new VevARFillThreeColour},
    };
    for (const auto& [name, fill] : kinds) {
        // Takes over the fill made in the table above, so each one is freed as soon as its seed is
        // written.
        std::unique_ptr<VevARFill> owned(fill);
        owned->SetGeometryFromRect(CRect(2, 3, 40, 28));
        FillSeed(corpus, name, kObject, StoredWithClass(*owned));
    }
    VevARFillBlend blend(std::make_unique<VevARFillRadial>(), std::make_unique<VevARFillSolid>(), 40);
    FillSeed(corpus, "fill-blend", kObject, StoredWithClass(blend));
    VevARFillColourCurveLinear curveLinear;
    curveLinear.GetCurve(0).AddPoint(0, 0);
    // Adds 101 points along a curve of p squared over 100 in whole numbers: 5 gives 0, 50 gives 25
    // and 100 gives 100.
    for (int p = 0; p <= 100; ++p)
        curveLinear.GetCurve(1).AddPoint(p, p * p / 100);
    FillSeed(corpus, "fill-curve-linear", kObject, StoredWithClass(curveLinear));
    const std::pair<const char*, VevARFillColourCurve*> curves[] = {
        {"fill-curve-radial", new VevARFillColourCurveRadial}, {"fill-curve-ellipse", new VevARFillColourCurveEllipse},
        {"fill-curve-conical", new VevARFillColourCurveConical}, {"fill-curve-bitmap", new VevARFillColourCurveBitmap},
        {"fill-curve-square", new VevARFillColourCurveSquare},
    };
    for (const auto& [name, fill] : curves) {
        std::unique_ptr<VevARFillColourCurve> owned(fill);
        // Every other colour-curve fill takes its curves from curveLinear, so these have to be
        // complete before this loop.
        owned->CopyCurvesFrom(curveLinear);
        owned->SetGeometryFromRect(CRect(2, 3, 40, 28));
        FillSeed(corpus, name, kObject, StoredWithClass(*owned));
    }
    const std::pair<const char*, VevARTrans*> transparencies[] = {
        {"trans-none", new VevARTransNone}, {"trans-solid", new VevARTransSolid}, {"trans-linear", new VevARTransLinear},
        {"trans-radial", new VevARTransRadial}, {"trans-ellipse", new VevARTransEllipse},
        {"trans-conical", new VevARTransConical}, {"trans-bitmap", new VevARTransBitmap},
        {"trans-fractal", new VevARTransFractal}, {"trans-square", new VevARTransSquare},
        {"trans-four-colour", new VevARTransFourColour}, {"trans-three-colour", new VevARTransThreeColour},
    };
    for (const auto& [name, trans] : transparencies) {
        std::unique_ptr<VevARTrans> owned(trans);
        owned->SetGeometryFromRect(CRect(2, 3, 40, 28));
        // Transparencies are stored with their class as fills are, but behind a different reader
        // byte.
        FillSeed(corpus, name, kTransparency, StoredWithClass(*owned));
    }
    VevARTransBlend transBlend(std::make_unique<VevARTransRadial>(), std::make_unique<VevARTransSolid>(), 40);
    FillSeed(corpus, "trans-blend", kTransparency, StoredWithClass(transBlend));
    CBitmapTable table;
    table.AddRef(u"wood.png");
    // One name is plain and the other steps up a folder, so the seed holds both forms of
    // reference.
    table.AddRef(u"../stone.png");
    // The table is stored without its class, so its reader byte alone identifies it.
    FillSeed(corpus, "bitmap-table", kBitmapTable, Stored(table));
}

// One record of each album item kind behind the byte that reads it as an item, each project with
// what it holds: its members, and the slideshow, print job, Flash style or design it keeps.
void ItemRecords(const fs::path& corpus)
{
    const auto store = [&](const std::string& name, const CObject& item) {
        // In braces, 0 is the single element; in parentheses it would be the size and the leading
        // byte would be lost.
        std::vector<BYTE> seed{0};
        const std::vector<BYTE> record = StoredWithClass(item);
        seed.insert(seed.end(), record.begin(), record.end());
        WriteBytes(corpus / "fuzz_items" / (name + ".rec"), seed.data(), seed.size());
    };
    Kernel::CPtr<AlbumItem> photo(new AlbumItem);
    photo->CreateStatus()->SetPath(u"/photos/one.jpg");
    // The array holds bare pointers, so photo must stay in scope for as long as the projects and
    // the album use it.
    CPtrArray members;
    members.Add(photo.GetPtr());
    // Gives a project the shared photo as its member and returns the same object, so the call can
    // stand inside the call to store.
    const auto project = [&](Collection& item) -> Collection& {
        item.SetMemberItems(members);
        return item;
    };

    Kernel::CPtr<SlideShowItem> show(new SlideShowItem);
    auto* slides = new SlideShow;
    CStringArray files;
    files.Add(u"/photos/one.jpg");
    slides->Set(u"Summer", files, TRUE, 5, 8, 1, TRUE, TRUE, u"/music.wav", FALSE, TRUE, OrvelAV::CTBase(1500, 1000.0), 2);
    show->SetSlideShow(slides);
    store("slideshow-item", project(*show));

    Kernel::CPtr<FlashSlideShowItem> flash(new FlashSlideShowItem);
    // Handed to flash below, but the bare pointer is kept and used once more at the end of the
    // function, so flash has to live until then.
    auto* style = new FlashSlideShow;
    style->SetTemplate(u"Style", u"<gallery><player autoPlay=\"[{bool|Auto Play|false||}]\""
                                 u" seconds=\"[{int|Seconds per slide|4|1|30}]\"/></gallery>");
    style->Name = u"Beach";
    flash->SetFlashSlideShow(style);
    store("flash-slideshow-item", project(*flash));

    Kernel::CPtr<BurnSlideShowItem> disc(new BurnSlideShowItem);
    disc->SetContentXml(u"<Content><SlideShow Name=\"Summer\"/></Content>");
    disc->SetBurnInfoXml(u"<BurnInfo Format=\"DVD\" Standard=\"PAL\"/>");
    store("disc-slideshow-item", project(*disc));

    CTypedPtrArray<CPtrArray, AlbumItem*> printed;
    printed.Add(photo.GetPtr());
    Kernel::CPtr<PrintInfo> job(new PrintInfo);
    job->SetItems(printed, TRUE);
    job->SetLayoutKind(PrintInfo::FixedSize);
    job->SetFixedSize(O2DDblSize(100, 150));
    job->SetRowsColumns(2, 2);
    job->ReleaseItemLock();
    Kernel::CPtr<PrintJobItem> print(new PrintJobItem);
    print->SetPrintInfo(job);
    store("print-job-item", project(*print));

    // One design text serves the calendar and the four design items, so their records differ by
    // class and not by design.
    const CString design = u"<XmlObjectCollection><XmlDesignPage Layout=\"Cover\" TitleText=\"Summer\"/>"
                           u"</XmlObjectCollection>";
    Kernel::CPtr<CalendarItem> calendar(new CalendarItem);
    calendar->SetDesignText(design);
    calendar->SetMonths(COleDateTime(2024, 1, 1, 0, 0, 0), COleDateTime(2024, 12, 1, 0, 0, 0));
    store("calendar-item", project(*calendar));
    // All are held as XmlDesignItem, yet each record names the derived class, because WriteObject
    // goes by the run-time class.
    const std::pair<const char*, Kernel::CPtr<XmlDesignItem>> designs[] = {
        {"design-item", Kernel::CPtr<XmlDesignItem>(new XmlDesignItem)},
        {"photo-album-item", Kernel::CPtr<XmlDesignItem>(new PhotoAlbumItem)},
        {"photo-card-item", Kernel::CPtr<XmlDesignItem>(new PhotoCardItem)},
        {"postcard-item", Kernel::CPtr<XmlDesignItem>(new PostCardItem)},
    };
    for (const auto& [name, item] : designs) {
        item->SetDesignText(design);
        store(name, project(*item));
    }

    Kernel::CPtr<USBThumbnailItem> device(new USBThumbnailItem);
    // Stored without project, so this item and the revert history one have no members set.
    store("usb-thumbnail-item", *device);
    Kernel::CPtr<RevertHistoryAlbumItem> kept(new RevertHistoryAlbumItem);
    kept->CreateStatus()->SetPath(u"/photos/one.jpg");
    kept->SetKeptOriginal(u"/photos/_BAK_one.jpg");
    store("revert-history-item", *kept);

    // An album holding the photo and every project, as its content stream is saved.
    LumivaultDoc doc;
    doc.OnNewDocument();
    CPtrArray all;
    // Eight items here and the four designs after them make twelve in the album.
    for (AlbumItem* item : std::initializer_list<AlbumItem*>{photo.GetPtr(), show.GetPtr(), flash.GetPtr(), disc.GetPtr(),
                                                             print.GetPtr(), calendar.GetPtr(), device.GetPtr(), kept.GetPtr()})
        all.Add(item);
    for (const auto& entry : designs)
        all.Add(entry.second.GetPtr());
    // Ends the run rather than write an album seed that lacks some of its items.
    if (!doc.AppendItems(all))
        std::abort();
    const std::vector<BYTE> album = StoredWith([&](CArchive& ar) {
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
    });
    WriteBytes(corpus / "fuzz_albumcontents" / "album-of-every-project-kind", album.data(), album.size());

    // The Flash style alone, as the Flash fuzzer's first reader takes it.
    std::vector<BYTE> flashSeed{0};
    // The same style that flash holds, this time stored on its own with its class.
    const std::vector<BYTE> flashRecord = StoredWithClass(*style);
    flashSeed.insert(flashSeed.end(), flashRecord.begin(), flashRecord.end());
    WriteBytes(corpus / "fuzz_flashslideshow" / "flash-style.rec", flashSeed.data(), flashSeed.size());
}

// A brush tip of each kind and a selection region, each behind the byte that picks its reader.
void BrushRecords(const fs::path& corpus)
{
    const auto seed = [&](const char* name, BYTE reader, CObject& record) {
        std::vector<BYTE> bytes{reader};
        // Stored leaves the class out, so the reader byte is all that tells the three kinds of
        // record apart.
        const std::vector<BYTE> stored = Stored(record);
        bytes.insert(bytes.end(), stored.begin(), stored.end());
        WriteBytes(corpus / "fuzz_brushrecords" / name, bytes.data(), bytes.size());
    };
    VevARBrushTip tip;
    tip.SetSize(24);
    tip.SetHardness(60);
    tip.SetAngle(30);
    tip.SetRoundness(70);
    tip.SetSpacingPercent(25);
    tip.SetScatter(3);
    tip.SetCount(2);
    tip.SetColourJitter(true, 10, 20, 30);
    seed("brush-tip", 0, tip);
    CRegion region;
    region.SetMask(CRegion::CreateMask(12, 8, 255));
    // The rectangle is 12 wide and 8 high, the same as the mask just set. Resize the two together.
    region.SetRect(CRect(4, 6, 16, 14));
    region.SetBackgroundValue(0);
    seed("region-12x8", 1, region);
    VevARRoundBrushTip round;
    round.SetSize(16);
    round.SetHardness(80);
    round.SetAngle(45);
    round.SetRoundness(50);
    seed("round-tip-16", 2, round);
}

// The user's stored list of fixed print sizes, as the settings keep it in the hive: the list's
// schema word, then the list.
void UserSettings(const fs::path& corpus)
{
    FixedSizePrintArray prints;
    // The two entries differ in the user-defined flag, and one has a fractional size, so both
    // values of the flag and a non-integer size are stored.
    for (const auto& [name, width, height, own] : {std::tuple{u"Passport", 35.0, 45.0, TRUE},
                                                   std::tuple{u"Square", 100.5, 100.5, FALSE}}) {
        auto* print = new FixedSizePrint;
        print->SetName(name);
        print->SetSize(O2DDblSize(width, height));
        print->SetUserDefined(own);
        prints.Add(print);
    }
    const std::vector<BYTE> stored = StoredWith([&](CArchive& ar) {
        // Opened before the first write and kept until the lambda returns, so it spans the whole
        // list and ends before StoredWith closes the archive.
        Persist::CPtrMapsSession session(ar);
        // Written by hand because Serialize is called directly; WriteObject would have stored the
        // schema along with the class.
        ar << static_cast<WORD>(prints.GetRuntimeClass()->m_wSchema);
        prints.Serialize(ar);
    });
    WriteBytes(corpus / "fuzz_usersettings" / "two-fixed-print-sizes", stored.data(), stored.size());
}

// A Deep Zoom export's image descriptor and one of its tiles, written by the export.
void DeepZoom(const fs::path& corpus)
{
    Imaging::LtBitmapHandle picture;
    Gradient(picture, 40, 30);
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    // Returns before the scratch folder is made, so this path leaves nothing to remove.
    if (!bitmap->CreateFromHandle(&picture))
        return;
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const fs::path export_ = fs::temp_directory_path() / ("lumivault-seeds-" + std::to_string(getpid()));
    fs::create_directories(export_ / "dzc_output_images");
    CString descriptor;
    // The export reports the path of the file it wrote through descriptor, and the seed is read
    // back from there.
    if (DZC::WriteImageDescriptor(bitmap.GetPtr(), DZC::kFormatJpeg, CString::FromUtf8(export_.string()), u"photo",
                                  DZC::kTileSize, DZC::kOverlap, descriptor))
        WriteBytes(corpus / "fuzz_deepzoom" / "image-descriptor.xml", ReadBytes(descriptor.ToUtf8()));
    const fs::path tile = export_ / "0_0.jpg";
    if (DZC::SaveTile(bitmap.GetPtr(), CString::FromUtf8(tile.string()), DZC::kFormatJpeg))
        WriteBytes(corpus / "fuzz_deepzoom" / "tile-40x30.jpg", ReadBytes(tile));
    // Comes after both seeds have been read, because they are copies of files in this folder.
    fs::remove_all(export_);
}

// Thumbnails of pictures in the formats the program writes itself, beside the small real files.
void ThumbnailPictures(const fs::path& corpus)
{
    Imaging::LtBitmapHandle picture;
    Gradient(picture, 24, 18);
    std::vector<BYTE> bytes;
    if (Imaging::EncodeJpeg(picture, 85, bytes))
        WriteBytes(corpus / "fuzz_thumbnails" / "gradient.jpg", bytes.data(), bytes.size());
    if (Imaging::EncodePng(picture, bytes))
        WriteBytes(corpus / "fuzz_thumbnails" / "gradient-alpha.png", bytes.data(), bytes.size());
    // PNG and TIFF can keep the alpha ramp that Gradient draws, while JPEG has no alpha channel,
    // so only these two seeds are named for it.
    if (Imaging::EncodeTiff(picture, bytes))
        WriteBytes(corpus / "fuzz_thumbnails" / "gradient-alpha.tif", bytes.data(), bytes.size());
}

// What the album and the panorama program hand each other: a request's photo list, the reply's
// finished panorama and the block that names an exchange file.
void PanoramaExchange(const fs::path& corpus)
{
    const fs::path folder = corpus / "fuzz_panoramaexchange";
    fs::create_directories(folder);
    // The photo list and the finished panorama carry the same id, as a reply does that belongs to
    // its request.
    const GUID id = {0x01020304, 5, 6, {7, 8, 9, 10, 11, 12, 13, 14}};
    CStringArray paths;
    paths.Add(u"/home/someone/Pictures/IMG_0001.JPG");
    paths.Add(u"/home/someone/Pictures/IMG_0002.JPG");
    // One set of six coefficients for each path above, in the same order, so a further photo needs
    // a further set.
    const std::vector<QPXExchange::Coefficients> transforms = {{1, 0, 0, 1, 0, 0}, {0, 1, -1, 0, 480, 0}};
    const fs::path list = folder / "photo-list-of-two.qpx";
    if (QPXExchange::WritePhotoList(CString::FromUtf8(list.string()), paths, transforms, id))
        std::printf("%s: %ju bytes\n", list.c_str(), static_cast<std::uintmax_t>(fs::file_size(list)));
    const fs::path single = folder / "finished-panorama.qpx";
    if (QPXExchange::WriteSingleFile(CString::FromUtf8(single.string()), u"/home/someone/Pictures/Panorama.jpg", id))
        std::printf("%s: %ju bytes\n", single.c_str(), static_cast<std::uintmax_t>(fs::file_size(single)));
    // The path is only text inside the block; no exchange file is created at that place.
    const std::vector<BYTE> block =
        QPXExchange::MakeBlock(u"/tmp/lumivault-panorama/request.qpx", QPXExchange::PhotoListKind, 4242);
    WriteBytes(folder / "request-block", block.data(), block.size());
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is accepted, and a wrong count ends with status 2 before anything is
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const fs::path corpus = argv[1];
    // Each call fills folders that no other call writes to and reads none of their seeds, so the
    // order is free and one call can be run alone while working on its format.
    IconGroups(corpus);
    CompressedContents(corpus);
    MediaHeaders(corpus);
    ProjectArchive(corpus);
    Catalogues(corpus);
    StoredBitmaps(corpus);
    SlideShowRecords(corpus);
    Designs(corpus);
    BrushStrokeDifferences(corpus);
    FillRecords(corpus);
    ItemRecords(corpus);
    BrushRecords(corpus);
    UserSettings(corpus);
    DeepZoom(corpus);
    ThumbnailPictures(corpus);
    PanoramaExchange(corpus);
    return 0;
}
