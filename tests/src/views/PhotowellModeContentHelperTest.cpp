// The photowell's content helper: colours from the system colours, the caption pieces made once,
// the pictures at their sizes and the kind badge of each kind of item.
#include <gtest/gtest.h>

#include "platform/uihost/host/SystemInfo.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"

namespace {

using Helper = PhotowellModeContentHelper;

// Black window text on a white face, a grey shadow and a light highlight.
class FixedColoursHelper : public PhotowellModeContentHelper {
protected:
    // The expected values below are literal numbers, so the colours must not depend on the
    // desktop's theme.
    COLORREF GetSystemColour(int index) const override
    {
        switch (index) {
        case COLOR_WINDOWTEXT:
            return RGB(0, 0, 0);
        case COLOR_BTNFACE:
            return RGB(255, 255, 255);
        case COLOR_BTNSHADOW:
            return RGB(128, 128, 128);
        default:
            return RGB(250, 250, 250);
        }
    }
};

class PhotowellModeContentHelperTest : public ::testing::Test {
protected:
    // Bind runs after construction, when the virtual call can reach the override above; a base
    // constructor would still see the base version.
    void SetUp() override { helper.Bind(nullptr); }
    FixedColoursHelper helper;
};

TEST_F(PhotowellModeContentHelperTest, ColoursComeFromTheSystemColoursAndTheCaptionsTakeTheirOwn)
{
    // Black text counts for 60 percent and the white face for 40: 0.6 * 0 + 0.4 * 255 = 102, which
    // is 0x66.
    EXPECT_EQ(helper.m_captionColour, 0xFF666666u); // 102 in every channel
    EXPECT_EQ(helper.GetTextCache().GetColour(), helper.m_captionColour);
    // The face stays a plain COLORREF with a zero top byte, while the shadow below carries an
    // opaque alpha of 0xFF. The two forms are not interchangeable in a comparison.
    EXPECT_EQ(helper.m_face, RGB(255, 255, 255));
    EXPECT_EQ(helper.m_shadow, 0xFF808080u);
    EXPECT_EQ(helper.m_dimming, 0xC0FFFFFFu);
    EXPECT_EQ(helper.m_markerRed, 0xFF0000FFu);
    // The band and the light share the colour bytes C56A31 and differ in alpha: 0x4B is 75, 0x19
    // is 25.
    EXPECT_EQ(helper.m_selectionBand, 0x4BC56A31u);
    EXPECT_EQ(helper.m_selectionLight, 0x19C56A31u);
    EXPECT_EQ(helper.GetFrameColour(), 0xFFFFFFFFu);
    EXPECT_EQ(helper.m_bandWidth, 3);
    // The shares round each channel on its own and cap the sum.
    EXPECT_EQ(Helper::CaptionColour(RGB(255, 255, 255), RGB(255, 255, 255)), 0xFFFFFFFFu);
    // With the 0.6 share 1, 2 and 3 become 0.6, 1.2 and 1.8, rounded to 1, 1 and 2. Red sits in
    // the lowest byte and blue above green, hence 020101.
    EXPECT_EQ(Helper::CaptionColour(RGB(1, 2, 3), RGB(0, 0, 0)), 0xFF020101u);
}

TEST_F(PhotowellModeContentHelperTest, TheNumbersGoFromZeroToSixtyWithTwoDigitsAndTheOtherPiecesExist)
{
    struct Case {
        int number;
        const char16_t* text; // null: none
    };
    // 0 and 60 are the ends of the range; 61 and -1 lie just outside and must give null instead of
    // a neighbouring entry.
    for (const Case& c : {Case{0, u"00"}, Case{7, u"07"}, Case{60, u"60"}, Case{61, nullptr}, Case{-1, nullptr}}) {
        CachedText* text = helper.GetNumberText(c.number);
        if (c.text == nullptr)
            EXPECT_EQ(text, nullptr) << c.number;
        else
            ASSERT_NE(text, nullptr) << c.number;
        // The cases outside the range come this far with a null pointer, so the text is read only
        // when there is one.
        if (text != nullptr) {
            EXPECT_EQ(text->GetText(), CString(c.text));
        }
    }
    ASSERT_NE(helper.GetDateMeasure(), nullptr);
    EXPECT_EQ(helper.GetDateMeasure()->GetText(), CString(u"88/88/8888"));
    EXPECT_EQ(helper.GetTimeMeasure()->GetText(), CString(u"00:00:00"));
    EXPECT_EQ(helper.GetEllipsis()->GetText(), CString(u"..."));
    EXPECT_GT(helper.GetDateSeparator()->GetExtent().cx, 0);
    // After the release even 0, valid a moment ago, gives null; callers have to allow for null
    // with a number in range too.
    helper.ReleaseTexts();
    EXPECT_EQ(helper.GetNumberText(0), nullptr);
}

TEST_F(PhotowellModeContentHelperTest, EveryPictureLoadsAtItsSize)
{
    // The loop follows the enum's count, so a new picture is tested at once and must be 20 by 20
    // unless it gets a branch below.
    for (int i = 0; i < Helper::PhotowellPictureCount; ++i) {
        const auto picture = static_cast<Helper::PhotowellPicture>(i);
        LtUserMemBitmapPtr bitmap = helper.GetPicture(picture);
        ASSERT_TRUE(bitmap) << i;
        CSize size(20, 20);
        // The range checks lean on the enum's order: a value put between the two posters, or
        // between the two stars, falls under their rule.
        if (picture >= Helper::PrintJobPoster && picture <= Helper::PostCardPoster)
            size = CSize(100, 100);
        else if (picture == Helper::MoreTagsMarker)
            size = CSize(16, 16);
        else if (picture == Helper::TagAttachFrame)
            size = CSize(28, 28);
        else if (picture == Helper::PlayMarker)
            size = CSize(46, 30);
        else if (picture >= Helper::RatingStar && picture <= Helper::HoverStar)
            continue; // the rating pictures the rating filter shares, drawn larger
        EXPECT_EQ(CSize(bitmap->GetWidth(), bitmap->GetHeight()), size) << i;
    }
    EXPECT_EQ(helper.GetNotesBadgeSize(), CSize(20, 20));
    EXPECT_EQ(helper.GetPictureSize(), CSize(100, 100));
}

TEST_F(PhotowellModeContentHelperTest, TheKindBadgeFollowsTheFirstMatchingRow)
{
    struct Case {
        DWORD kind;
        int fileCode;
        int revertEntries;
        Helper::PhotowellPicture badge;
    };
    // The rows pin down precedence. One revert entry turns a photo into an edited one, but not
    // when the Project bit is set as well. A video needs the entry and file code 2 together. Among
    // the containers the photo album wins over calendar and collection, and the print job over
    // collection.
    const Case cases[] = {
        {AlbumItemKind::Project | AlbumItemKind::Photo, 0, 1, Helper::PhotoBadge},
        {AlbumItemKind::Photo, 0, 0, Helper::PhotoBadge},
        {AlbumItemKind::Photo, 0, 1, Helper::EditedBadge},
        {AlbumItemKind::Audio, 0, 1, Helper::AudioBadge},
        {AlbumItemKind::Video, 0, 1, Helper::VideoBadge},
        {AlbumItemKind::Video, 2, 1, Helper::EditedBadge},
        {AlbumItemKind::Video, 2, 0, Helper::VideoBadge},
        {AlbumItemKind::Audio | AlbumItemKind::Video, 0, 0, Helper::VideoSoundBadge},
        {AlbumItemKind::SlideShow | AlbumItemKind::FlashSlideShow, 0, 0, Helper::SlideShowBadge},
        {AlbumItemKind::PhotoAlbum | AlbumItemKind::Calendar | AlbumItemKind::Collection, 0, 0, Helper::PhotoAlbumBadge},
        {AlbumItemKind::PrintJob | AlbumItemKind::Collection, 0, 0, Helper::PrintJobBadge},
        {AlbumItemKind::Collection, 0, 0, Helper::CollectionBadge},
        {AlbumItemKind::Unknown, 0, 0, Helper::UnknownBadge},
    };
    for (const Case& c : cases) {
        // A fresh item for each row keeps the status and history of one row out of the next.
        Kernel::CPtr<AlbumItem> item = new AlbumItem;
        AlbumItemStatus* status = item->CreateStatus();
        status->SetKind(c.kind);
        status->SetFileInfoCode(c.fileCode);
        // Rows with no entries leave the history uncreated, so the helper is also asked about
        // items that have none.
        if (c.revertEntries > 0)
            item->CreateRevertHistory()->AddPath(u"/photos/one_BAK_1.jpg", FALSE);
        // Pointers are compared, not pixels: the helper has to hand out the same shared bitmap
        // through both calls.
        EXPECT_EQ(helper.GetKindIcon(item).GetPtr(), helper.GetPicture(c.badge).GetPtr())
            << c.kind << " " << c.fileCode << " " << c.revertEntries;
    }
}

} // namespace
