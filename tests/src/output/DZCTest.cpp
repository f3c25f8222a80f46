// The Deep Zoom export: level sizes and tile grids, the files of one photo's pyramid, both
// descriptors byte for byte, the collection levels, names taken twice and photos that cannot be
// read; and an independent reader (Python's xml.etree and PIL) on an exported folder.
#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/output/DZC.h"
#include "src/output/DZCLayout.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A picture of size whose colour changes across and down, so that misplaced tiles show; unless
// smooth, one channel is a chequerboard of 37 x 23 squares.
Kernel::CPtr<LtUserMemBitmap> Gradient(CSize size, bool smooth = false)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap = new LtUserMemBitmap;
    bitmap->Create(size, 32, 1, 1);
    for (int y = 0; y < size.cy; ++y) {
        BYTE* row = bitmap->GetScanLine(y);
        for (int x = 0; x < size.cx; ++x) {
            // The divisor is the last column, so the right edge reaches exactly 255; the lower
            // limit of 1 avoids a division by zero for a picture one pixel wide.
            row[x * 4 + 0] = BYTE(x * 255 / std::max(1, int(size.cx) - 1));
            row[x * 4 + 1] = BYTE(y * 255 / std::max(1, int(size.cy) - 1));
            // The largest x + 2y is (cx - 1) + 2(cy - 1) = cx + 2cy - 3, hence the 3 in the
            // divisor. Without smooth the squares alternate between 200 and 40, with hard edges
            // that show a tile shifted by a few pixels.
            row[x * 4 + 2] = smooth ? BYTE((x + 2 * y) * 255 / std::max(1, int(size.cx + 2 * size.cy) - 3))
                                    : BYTE(((x / 37) + (y / 23)) % 2 ? 200 : 40);
            row[x * 4 + 3] = 255;
        }
    }
    return bitmap;
}

// Writes a gradient JPEG of size at path (its folders made).
void WritePhoto(const fs::path& path, CSize size, bool smooth = false)
{
    fs::create_directories(path.parent_path());
    Kernel::CPtr<LtUserMemBitmap> bitmap = Gradient(size, smooth);
    // A failed ASSERT leaves only this helper; the calling test goes on and fails later for want
    // of the file.
    ASSERT_TRUE(bitmap->SaveFile(path.string().c_str(), FILE_JPEG, 24, 95, 0)) << path;
}

// Binary mode keeps the line ends as written, which the byte for byte comparisons rely on. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

CString Text(const fs::path& path)
{
    return CString::FromUtf8(path.string());
}

// Album photos over files, each holding one reference.
class Photos {
public:
    // Gives back the one reference that Add took for each item. The array holds bare pointers and
    // would not do so itself.
    ~Photos()
    {
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
            static_cast<AlbumItem*>(m_items[i])->Release();
    }
    // The file is not opened: path and size are taken as given, which lets a test add a photo
    // whose file does not exist.
    void Add(const fs::path& path, CSize size)
    {
        auto* item = new AlbumItem;
        item->AddRef();
        AlbumItemStatus* status = item->CreateStatus();
        status->SetPath(Text(path));
        status->SetKind(AlbumItemKind::Photo);
        status->SetPixelSize(size);
        item->SetDisplayTransform(O2DLtGeneral());
        m_items.Add(item);
    }
    const CPtrArray& Items() const { return m_items; }

private:
    CPtrArray m_items;
};

// Counts only the files directly in the folder; a folder that is missing gives 0 instead of an
// exception.
int CountFiles(const fs::path& folder)
{
    int count = 0;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            count += entry.is_regular_file() ? 1 : 0;
    return count;
}

// A tile that cannot be loaded gives -1 x -1, which no expected size equals, so the comparison
// fails with a clear value.
CSize TileSize(const fs::path& path)
{
    Kernel::CPtr<LtUserMemBitmap> tile;
    if (!DZC::LoadTile(Text(path), tile, DZC::kFormatJpeg))
        return CSize(-1, -1);
    return CSize(tile->GetWidth(), tile->GetHeight());
}

} // namespace

