// The "Photo Properties" page: the values the selected photos share and one photo's histogram,
// composed on a worker while the bar shows the page.
#include "tests/src/dialogs/properties/PropertiesBarFixture.h"

#include "platform/imaging/RasterFile.h"
#include "platform/uihost/controls/ListControls.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/properties/AlbumItemPhotoPropertiesDlg.h"
#include "src/imaging/HistogramWnd.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace PropertiesTests {

namespace {

// A grey ramp as a PNG of the size given at 24 or 32 bits a pixel (the 32-bit one half transparent).
std::string PngOfDepth(int width, int height, int bitsPerPixel)
{
    LtUserMemBitmap bitmap;
    // A bitmap that can't be made gives an empty string, which Write would turn into an empty
    // file, so a failure here shows up later as an item without the expected size or depth.
    if (!bitmap.Create(CSize(width, height), bitsPerPixel, 0, 0))
        return {};
    const int bytes = bitsPerPixel / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The offset counts from the row's own start, so padding between rows never enters
            // into it: at 24 bits, column 10 begins at byte 30, at 32 bits at byte 40.
            BYTE* pixel = bitmap.GetScanLine(y) + bytes * x;
            // Grey is the column number cut to a byte. A width of 40 gives 0 to 39; past 255 the
            // ramp would start again at 0.
            pixel[0] = pixel[1] = pixel[2] = static_cast<BYTE>(x);
            // A 24-bit pixel has no fourth byte; writing one there would land on the next pixel,
            // or past the row's last pixel.
            if (bytes == 4)
                pixel[3] = 128;
        }
    std::vector<BYTE> out;
    return Imaging::EncodePng(*bitmap.GetHandle(), out) ? std::string(out.begin(), out.end()) : std::string();
}

// A second of silent 8-bit mono sound.
std::string Wav()
{
    // Appends the low byte first, as RIFF wants its numbers: 8000 is 0x1F40, so four bytes come
    // out as 40 1F 00 00.
    auto le = [](std::string& out, unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // With one channel of one byte a sample, this number serves as sample count, sample rate,
    // bytes a second and data length alike. Changing the bit depth or channel count would need
    // them kept apart.
    const unsigned samples = 8000;
    std::string out = "RIFF";
    // The RIFF size leaves out its own eight-byte header: 4 for "WAVE", 24 for the format chunk, 8
    // for the data header and 8000 samples make 8036, in a file of 8044 bytes.
    le(out, 36 + samples, 4);
    out += "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);
    le(out, 1, 2);
    le(out, samples, 4);
    le(out, samples, 4);
    le(out, 1, 2);
    le(out, 8, 2);
    out += "data";
    le(out, samples, 4);
    // Eight-bit PCM is unsigned, so silence is the midpoint 0x80; zeros would be the lowest level
    // of the wave.
    out.append(samples, static_cast<char>(0x80));
    return out;
}

} // namespace

class PhotoPageTest : public PropertiesBarTest {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = m_folder.Path() / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller hands the path to AddItems. Binary mode keeps bytes of value 10 from
        // being expanded to a line end.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The bar on screen with this page current.
    AlbumItemPhotoPropertiesDlg* ShowPage()
    {
        ShowBar(TRUE);
        Dialog()->SelectPage(AlbumItemPhotoPropertiesDlg::PageId);
        Pump();
        return Page();
    }
    AlbumItemPhotoPropertiesDlg* Page() { return PageOf<AlbumItemPhotoPropertiesDlg>(); }
    HistogramWnd* Window() { return Page()->GetHistogramWnd(); }

    CString Label(int id)
    {
        CString text;
        Page()->GetDlgItemText(id, text);
        return text;
    }

