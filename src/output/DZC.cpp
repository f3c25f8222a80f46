/*
 * Builds a Deep Zoom collection from photos, with Export driving the stages in a fixed order. Each
 * photo is loaded, given a unique name, cut into a pyramid of tiles by one worker per level, and
 * described in a small XML file. Only after the last photo are the collection tiles and the
 * collection descriptor made, because both read back from disk what the earlier stages wrote. The
 * list of descriptor paths ties the stages together: a photo's index in it is its item id, its
 * Morton cell and the index of its layout rectangle. Failures travel up as FALSE, with a path
 * where one is known.
 */
#include "src/output/DZC.h"

#include "outside/2d/O2DLt.h"
#include "platform/archive/File.h"
#include "platform/core/FileSystem.h"
#include "src/actions/PreparedTempItem.h"
#include "src/base/FileHelpers.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/JPEG.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/ProcessorInfo.h"
#include "src/imaging/TransformBlit.h"
#include "src/items/AlbumItem.h"
#include "src/output/DZCImageTileThread.h"
#include "src/output/DZCLayout.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/SettingsText.h"
#include "src/settings/XmlNodeLoader.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The image descriptor and the tile folder of a photo both go under this folder, side by side.
// WriteCollectionPyramid relies on that when it derives a tile's path from the descriptor's path.
constexpr const char16_t* kImagesFolder = u"dzc_output_images";
constexpr const char16_t* kCollectionFolder = u"dzc_output_files";
constexpr const char16_t* kCollectionName = u"dzc_output";
constexpr const char16_t* kSchema = u"http://schemas.microsoft.com/deepzoom/2008";
// The toolkit's code for JPEG files.
constexpr int kToolkitJpeg = 98;
// Used when there is no open document or it has no user.
constexpr int kDefaultJpegQuality = 90;
// Level 8, where a photo's cell is 1 << 8 = 256 pixels, exactly one tile of kTileSize.
constexpr int kLastCollectionLevel = DZC::kCollectionLevels - 1;

// Serves both as the file extension of the tiles and as the Format attribute in the descriptor, so
// the two cannot drift apart.
CString Extension(int tileFormat)
{
    return tileFormat == DZC::kFormatJpeg ? CString(u"jpg") : CString();
}

// The drawing helpers TransformCopy32To24 and FillRect24 write 24-bit pixels, so the bitmaps they
// draw into must be made with this depth.
int BitsPerPixel(int tileFormat)
{
    return tileFormat == DZC::kFormatJpeg ? 24 : 0;
}

// Makes the folder and its missing parents: the placeholder name asks for the folder of a file.
BOOL EnsureFolder(const CString& folder)
{
    return EnsureFolderOfFile(folder + u"/blah.txt");
}