TEST(DZCTest, LevelsAndTileGridsFollowTheFormat)
{
    struct Case {
        CSize size;
        int levels;
        int tiles;
    };
    // For 3000 x 2000 the four largest levels have 12 x 8, 6 x 4, 3 x 2 and 2 x 1 tiles, together
    // 128; levels 8 to 0 have one each, which makes 137. At 300 x 300 only the largest level needs
    // four tiles and the other nine need one each.
    for (const Case& c : {Case{CSize(3000, 2000), 13, 137}, Case{CSize(1, 1), 1, 1}, Case{CSize(100, 80), 8, 8},
                          Case{CSize(300, 300), 10, 4 + 9}}) {
        const std::vector<CSize> sizes = DZC::GetLevelSizes(c.size);
        ASSERT_EQ(int(sizes.size()), c.levels) << c.size.cx;
        EXPECT_EQ(sizes.front(), CSize(1, 1));
        EXPECT_EQ(sizes.back(), c.size);
        int tiles = 0;
        // Rounds up: 257 pixels need two tiles, 256 only one. The overlap does not enter into the
        // number of tiles.
        for (const CSize& level : sizes)
            tiles += int((level.cx + 255) / 256 * ((level.cy + 255) / 256));
        EXPECT_EQ(tiles, c.tiles) << c.size.cx;
    }
    const std::vector<CSize> sizes = DZC::GetLevelSizes(CSize(3000, 2000));
    EXPECT_EQ(sizes[12], CSize(3000, 2000));
    EXPECT_EQ(sizes[11], CSize(1500, 1000));
    EXPECT_EQ(sizes[9], CSize(375, 250));
    // Halves are rounded up: 375 becomes 188 and not 187, while 250 gives exactly 125.
    EXPECT_EQ(sizes[8], CSize(188, 125));
    // Tile c starts at 256 c - 1 and reaches one pixel past 256 (c + 1), both cut to the level.
    EXPECT_EQ(DZC::GetTileRect(0, 0, sizes[12], 256, 1), CRect(0, 0, 257, 257));
    EXPECT_EQ(DZC::GetTileRect(1, 0, sizes[12], 256, 1), CRect(255, 0, 513, 257));
    // 11 * 256 - 1 = 2815 and 7 * 256 - 1 = 1791. The far edges would lie at 3073 and 2049 and are
    // cut to the size of the picture.
    EXPECT_EQ(DZC::GetTileRect(11, 7, sizes[12], 256, 1), CRect(2815, 1791, 3000, 2000));
    EXPECT_EQ(DZC::GetTileRect(1, 1, CSize(300, 300), 256, 1), CRect(255, 255, 300, 300));
}

TEST(DZCTest, PyramidWritesEveryTileOfEveryLevel)
{
    TestSupport::TestFolder folder;
    Kernel::CPtr<LtUserMemBitmap> photo = Gradient(CSize(600, 300));
    const CString root = Text(folder.Path());
    ASSERT_TRUE(DZC::WriteImagePyramid(photo.GetPtr(), DZC::kFormatJpeg, root, u"photo", 256, 1));
    const fs::path files = folder.Path() / "dzc_output_images" / "photo_files";
    const std::vector<CSize> sizes = DZC::GetLevelSizes(CSize(600, 300));
    // Levels 0 to 10: 600 does not fit into 2^9 = 512 but does into 2^10 = 1024. The folders are
    // named after these numbers, with 0 for the single pixel.
    ASSERT_EQ(sizes.size(), 11u);
    for (std::size_t level = 0; level < sizes.size(); ++level) {
        const int columns = int((sizes[level].cx + 255) / 256), rows = int((sizes[level].cy + 255) / 256);
        EXPECT_EQ(CountFiles(files / std::to_string(level)), columns * rows) << level;
    }
    // The first tile has a neighbour only on its right and below, so it is 256 + 1 wide and high.
    // The middle one overlaps on both sides and is 258 wide. The last starts at 511 and 255 and
    // ends with the picture, which leaves 89 x 45.
    EXPECT_EQ(TileSize(files / "10" / "0_0.jpg"), CSize(257, 257));
    EXPECT_EQ(TileSize(files / "10" / "1_0.jpg"), CSize(258, 257));
    EXPECT_EQ(TileSize(files / "10" / "2_1.jpg"), CSize(600 - 511, 300 - 255));
    EXPECT_EQ(TileSize(files / "0" / "0_0.jpg"), CSize(1, 1));

    // A 1 x 1 photo: one level, one tile.
    Kernel::CPtr<LtUserMemBitmap> dot = Gradient(CSize(1, 1));
    ASSERT_TRUE(DZC::WriteImagePyramid(dot.GetPtr(), DZC::kFormatJpeg, root, u"dot", 256, 1));
    EXPECT_EQ(CountFiles(folder.Path() / "dzc_output_images" / "dot_files" / "0"), 1);
    EXPECT_FALSE(fs::exists(folder.Path() / "dzc_output_images" / "dot_files" / "1"));
}