    // Runs messages until the page's composer has ended; gives up after a limit only a fault reaches.
    void PumpUntilComposed()
    {
        // The loop also ends at the deadline without reporting it, so a test that depends on the
        // composer's end checks IsComposing or the histogram afterwards.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Page()->IsComposing() && std::chrono::steady_clock::now() < giveUp) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(PhotoPageTest, PhotosShowTheValuesTheyShareAndNoHistogram)
{
    const std::string shape = PngOfDepth(40, 30, 24);
    // The first pair agrees in everything the page shows, the second in size and resolution but
    // not in depth, so a blank depth can come from that difference alone.
    const CPtrArray same = AddItems({Write("a.png", shape), Write("b.png", shape)});
    const CPtrArray depths = AddItems({Write("c.png", shape), Write("d.png", PngOfDepth(40, 30, 32))});
    const auto* status = static_cast<AlbumItem*>(depths[1])->GetStatus();
    // If the second PNG were read back as 24 bits, the pair would agree and the blank expected
    // below would be wrong for another reason.
    ASSERT_EQ(status->GetBitDepth(), 32);
    CString dpi;
    dpi.Format(u"%li x %li dpi", long(status->GetXResolution()), long(status->GetYResolution()));

    AlbumItemPhotoPropertiesDlg* page = ShowPage();
    ASSERT_NE(page, nullptr);
    struct Case {
        const CPtrArray& items;
        const char16_t* bitDepth;
    };
    // A shared value is shown, as 24 for the first pair; 24 against 32 gives a single space, not
    // an empty string.
    for (const Case& c : {Case{same, u"24"}, Case{depths, u" "}}) {
        Select(c.items);
        page->UpdatePhotoFields(c.items);
        page->UpdateHistogram(c.items);
        EXPECT_EQ(page->GetSizeText(), CString(u"40 x 30 pixels"));
        EXPECT_EQ(page->GetResolutionText(), dpi);
        EXPECT_EQ(page->GetBitDepthText(), CString(c.bitDepth));
        // The getter gives the page's own text and Label reads the control, so both are compared
        // with the same expectation.
        EXPECT_EQ(Label(IDC_PHOTO_BIT_DEPTH), CString(c.bitDepth));
        EXPECT_EQ(Label(IDC_PHOTO_SIZE), CString(u"40 x 30 pixels"));
        EXPECT_FALSE(page->IsComposing());
        EXPECT_EQ(page->GetShownItemId(), GUID_NULL);
        EXPECT_EQ(Window()->GetHistogram(), nullptr);
    }
}

TEST_F(PhotoPageTest, OnePhotoGetsItsHistogramOnceTheComposerEnds)
{
    const CPtrArray items = AddItems({CopyPhoto("DSCN0614_small.jpg", "one.jpg")});
    Select(items);
    AlbumItemPhotoPropertiesDlg* page = ShowPage();
    page->Refresh();
    EXPECT_TRUE(page->IsComposing());
    EXPECT_EQ(page->GetShownItemId(), static_cast<AlbumItem*>(items[0])->GetID());
    EXPECT_TRUE(Window()->GetText().IsEmpty());
    PumpUntilComposed();
    // PumpUntilComposed may have given up, and the histogram is worth looking at only once the
    // composer has ended.
    ASSERT_FALSE(page->IsComposing());
    ASSERT_NE(Window()->GetHistogram(), nullptr);
    EXPECT_FALSE(Window()->GetHistogram()->IsIncomplete());
    const CSize pixels = static_cast<AlbumItem*>(items[0])->GetStatus()->GetPixelSize();
    CString size;
    size.Format(u"%li x %li pixels", long(pixels.cx), long(pixels.cy));
    EXPECT_EQ(page->GetSizeText(), size);
    EXPECT_EQ(page->GetBitDepthText(), CString(u"24"));

    // A selection of two drops it again.
    const CPtrArray two = AddItems({CopyPhoto("DSCN0614_small.jpg", "two.jpg"), CopyPhoto("Bush-dog.jpg", "three.jpg")});
    // The pair is passed straight in without being selected, so the page has to go by the array it
    // is given.
    page->UpdateHistogram(two);
    EXPECT_EQ(Window()->GetHistogram(), nullptr);
    EXPECT_FALSE(page->IsComposing());
}

TEST_F(PhotoPageTest, AWriteLockedPhotoIsInUseAndAReadLockedOneIsComposed)
{
    const CPtrArray items = AddItems({CopyPhoto("DSCN0614_small.jpg", "locked.jpg")});
    auto* item = static_cast<AlbumItem*>(items[0]);
    Select(items);
    AlbumItemPhotoPropertiesDlg* page = ShowPage();

    ASSERT_TRUE(item->AddWriteLock());
    // The write lock is met before a composer starts: the window gets the text and the page keeps
    // no shown item.
    page->UpdateHistogram(items);
    EXPECT_EQ(Window()->GetText(), CString(u"Item currently in use"));
    EXPECT_FALSE(page->IsComposing());
    EXPECT_EQ(page->GetShownItemId(), GUID_NULL);
    // The write lock has to go first, so that the second half meets a read lock alone.
    ASSERT_TRUE(item->RemoveWriteLock());

    ASSERT_TRUE(item->AddReadLock());
    page->UpdateHistogram(items);
    EXPECT_TRUE(Window()->GetText().IsEmpty());
    EXPECT_TRUE(page->IsComposing());
    PumpUntilComposed();
    EXPECT_NE(Window()->GetHistogram(), nullptr);
    ASSERT_TRUE(item->RemoveReadLock());
}

TEST_F(PhotoPageTest, AnAudioItemLeavesEverythingBlank)
{
    const CPtrArray items = AddItems({Write("tune.wav", Wav())});
    // The kind is a set of bits, and neither bit may be set; otherwise the blanks below would not
    // be those of an item without a picture.
    ASSERT_EQ(static_cast<AlbumItem*>(items[0])->GetStatus()->GetKind() & (AlbumItemKind::Photo | AlbumItemKind::Video),
              0u);
    Select(items);
    AlbumItemPhotoPropertiesDlg* page = ShowPage();
    page->Refresh();
    for (const CString& text : {page->GetSizeText(), page->GetResolutionText(), page->GetBitDepthText()})
        EXPECT_EQ(text, CString(u" "));
    EXPECT_FALSE(page->IsComposing());
    EXPECT_EQ(Window()->GetHistogram(), nullptr);
    EXPECT_EQ(Window()->GetText(), CString(u" "));
}

TEST_F(PhotoPageTest, WithTheBarHiddenNothingIsShownOrStarted)
{
    const CPtrArray items = AddItems({CopyPhoto("DSCN0614_small.jpg", "hidden.jpg")});
    Select(items);
    AlbumItemPhotoPropertiesDlg* page = ShowPage();
    page->Refresh();
    // The composer that Refresh started ends while the bar is still shown, so nothing is left
    // running when the thread count is taken.
    PumpUntilComposed();
    ShowBar(FALSE);
    const long started = CWinThread::GetStartedCount();
    page->Refresh();
    EXPECT_EQ(CWinThread::GetStartedCount(), started);
    EXPECT_FALSE(page->IsComposing());
    EXPECT_EQ(page->GetSizeText(), CString(u" "));
    EXPECT_EQ(Window()->GetHistogram(), nullptr);
}

TEST_F(PhotoPageTest, TheChosenChannelGoesToTheWindowAndIsKept)
{
    AlbumItemPhotoPropertiesDlg* page = ShowPage();
    CWnd* channels = page->GetDlgItem(IDC_HISTOGRAM_CHANNEL);
    ASSERT_NE(channels, nullptr);
    ASSERT_EQ(channels->SendMessage(CB_GETCOUNT, 0, 0), 4);
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the test sends it by hand. The channel
    // value doubles as the list index, which ties the order of the entries to the Histogram
    // constants.
    channels->SendMessage(CB_SETCURSEL, Histogram::Green, 0);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HISTOGRAM_CHANNEL, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(channels->GetSafeHwnd()));
    EXPECT_EQ(Window()->GetChannel(), Histogram::Green);
    EXPECT_EQ(m_document.GetUser()->GetHistogramOutput(), Histogram::Green);
    // A new page object that has no window yet takes its channel from the user's setting, which
    // shows that the choice was stored.
    EXPECT_EQ(AlbumItemPhotoPropertiesDlg().GetChannel(), Histogram::Green);
    // The list has four entries, so 9 names no channel and a new page falls back to luminance.
    m_document.GetUser()->SetHistogramOutput(9);
    EXPECT_EQ(AlbumItemPhotoPropertiesDlg().GetChannel(), Histogram::Luminance);
}

} // namespace PropertiesTests
