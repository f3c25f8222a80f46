// An album whose thumbnail cache holds every photo's thumbnail, opened the way the program opens
// one (the document read, then the main frame's first update): the Album view's first paint
// draws every cell on screen with its photo from the cache, before any message is taken, so
// before the cache's loader could answer a request.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/imaging/RasterFile.h"
#include "src/base/NewGuid.h"
#include "src/document/LumivaultDoc.h"
#include "src/document/ThumbnailRebuilds.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/LumivaultView.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/swatch/PhotowellInfoMode.h"
#include "tests/src/app/TestApp.h"
#include "tests/support/AddedItems.h"
#include "tests/support/TestFolder.h"

namespace {

constexpr int kPhotos = 6;
const COLORREF kColours[kPhotos] = {RGB(210, 40, 40),  RGB(40, 190, 40),  RGB(40, 60, 220),
                                    RGB(220, 200, 30), RGB(200, 40, 200), RGB(30, 200, 210)};

CString PathOf(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

// A photo of one colour; its number is in its name.
std::filesystem::path WritePhoto(const std::filesystem::path& folder, int number)
{
    Kernel::CPtr<LtUserMemBitmap> picture = new LtUserMemBitmap;
    EXPECT_TRUE(picture->Create(CSize(160, 120), 24, 1, 1));
    const COLORREF colour = kColours[number];
    for (int y = 0; y < picture->GetHeight(); ++y)
        for (int x = 0; x < picture->GetWidth(); ++x) {
            BYTE* pixel = picture->GetScanLine(y) + x * 3;
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    std::vector<BYTE> jpeg;
    EXPECT_TRUE(Imaging::EncodeJpeg(*picture->GetHandle(), 95, jpeg));
    const auto path = folder / ("photo" + std::to_string(number) + ".jpg");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    return path;
}

// The album of the photos, saved; then opened once and left until its cache holds every
// thumbnail, which the cache keeps beside the album when the document goes.
void SaveAlbumWithFullCache(const std::filesystem::path& folder, const CString& path)
{
    {
        LumivaultDoc doc;
        doc.OnNewDocument();
        for (int i = 0; i < kPhotos; ++i) {
            ASSERT_TRUE(TestSupport::AppendPhotoItem(doc, PathOf(WritePhoto(folder, i)), i));
        }
        ASSERT_TRUE(doc.DoSave(path, TRUE));
    }
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (doc.GetCompressedBitmapCache()->GetItemCount() < kPhotos && std::chrono::steady_clock::now() < end) {
        doc.GetThumbnailRebuilds()->Feed();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(doc.GetCompressedBitmapCache()->GetItemCount(), kPhotos) << "the cache is full";
}

COLORREF PixelAt(const LtUserMemBitmap& bitmap, CPoint point)
{
    const BYTE* pixel = bitmap.GetScanLine(point.y) + point.x * 3;
    return RGB(pixel[2], pixel[1], pixel[0]);
}

bool IsNear(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 24 && std::abs(GetGValue(a) - GetGValue(b)) <= 24 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 24;
}

// The number in the name of the item's photo.
int PhotoNumber(const AlbumItem* item)
{
    const std::string name = item->GetStatus()->GetFileName(FALSE).ToUtf8();
    const auto digit = name.find_last_of("0123456789");
    return digit == std::string::npos ? -1 : name[digit] - '0';
}

// A device context of the whole client area, as a paint of all of it has.
class WholeViewDC : public CClientDC {
public:
    explicit WholeViewDC(CWnd* window) : CClientDC(window), m_window(window) {}
    int GetClipBox(LPRECT box) const override
    {
        m_window->GetClientRect(box);
        return SIMPLEREGION;
    }

private:
    CWnd* m_window;
};

} // namespace

namespace AppTests {

TEST_F(AppTest, AnAlbumWithAFullCacheShowsEveryPhotoOnScreenInTheAlbumViewsFirstPaint)
{
    TestSupport::TestFolder folder;
    const CString path = PathOf(folder.Path() / "cached.lmv");
    ASSERT_NO_FATAL_FAILURE(SaveAlbumWithFullCache(folder.Path(), path));

    // The program started on the album; no message is taken before the Album view is looked at.
    TestApp app;
    app.realShellCommand = TRUE;
    app.realMainWindow = TRUE;
    SetArguments({path.ToUtf8()});
    ASSERT_TRUE(app.InitInstance());
    LumivaultView* albumView = nullptr;
    for (CView* view : app.GetDocument()->GetViews())
        if (auto* candidate = dynamic_cast<LumivaultView*>(view); candidate && dynamic_cast<PhotowellInfoMode*>(candidate->GetMode()))
            albumView = candidate;
    ASSERT_NE(albumView, nullptr) << "the program starts in the Album view";
    PhotowellMode* mode = static_cast<PhotowellInfoMode*>(albumView->GetMode())->GetSwatchMode();
    ASSERT_NE(mode, nullptr);
    auto* view = dynamic_cast<LumivaultView*>(mode->GetView());
    ASSERT_NE(view, nullptr);
    // The whole view painted now, still before any message: what any paint until the cache's
    // loader answers shows.
    // The view's paint over all of it, still before any message: what any paint shows until the
    // cache's loader could answer. (An offscreen window is exposed only by a message, so the
    // paint is handed a device context of the whole view.)
    {
        WholeViewDC dc(view);
        view->OnDraw(&dc);
    }
    const LtUserMemBitmapPtr shown = view->GetBackBuffer();
    ASSERT_TRUE(shown) << "the Album view has painted";

    int first = 0, last = -1;
    mode->GetLayout()->GetVisibleRange(first, last);
    ASSERT_EQ(first, 0);
    ASSERT_EQ(last, kPhotos - 1) << "every cell is on screen";
    for (int i = first; i <= last; ++i) {
        PhotowellModeItem* item = mode->GetItem(i);
        const int number = PhotoNumber(item->GetAlbumItem());
        ASSERT_GE(number, 0) << i;
        CRect cell;
        ASSERT_TRUE(mode->GetLayout()->GetItemRect(i, cell)) << i;
        mode->ModeToClientRect(cell);
        CRect picture;
        item->GetLayout()->GetPictureRect(picture, 0);
        picture.OffsetRect(cell.left, cell.top);
        const COLORREF centre = PixelAt(*shown, picture.CenterPoint());
        EXPECT_TRUE(IsNear(centre, kColours[number]))
            << "cell " << i << " (photo " << number << ") shows " << std::hex << centre << " where its photo is "
            << kColours[number];
    }
    app.ExitInstance();
}

} // namespace AppTests