// A plain file that happens to have this name does not count, hence the test of the directory bit.
BOOL FolderExists(const CString& folder)
{
    const DWORD attributes = GetFileAttributes(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Works character by character, so the ampersand of an entity just added is not escaped again.
// Apostrophes stay as they are, because the attributes written here are enclosed in double quotes.
CString Escape(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (text[i]) {
        case u'&': escaped += u"&amp;"; break;
        case u'<': escaped += u"&lt;"; break;
        case u'>': escaped += u"&gt;"; break;
        case u'"': escaped += u"&quot;"; break;
        default: escaped += text[i]; break;
        }
    }
    return escaped;
}

// Six decimals; 0.0 is added so that a value of minus zero prints as 0.000000.
CString Decimal(double value)
{
    CString text;
    text.Format(u"%f", value + 0.0);
    return text;
}

// The file created or truncated; a tile in a watched folder is the program's own, not an arrival.
BOOL WriteBytes(const CString& path, const void* bytes, std::size_t size)
{
    SuspendedFileWatch quiet(path);
    try {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes, UINT(size));
        // Closed inside the try, so that an exception raised by closing also ends as FALSE.
        file.Close();
    } catch (CFileException* e) {
        // The exception arrives as a pointer, and the handler that ends it has to free it.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// UTF-8 without a byte-order mark.
BOOL WriteText(const CString& path, const CString& text)
{
    const std::string bytes = text.ToUtf8();
    return WriteBytes(path, bytes.data(), bytes.size());
}

CString BaseName(const CString& path)
{
    // Paths may use either slash or both, so the later one counts. ReverseFind gives -1 when there
    // is none, and the + 1 then starts at the first character.
    CString name = path.Mid(std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\')) + 1);
    const int dot = name.ReverseFind(u'.');
    // Only the last extension goes: "a.b.jpg" gives "a.b". A name whose only dot comes first, such
    // as ".jpg", stays whole instead of becoming empty.
    return dot > 0 ? name.Left(dot) : name;
}

// The base name, with "_1", "_2", ... when an earlier photo of the export took it.
CString UniqueName(const CString& base, CStringArray& taken)
{
    // Case is ignored because Windows file names ignore it: "Beach" and "beach" would otherwise
    // write into the same tile folder.
    const auto isTaken = [&taken](const CString& name) {
        for (INT_PTR i = 0; i < taken.GetSize(); ++i)
            if (taken[i].CompareNoCase(name) == 0)
                return true;
        return false;
    };
    CString name = base;
    // The number is always added to the base and not to the last attempt: with "a" and "a_1"
    // taken, the result is "a_2".
    for (int n = 1; isTaken(name); ++n)
        name.Format(u"%s_%d", static_cast<LPCTSTR>(base), n);
    taken.Add(name);
    return name;
}

// The photo at full size, its first page, as 32 bits for the level drawing.
Kernel::CPtr<LtUserMemBitmap> LoadPhoto(const CString& path)
{
    ImageLoader loader;
    loader.SetFileName(path).SetUseFile(TRUE).SetPageLimit(TRUE, 1);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0 || !bitmaps[0])
        return nullptr;
    Kernel::CPtr<LtUserMemBitmap> photo = bitmaps[0];
    // WriteLevelTiles draws with TransformCopy32To24, which reads 32-bit pixels, so a photo that
    // cannot be converted is refused here.
    if (photo->GetBitsPerPixel() != 32 && !photo->ChangeBitsPerPixel(32, 0))
        return nullptr;
    return photo;
}

int JpegQualityFactor()
{
    const CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr;
    return PreparedTempItem::JpegQualityFactor(user ? user->GetJPGSaveQuality() : kDefaultJpegQuality);
}

} // namespace

// A 600 x 400 photo gives 11 levels: 1 x 1, 2 x 1, 3 x 2, 5 x 4 and so on up to 300 x 200 and 600
// x 400. Level n is never more than 2^n pixels on a side, so levels 0 to 8 fit in a single
// 256-pixel tile. The collection pyramid depends on this.
std::vector<CSize> DZC::GetLevelSizes(CSize size)
{
    // Halving (rounded up) down to 1 x 1, then smallest first.
    std::vector<CSize> sizes;
    // The bound of 31 keeps the shift inside a positive int. A side that reaches 1 early stays at
    // 1 through the rounding up, and a size with a side of zero or less gives an empty list.
    for (int k = 0; size.cx > 0 && size.cy > 0 && k < 31; ++k) {
        const int divisor = 1 << k;
        const CSize level((size.cx + divisor - 1) / divisor, (size.cy + divisor - 1) / divisor);
        sizes.push_back(level);
        if (level.cx <= 1 && level.cy <= 1)
            break;
    }
    std::reverse(sizes.begin(), sizes.end());
    return sizes;
}

CRect DZC::GetTileRect(int column, int row, CSize level, int tileSize, int overlap)
{
    // For a level 600 wide with tiles of 256 and an overlap of 1, column 0 covers 0 to 257, column
    // 1 covers 255 to 513 and column 2 covers 511 to 600. The upper end is exclusive.
    const auto span = [tileSize, overlap](int index, int length, LONG& low, LONG& high) {
        low = std::max(0, index * tileSize - overlap);
        high = std::min(length, (index + 1) * tileSize + overlap);
    };
    CRect rect;
    span(column, level.cx, rect.left, rect.right);
    span(row, level.cy, rect.top, rect.bottom);
    return rect;
}

BOOL DZC::SaveTile(LtUserMemBitmap* bitmap, const CString& path, int tileFormat)
{
    if (!bitmap || tileFormat != kFormatJpeg)
        return FALSE;
    // The levels' workers encode and write their tiles side by side; a tile is a new file of the
    // export, not one kept through a replacement.
    std::vector<BYTE> bytes;
    // The tile is encoded completely in memory first, so a failed encoding creates no file.
    return bitmap->EncodeFileWithOptions(kToolkitJpeg, 24, JpegQualityFactor(), bytes) == 1 &&
           WriteBytes(path, bytes.data(), bytes.size());
}

BOOL DZC::WriteLevelTiles(LtUserMemBitmap* bitmap, int tileFormat, const CString& imageFolder, int tileSize,
                          int overlap, int levelWidth, int levelHeight, int level, HANDLE stopEvent, CString* failure)
{
    // The wait of 0 ms only polls the event. Without an event the drawing cannot be interrupted.
    const auto stopped = [stopEvent] { return stopEvent && WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0; };
    if (!bitmap || levelWidth <= 0 || levelHeight <= 0 || tileSize <= 0)
        return FALSE;
    Kernel::CPtr<LtUserMemBitmap> image = new LtUserMemBitmap;
    if (!image->Create(CSize(levelWidth, levelHeight), BitsPerPixel(tileFormat), bitmap->GetColourOrder(),
                       bitmap->GetViewPerspective()))
        return FALSE;
    const CRect source(0, 0, bitmap->GetWidth(), bitmap->GetHeight()), target(0, 0, levelWidth, levelHeight);
    // Source pixels per level pixel, taken from the real sizes and not from the power of two. A
    // 600-wide photo at a level 38 wide gives about 15.79 instead of 16, so the rounded-up level
    // is still filled to its last column.
    const O2DLtScale toSource(double(source.Width()) / levelWidth, double(source.Height()) / levelHeight);
    TransformCopy32To24(image.GetPtr(), target, bitmap, toSource, ShrinkFilterOptions(source, target));

    CString levelFolder;
    // The folder has to exist already, since saving a tile does not create it. WriteImagePyramid
    // makes it before it starts the level.
    levelFolder.Format(u"%s/%d", static_cast<LPCTSTR>(imageFolder), level);
    const CString extension = Extension(tileFormat);
    const CSize levelSize(levelWidth, levelHeight);
    Kernel::CPtr<LtUserMemBitmap> tile;
    // Counts tiles by their start without the overlap: a width of 512 gives 2 columns and 513
    // gives 3.
    for (int column = 0; column * tileSize < levelWidth; ++column) {
        for (int row = 0; row * tileSize < levelHeight; ++row) {
            // A stop leaves failure untouched, which lets a caller tell it from a tile that could
            // not be saved.
            if (stopped())
                return FALSE;
            const CRect rect = GetTileRect(column, row, levelSize, tileSize, overlap);
            // Tiles of one size follow one another down a column and across the inner tiles, so
            // the bitmap is made anew only when the size changes.
            if (!tile || tile->GetWidth() != rect.Width() || tile->GetHeight() != rect.Height()) {
                tile = new LtUserMemBitmap;
                if (!tile->Create(CSize(rect.Width(), rect.Height()), image->GetBitsPerPixel(), bitmap->GetColourOrder(),
                                  bitmap->GetViewPerspective()))
                    return FALSE;
            }
            // The copy covers the whole tile, so nothing of the previous tile remains in a reused
            // bitmap.
            CopyBitmapRect(tile.GetPtr(), CRect(0, 0, rect.Width(), rect.Height()), image.GetPtr(), rect);
            CString path;
            // Deep Zoom names tiles column first, then row.
            path.Format(u"%s/%d_%d.%s", static_cast<LPCTSTR>(levelFolder), column, row,
                        static_cast<LPCTSTR>(extension));
            if (!SaveTile(tile.GetPtr(), path, tileFormat)) {
                if (failure)
                    *failure = path;
                return FALSE;
            }
        }
    }
    // A stop that arrives after the last tile still makes the level count as not finished.
    return stopped() ? FALSE : TRUE;
}

BOOL DZC::WriteImagePyramid(LtUserMemBitmap* bitmap, int tileFormat, const CString& folder, const CString& name,
                            int tileSize, int overlap, CString* failure)
{
    if (!bitmap)
        return FALSE;
    const std::vector<CSize> sizes = GetLevelSizes(CSize(bitmap->GetWidth(), bitmap->GetHeight()));
    // Deep Zoom finds the tiles of "name.xml" in the folder "name_files" next to it.
    const CString imageFolder = folder + u"/" + kImagesFolder + u"/" + name + u"_files";
    std::vector<std::unique_ptr<DZCImageTileThread>> workers;
    for (std::size_t level = 0; level < sizes.size(); ++level) {
        CString levelFolder;
        levelFolder.Format(u"%s/%d", static_cast<LPCTSTR>(imageFolder), int(level));
        if (!EnsureFolder(levelFolder)) {
            if (failure)
                *failure = levelFolder;
            return FALSE;
        }
        auto worker = std::make_unique<DZCImageTileThread>();
        // The workers share the caller's bitmap, so it must stay alive and unchanged until this
        // method returns. If a start fails, leaving the method destroys the vector and with it the
        // workers already started.
        if (!worker->Start(bitmap, tileFormat, imageFolder, tileSize, overlap, sizes[level].cx, sizes[level].cy,
                           int(level)))
            return FALSE;
        workers.push_back(std::move(worker));
    }
    BOOL ok = TRUE;
    for (;;) {
        int running = 0;
        DZCImageTileThread* waitFor = nullptr;
        // Going from the back keeps the remaining indexes valid after an erase, and it meets the
        // largest levels first, as they were added last. The first failure ends the scan.
        for (std::size_t i = workers.size(); i-- > 0 && ok;) {
            if (IsWorkerRunning(workers[i].get())) {
                ++running;
                // Keeps the first running worker met, which is the one with the largest level.
                waitFor = waitFor ? waitFor : workers[i].get();
                continue;
            }
            // The result is read only once the worker has ended.
            ok = workers[i]->GetResult();
            if (!ok && failure)
                *failure = workers[i]->GetFailure();
            workers.erase(workers.begin() + std::ptrdiff_t(i));
        }
        // Past this test at least one worker was found running, so waitFor is not null in the wait
        // below.
        if (running == 0 || !ok)
            break;
        // The next look comes after 100 ms, or as soon as the largest running level ends.
        WaitForSingleObject(waitFor->m_hThread, 100);
    }
    // Destroying a worker still running stops it after its current tile.
    workers.clear();
    return ok;
}

// Must follow WriteImagePyramid, which creates the images folder; only the export folder itself is
// checked here. The path is set before writing, so it can be filled even when the result is FALSE.
BOOL DZC::WriteImageDescriptor(LtUserMemBitmap* bitmap, int tileFormat, const CString& folder, const CString& name,
                               int tileSize, int overlap, CString& path)
{
    if (!bitmap || !FolderExists(folder))
        return FALSE;
    path = folder + u"/" + kImagesFolder + u"/" + name + u".xml";
    CString text;
    text.Format(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Image TileSize=\"%d\" Overlap=\"%d\" Format=\"%s\" "
                u"xmlns=\"%s\"><Size Width=\"%d\" Height=\"%d\"/></Image>",
                tileSize, overlap, static_cast<LPCTSTR>(Extension(tileFormat)), kSchema, bitmap->GetWidth(),
                bitmap->GetHeight());
    return WriteText(path, text);
}

// After FALSE the outputs may be partly filled, so they are of use only after TRUE.
BOOL DZC::ReadImageDescriptor(const CString& path, CString& format, int& width, int& height, int& tileSize)
{
    XmlNodeLoader loader;
    if (!loader.Load(path))
        return FALSE;
    const XmlLoaderNode* image = loader.FindNode(u"image");
    const XmlLoaderNode* size = loader.FindNode(u"size");
    CString tileText, widthText, heightText;
    if (!image || !size || !image->GetAttValue(u"tilesize", tileText) || !image->GetAttValue(u"format", format) ||
        !size->GetAttValue(u"width", widthText) || !size->GetAttValue(u"height", heightText))
        return FALSE;
    tileSize = SettingsText::LeadingInt(tileText);
    width = SettingsText::LeadingInt(widthText);
    height = SettingsText::LeadingInt(heightText);
    // Tiles are laid out by dividing by the tile size: a descriptor without one is unusable.
    return tileSize > 0 ? TRUE : FALSE;
}

// Example: index 6 is binary 110. Bit 0 is 0 and bit 2 is 1, giving column 2; bit 1 is 1, giving
// row 1. Sixteen steps use up all 32 bits of the index.
void DZC::MortonDecode(int index, int& column, int& row)
{
    column = row = 0;
    for (int k = 0; k < 16; ++k) {
        column |= ((index >> (2 * k)) & 1) << k;
        row |= ((index >> (2 * k + 1)) & 1) << k;
    }
}

BOOL DZC::LoadTile(const CString& path, Kernel::CPtr<LtUserMemBitmap>& tile, int tileFormat)
{
    if (tileFormat != kFormatJpeg)
        return FALSE;
    JPEG jpeg(ProcessorInfo::Instance().GetJpegCodePath() == 1 ? JPEGImplIJL : JPEGImplLT);
    CSize size;
    BOOL error = FALSE;
    // Success needs all three: the call succeeded, no error was flagged and a bitmap came back.
    return jpeg.LoadFile(path, 0, nullptr, tile, size, error) && !error && tile;
}

// Draws each level into one reused tile and saves it when the next photo belongs to another tile.
// This works because Morton order keeps the photos of a tile together: at level 7 the cells are
// 128 pixels, so indexes 0 to 3 fill tile 0_0 and index 4 starts tile 1_0. It needs a tile size
// that is a power of two and no smaller than the largest cell; otherwise a tile could be revisited
// and overwritten.
BOOL DZC::WriteCollectionPyramid(const CStringArray& descriptors, int tileFormat, const CString& folder, int tileSize,
                                 CString* failure)
{
    Kernel::CPtr<LtUserMemBitmap> tile = new LtUserMemBitmap;
    if (!tile->Create(CSize(tileSize, tileSize), BitsPerPixel(tileFormat), 1, 1))
        return FALSE;
    const CString extension = Extension(tileFormat);
    const CRect whole(0, 0, tileSize, tileSize);
    // Photos seldom fill their square cell, and cells can stay empty, so the tile must start out
    // white or the previous tile would show through.
    const auto fillWhite = [&tile, &whole] { FillRect24(tile.GetPtr(), &whole, RGB(255, 255, 255)); };
    for (int level = 0; level <= kLastCollectionLevel; ++level) {
        CString levelFolder;
        levelFolder.Format(u"%s/%s/%d", static_cast<LPCTSTR>(folder), kCollectionFolder, level);
        const auto save = [&](int column, int row) {
            CString path;
            path.Format(u"%s/%d_%d.%s", static_cast<LPCTSTR>(levelFolder), column, row, static_cast<LPCTSTR>(extension));
            if (SaveTile(tile.GetPtr(), path, tileFormat))
                return TRUE;
            if (failure)
                *failure = path;
            return FALSE;
        };
        if (!EnsureFolder(levelFolder)) {
            if (failure)
                *failure = levelFolder;
            return FALSE;
        }
        fillWhite();
        // The side of a photo's square cell. It is enough for any photo, as its level n is at most
        // 2^n pixels a side: 600 x 400 at level 8 is 150 x 100 in a cell of 256.
        const int cell = 1 << level;
        // Index 0 decodes to cell (0, 0), so the first photo cannot trigger a save of a tile not
        // yet drawn.
        int tileColumn = 0, tileRow = 0;
        for (INT_PTR i = 0; i < descriptors.GetSize(); ++i) {
            const CString& descriptor = descriptors[i];
            const int slash = descriptor.ReverseFind(u'/');
            CString path;
            // Turns "E/dzc_output_images/a.xml" into "E/dzc_output_images/a_files/8/0_0.jpg" for
            // level 8. Tile 0_0 holds the whole photo at these levels.
            path.Format(u"%s/%s_files/%d/0_0.%s", static_cast<LPCTSTR>(descriptor.Left(std::max(slash, 0))),
                        static_cast<LPCTSTR>(BaseName(descriptor)), level, static_cast<LPCTSTR>(extension));
            Kernel::CPtr<LtUserMemBitmap> photoTile;
            // A photo whose pyramid does not reach this level has no tile here.
            if (!LoadTile(path, photoTile, tileFormat))
                continue;
            int column = 0, row = 0;
            // The cell comes from the photo's place in the list, so a skipped photo leaves its
            // cell white and the later ones do not move up.
            MortonDecode(int(i), column, row);
            const long long cellX = static_cast<long long>(column) * cell, cellY = static_cast<long long>(row) * cell;
            const int wantedColumn = int(cellX / tileSize), wantedRow = int(cellY / tileSize);
            if (wantedColumn != tileColumn || wantedRow != tileRow) {
                // The finished tile has to be saved before it is whitened for the next one.
                if (!save(tileColumn, tileRow))
                    return FALSE;
                fillWhite();
                tileColumn = wantedColumn;
                tileRow = wantedRow;
            }
            const int x = int(cellX - static_cast<long long>(tileColumn) * tileSize);
            const int y = int(cellY - static_cast<long long>(tileRow) * tileSize);
            // The target is cut at the tile's edge, and the source takes the same size from the
            // photo's top left corner, so the copy is never scaled.
            const CRect at(x, y, std::min(tileSize, x + photoTile->GetWidth()), std::min(tileSize, y + photoTile->GetHeight()));
            CopyBitmapRect(tile.GetPtr(), at, photoTile.GetPtr(), CRect(0, 0, at.Width(), at.Height()));
        }
        // The loop saves a tile only on moving to another, so the last one is saved here. With no
        // descriptors this writes one white tile per level.
        if (!save(tileColumn, tileRow))
            return FALSE;
    }
    return TRUE;
}

BOOL DZC::WriteCollectionDescriptor(const CStringArray& descriptors, const CString& folder,
                                    const std::vector<O2DDblRect>& rects, CString& path)
{
    // Rectangles belong to descriptors by index, so there must be at least one for each.
    if (descriptors.GetSize() == 0 || INT_PTR(rects.size()) < descriptors.GetSize())
        return FALSE;
    CString firstFormat;
    int firstTileSize = 0;
    CString items;
    const CString prefix = folder + u"/";
    for (INT_PTR i = 0; i < descriptors.GetSize(); ++i) {
        CString format;
        int width = 0, height = 0, tileSize = 0;
        // Sizes come from the descriptor files because Export no longer holds the photos by now.
        if (!ReadImageDescriptor(descriptors[i], format, width, height, tileSize))
            return FALSE;
        if (i == 0) {
            firstFormat = format;
            firstTileSize = tileSize;
        } else if (format.CompareNoCase(firstFormat) != 0 || tileSize != firstTileSize) {
            // The collection element states one format and one tile size for all its items, so a
            // photo that differs cannot be listed.
            return FALSE;
        }
        CString source = descriptors[i];
        // The source is written relative to the collection file: "E/dzc_output_images/a.xml"
        // becomes "dzc_output_images/a.xml". A path outside the folder stays as it is.
        if (source.Left(prefix.GetLength()) == prefix)
            source = source.Mid(prefix.GetLength());
        // Done after the prefix is removed, as the prefix is compared with the folder's own
        // slashes.
        source.Replace(u'\\', u'/');
        const O2DDblRect& rect = rects[std::size_t(i)];
        CString item;
        // N is the Morton number of the item and must equal the index WriteCollectionPyramid used,
        // or a viewer would show another photo's cell.
        item.Format(u"<I Id=\"%d\" N=\"%d\" IsPath=\"1\" Source=\"%s\">\r\n\t<Size Width=\"%d\" Height=\"%d\" />\r\n"
                    u"\t<Viewport Width=\"%s\" X=\"%s\" Y=\"%s\" />\r\n</I>",
                    int(i), int(i), static_cast<LPCTSTR>(Escape(source)), width, height,
                    static_cast<LPCTSTR>(Decimal(rect.Width())), static_cast<LPCTSTR>(Decimal(rect.left)),
                    static_cast<LPCTSTR>(Decimal(rect.top)));
        if (i > 0)
            items += u"\r\n";
        items += item;
    }
    if (!FolderExists(folder))
        return FALSE;
    CString text;
    // The ids run from 0 to the count less one, so the count is the next free id.
    text.Format(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Collection MaxLevel=\"%d\" TileSize=\"%d\" "
                u"Format=\"%s\" NextItemId=\"%d\" xmlns=\"%s\">\r\n<Items>\r\n%s\r\n</Items>\r\n</Collection>",
                kLastCollectionLevel, firstTileSize, static_cast<LPCTSTR>(Escape(firstFormat)),
                int(descriptors.GetSize()), kSchema, static_cast<LPCTSTR>(items));
    path = folder + u"/" + kCollectionName + u".xml";
    return WriteText(path, text);
}

// Both offsets are measured in picture widths, the vertical one too, and are negated because
// moving the picture right moves the view left. A rect 1200 wide and a picture 600 wide at (900,
// 200) give a viewport width of 2.0, x of -1.5 and y of about -0.333. After FALSE the outputs are
// unchanged.
BOOL DZC::ComputeViewport(const CRect& rect, const CPoint& position, int width, const CSize& size,
                          double& viewportWidth, double& x, double& y)
{
    if (size.cx == 0 || width == 0)
        return FALSE;
    viewportWidth = double(rect.Width()) / width;
    x = -double(position.x) / width;
    y = -double(position.y) / width;
    return TRUE;
}

BOOL DZC::Export(const CPtrArray& photos, const CRect& layoutRect, int layoutMode, const CString& folder,
                 int tileFormat, CString* failure)
{
    const auto fail = [failure](const CString& what) {
        if (failure)
            *failure = what;
        return FALSE;
    };
    DZCLayout layout;
    // The layout comes first, so a failure here leaves no files behind.
    if (!layout.Layout(layoutRect, photos, layoutMode))
        return fail(folder);
    CStringArray descriptors, names;
    std::vector<O2DDblRect> rects;
    for (INT_PTR i = 0; i < photos.GetSize(); ++i) {
        const AlbumItem* item = static_cast<const AlbumItem*>(photos[i]);
        const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
        const CString path = status ? status->GetFileName(FALSE) : CString();
        // The bitmap lives for one pass of the loop, so full-size photos do not pile up during a
        // long export. An item without a path ends the export with an empty failure text.
        Kernel::CPtr<LtUserMemBitmap> photo = path.IsEmpty() ? nullptr : LoadPhoto(path);
        if (!photo)
            return fail(path);
        const CString name = UniqueName(BaseName(path), names);
        CString written, descriptor;
        // When no file is to blame, such as a bitmap that could not be created, the photo's own
        // path is reported instead.
        if (!WriteImagePyramid(photo.GetPtr(), tileFormat, folder, name, kTileSize, kOverlap, &written))
            return fail(written.IsEmpty() ? path : written);
        if (!WriteImageDescriptor(photo.GetPtr(), tileFormat, folder, name, kTileSize, kOverlap, descriptor))
            return fail(folder + u"/" + kImagesFolder + u"/" + name + u".xml");
        O2DDblRect rect;
        layout.GetItemRect(int(i), rect);
        // Descriptor and rectangle are added together, once per photo, which keeps their indexes
        // equal.
        descriptors.Add(descriptor);
        rects.push_back(rect);
    }
    CString written;
    // Needs the tiles of every photo on disk, so it cannot move into the loop.
    if (!WriteCollectionPyramid(descriptors, tileFormat, folder, kTileSize, &written))
        return fail(written.IsEmpty() ? folder : written);
    CString collection;
    if (!WriteCollectionDescriptor(descriptors, folder, rects, collection))
        return fail(folder + u"/" + kCollectionName + u".xml");
    return TRUE;
}