TEST(DZCTest, DescriptorsOfOnePhoto)
{
    TestSupport::TestFolder folder;
    // The name holds characters that XML reserves. They must be escaped inside the collection's
    // descriptor, but the files on disk carry the name unchanged.
    const fs::path photoPath = folder.Path() / "in" / "Big & <wide>.jpg";
    WritePhoto(photoPath, CSize(3000, 2000));
    Photos photos;
    photos.Add(photoPath, CSize(3000, 2000));
    const fs::path out = folder.Path() / "out";
    fs::create_directories(out);
    CString failure;
    ASSERT_TRUE(DZC::Export(photos.Items(), CRect(0, 0, 798, 598), DZCLayout::Rows, Text(out), DZC::kFormatJpeg, &failure))
        << failure.ToUtf8();
    EXPECT_EQ(ReadAll(out / "dzc_output_images" / "Big & <wide>.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Image TileSize=\"256\" Overlap=\"1\" Format=\"jpg\" "
              "xmlns=\"http://schemas.microsoft.com/deepzoom/2008\"><Size Width=\"3000\" Height=\"2000\"/></Image>");
    // The photo is wider than the area, so it fills the width: Width 1 and X 0. With an area ratio
    // of 798 / 598 = 1.334448 and a photo of 1.5, it is 0.889632 high and starts 0.055184 down. Y
    // is that offset divided by the width 1.334448, with a minus sign: -0.041353. NextItemId is
    // one past the last Id.
    EXPECT_EQ(ReadAll(out / "dzc_output.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<Collection MaxLevel=\"8\" TileSize=\"256\" Format=\"jpg\" NextItemId=\"1\" "
              "xmlns=\"http://schemas.microsoft.com/deepzoom/2008\">\r\n"
              "<Items>\r\n"
              "<I Id=\"0\" N=\"0\" IsPath=\"1\" Source=\"dzc_output_images/Big &amp; &lt;wide&gt;.xml\">\r\n"
              "\t<Size Width=\"3000\" Height=\"2000\" />\r\n"
              "\t<Viewport Width=\"1.000000\" X=\"0.000000\" Y=\"-0.041353\" />\r\n"
              "</I>\r\n"
              "</Items>\r\n"
              "</Collection>");
    const fs::path tiles = out / "dzc_output_images" / "Big & <wide>_files";
    EXPECT_EQ(CountFiles(tiles / "12"), 12 * 8);
    EXPECT_EQ(CountFiles(tiles / "11"), 6 * 4);
    EXPECT_EQ(CountFiles(tiles / "10"), 3 * 2);
    EXPECT_EQ(CountFiles(tiles / "9"), 2 * 1);
    EXPECT_EQ(TileSize(tiles / "8" / "0_0.jpg"), CSize(188, 125));
    // Collection tiles are full 256 x 256 squares at every level, even where the photo on them is
    // smaller, such as 188 x 125 at level 8. MaxLevel is 8 because 2^8 = 256 fills one tile.
    for (int level = 0; level <= 8; ++level)
        EXPECT_EQ(TileSize(out / "dzc_output_files" / std::to_string(level) / "0_0.jpg"), CSize(256, 256)) << level;
    CString format;
    int width = 0, height = 0, tileSize = 0;
    // Reads back the descriptor that the export wrote, so writer and reader are held to the same
    // form.
    ASSERT_TRUE(DZC::ReadImageDescriptor(Text(out / "dzc_output_images" / "Big & <wide>.xml"), format, width, height,
                                         tileSize));
    EXPECT_EQ(format, CString(u"jpg"));
    EXPECT_EQ(CSize(width, height), CSize(3000, 2000));
    EXPECT_EQ(tileSize, 256);
}

// A descriptor is read only with a tile size the tiles can be laid out by.
TEST(DZCTest, ADescriptorIsReadOnlyWithAPositiveTileSize)
{
    struct Case {
        const char* tileSize;
        bool read;
    };
    // 1 is the smallest size taken. Zero, negative numbers and a word that is no number are all
    // refused.
    const Case cases[] = {{"256", true}, {"1", true}, {"0", false}, {"-1", false}, {"-256", false}, {"none", false}};
    TestSupport::TestFolder folder;
    for (const Case& c : cases) {
        const fs::path path = folder.Path() / "photo.xml";
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before it is read. Each round overwrites the same path.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Image TileSize=\"" << c.tileSize
            << "\" Overlap=\"1\" Format=\"jpg\" xmlns=\"http://schemas.microsoft.com/deepzoom/2008\">"
               "<Size Width=\"300\" Height=\"200\" /></Image>";
        CString format;
        int width = 0, height = 0, tileSize = 0;
        // Turns the BOOL into a bool, so that any value but zero counts as read when compared with
        // the expectation.
        EXPECT_EQ(DZC::ReadImageDescriptor(Text(path), format, width, height, tileSize) != FALSE, c.read) << c.tileSize;
        if (c.read) {
            EXPECT_EQ(tileSize, std::atoi(c.tileSize));
            EXPECT_EQ(CSize(width, height), CSize(300, 200));
        }
    }
}

TEST(DZCTest, NamesTakenTwiceSmallPhotosAndUnreadableOnes)
{
    TestSupport::TestFolder folder;
    // The same file name in two folders: both pyramids go into one output folder, so the second
    // has to take another name. The sizes differ so that the results can be told apart.
    WritePhoto(folder.Path() / "a" / "IMG_0001.jpg", CSize(100, 80));
    WritePhoto(folder.Path() / "b" / "IMG_0001.jpg", CSize(400, 300));
    Photos photos;
    photos.Add(folder.Path() / "a" / "IMG_0001.jpg", CSize(100, 80));
    photos.Add(folder.Path() / "b" / "IMG_0001.jpg", CSize(400, 300));
    const fs::path out = folder.Path() / "out";
    fs::create_directories(out);
    ASSERT_TRUE(DZC::Export(photos.Items(), CRect(0, 0, 798, 598), DZCLayout::Rows, Text(out), DZC::kFormatJpeg));
    EXPECT_TRUE(fs::exists(out / "dzc_output_images" / "IMG_0001.xml"));
    // The second photo gets _1 added to its name, and the collection must point to that name too.
    EXPECT_TRUE(fs::exists(out / "dzc_output_images" / "IMG_0001_1.xml"));
    const std::string collection = ReadAll(out / "dzc_output.xml");
    EXPECT_NE(collection.find("Source=\"dzc_output_images/IMG_0001.xml\""), std::string::npos);
    EXPECT_NE(collection.find("Source=\"dzc_output_images/IMG_0001_1.xml\""), std::string::npos);
    EXPECT_NE(collection.find("<Size Width=\"100\" Height=\"80\" />"), std::string::npos);
    // The 100 x 80 photo's pyramid ends at level 7, so collection level 8 shows only the
    // second photo, in Morton cell (1, 0): the first tile is white, the second is not.
    EXPECT_FALSE(fs::exists(out / "dzc_output_images" / "IMG_0001_files" / "8"));
    Kernel::CPtr<LtUserMemBitmap> first, second;
    ASSERT_TRUE(DZC::LoadTile(Text(out / "dzc_output_files" / "8" / "0_0.jpg"), first, DZC::kFormatJpeg));
    ASSERT_TRUE(DZC::LoadTile(Text(out / "dzc_output_files" / "8" / "1_0.jpg"), second, DZC::kFormatJpeg));
    // Pixel 10 of row 10, as a byte offset: with 24 bits a pixel that is 10 * 24 / 8 = 30. The
    // limit is 240 and not 255 because JPEG may change white slightly.
    EXPECT_GT(first->GetScanLine(10)[10 * first->GetBitsPerPixel() / 8], 240);
    // The + 1 picks the second channel, which in Gradient grows from top to bottom. At level 8 the
    // photo is 200 x 150, so its row 100 has a value near 100 * 255 / 149 = 171, well below the
    // white of an empty cell.
    EXPECT_LT(second->GetScanLine(100)[100 * second->GetBitsPerPixel() / 8 + 1], 240);

    // A photo that cannot be read ends the export and is named.
    Photos broken;
    // A readable photo goes first, so the name reported must be that of the photo that failed and
    // not simply the first in the list.
    broken.Add(folder.Path() / "a" / "IMG_0001.jpg", CSize(100, 80));
    broken.Add(folder.Path() / "missing.jpg", CSize(10, 10));
    CString failure;
    EXPECT_FALSE(DZC::Export(broken.Items(), CRect(0, 0, 798, 598), DZCLayout::Rows, Text(out), DZC::kFormatJpeg,
                             &failure));
    EXPECT_EQ(failure, Text(folder.Path() / "missing.jpg"));
    // A folder that cannot be made fails with its name, the files so far kept.
    fs::create_directories(folder.Path() / "file-parent");
    // A plain file takes the name of the folder the export needs, so that folder cannot be made.
    std::ofstream(folder.Path() / "file-parent" / "dzc_output_images") << "not a folder";
    EXPECT_FALSE(DZC::Export(photos.Items(), CRect(0, 0, 798, 598), DZCLayout::Rows,
                             Text(folder.Path() / "file-parent"), DZC::kFormatJpeg, &failure));
    EXPECT_NE(failure.ToUtf8().find("dzc_output_images"), std::string::npos) << failure.ToUtf8();
}

TEST(DZCTest, AStandardReaderReadsTheCollection)
{
    const char* python = "/usr/bin/python3";
    // Tries the imports first and skips the test when they fail, so a machine without Python or
    // PIL reports a skipped test and not a broken export.
    if (std::system((std::string(python) + " -c 'import PIL, xml.etree' >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "Debian's python3-pil is not installed (tools/install-deps)";
    TestSupport::TestFolder folder;
    // Smooth photos of three sizes, on which any fair scaling agrees with the reader's box
    // scaling, while a tile out of place shows in every channel.
    const CSize sizes[3] = {CSize(1000, 700), CSize(300, 450), CSize(90, 60)};
    Photos photos;
    for (int i = 0; i < 3; ++i) {
        const fs::path path = folder.Path() / "in" / ("photo" + std::to_string(i) + ".jpg");
        WritePhoto(path, sizes[i], true);
        photos.Add(path, sizes[i]);
    }
    const fs::path out = folder.Path() / "out";
    fs::create_directories(out);
    ASSERT_TRUE(DZC::Export(photos.Items(), CRect(0, 0, 798, 598), DZCLayout::Rows, Text(out), DZC::kFormatJpeg));
    // The script gets the exported folder and then the folder of the source photos. Its error
    // output joins the normal output, so a failure below prints the whole message.
    const std::string command = std::string(python) + " " + LUMIVAULT_DZC_CHECK + " " + out.string() + " " +
                                (folder.Path() / "in").string() + " 2>&1";
    std::string output;
    // Stays -1 if the process cannot be started, which then fails the check for 0.
    int status = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reads until the end of the output before closing: a script blocked on a full pipe would
        // not finish, and pclose waits for it.
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        status = pclose(pipe);
    }
    EXPECT_EQ(status, 0) << output;
    // The exit status alone would also pass for a script that found nothing to check, so the
    // number of images is asked for as well.
    EXPECT_NE(output.find("3 images checked"), std::string::npos) << output;
}
