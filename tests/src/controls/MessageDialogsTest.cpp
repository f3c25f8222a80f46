// The yes/no-to-all box and the About box: their answers, pictures and layouts.
#include <QImage>
#include <gtest/gtest.h>

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/controls/AboutDlg.h"
#include "src/controls/YesNoToAllMsgBox.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

// A PNG resource that both dialogs can load. The id 64998 used in the tests below has no such
// resource and stands for a picture that fails to load.
constexpr UINT kPicture = 574;

TEST(YesNoToAllMsgBox, EachButtonAnswersWithItsOwnId)
{
    struct Case {
        UINT press;
        INT_PTR result;
    };
    // The id of the pressed button becomes the result of DoModal without translation, so 3 and 4
    // come back as they are.
    const Case cases[] = {{IDYES, IDYES}, {IDNO, IDNO}, {3, 3}, {4, 4}, {IDCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        ScriptedDialog<YesNoToAllMsgBox> box;
        box.title = u"File already exists";
        box.message = u"photo.jpg already exists. Overwrite?";
        CString title, message;
        // The texts are read while the box is open, because its windows are gone once DoModal
        // returns. The step stores them in locals that are compared afterwards.
        box.step = [&](ScriptedDialog<YesNoToAllMsgBox>& d) {
            d.GetWindowText(title);
            message = d.ControlText(IDC_YES_NO_MESSAGE);
        };
        box.press = c.press;
        EXPECT_EQ(box.DoModal(), c.result);
        EXPECT_EQ(title, CString(u"File already exists"));
        EXPECT_EQ(message, CString(u"photo.jpg already exists. Overwrite?"));
    }
}

TEST(YesNoToAllMsgBox, APictureSitsAtTheHiddenFrameAndNoneLeavesTheTemplate)
{
    struct Case {
        UINT imageId;
        const char16_t* type;
        bool shown;
    };
    // An id of 0 asks for no picture and 64998 asks for one that cannot be found. Both must end
    // the same way, with no picture window created.
    const Case cases[] = {{0, u"", false}, {kPicture, u"PNG", true}, {64998, u"PNG", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageId);
        ScriptedDialog<YesNoToAllMsgBox> box;
        box.imageId = c.imageId;
        box.imageType = c.type;
        RECT frame{}, picture{}, message{};
        bool present = false;
        box.step = [&](ScriptedDialog<YesNoToAllMsgBox>& d) {
            frame = d.ControlRect(IDC_YES_NO_PICTURE_FRAME);
            message = d.ControlRect(IDC_YES_NO_MESSAGE);
            present = d.GetDlgItem(YesNoToAllMsgBox::PictureWindowId) != nullptr;
            picture = d.ControlRect(YesNoToAllMsgBox::PictureWindowId);
        };
        box.DoModal();
        EXPECT_EQ(present, c.shown);
        // The message stays where the template puts it: to the right of the picture's frame.
        EXPECT_GT(message.left, frame.right);
        if (c.shown) {
            // The hidden frame gives the picture its top left corner but not its size, which is
            // taken from the bitmap below.
            EXPECT_EQ(picture.left, frame.left);
            EXPECT_EQ(picture.top, frame.top);
            ASSERT_NE(box.imageWnd.GetBitmap(), nullptr);
            // The bitmap is held by the box object, so its size can still be read after the dialog
            // has closed.
            EXPECT_EQ(picture.right - picture.left, box.imageWnd.GetBitmap()->GetWidth());
            EXPECT_EQ(picture.bottom - picture.top, box.imageWnd.GetBitmap()->GetHeight());
        }
    }
}

// Measurements taken from an open About box. The window rectangle is in screen coordinates, while
// the button's is relative to the client area and can be compared with it directly.
struct AboutLayout {
    RECT window{}, client{}, ok{};
    BOOL background = FALSE;
};

// Opens the box, measures it and closes it. The checks for the OK result and for a build text that
// is not empty therefore run for every caller.
AboutLayout OpenAbout(UINT imageId)
{
    ScriptedDialog<AboutDlg> about(imageId, u"PNG");
    AboutLayout seen;
    about.step = [&](ScriptedDialog<AboutDlg>& d) {
        d.GetWindowRect(&seen.window);
        d.GetClientRect(&seen.client);
        seen.ok = d.ControlRect(IDOK);
        seen.background = d.HasBackground();
    };
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_FALSE(about.GetBuildText().IsEmpty());
    return seen;
}

TEST(AboutDlg, TheClientAreaTakesThePicturesSizeAroundTheSameCentre)
{
    // The picture fails to load here, so this box keeps its template size and serves as the
    // reference for the centre.
    const AboutLayout plain = OpenAbout(64998);
    EXPECT_FALSE(plain.background);
    const AboutLayout pictured = OpenAbout(kPicture);
    ASSERT_TRUE(pictured.background);
    EXPECT_EQ(pictured.client.right, 520);
    EXPECT_EQ(pictured.client.bottom, 340);
    // The sum of two opposite edges is twice the centre, which avoids halving. A difference of 1
    // is allowed for rounding: a 520 wide window centred over one from 0 to 501 runs from -9 to
    // 511, giving 502 against 501.
    const int plainCentreX2 = plain.window.left + plain.window.right;
    const int plainCentreY2 = plain.window.top + plain.window.bottom;
    EXPECT_NEAR(pictured.window.left + pictured.window.right, plainCentreX2, 1);
    EXPECT_NEAR(pictured.window.top + pictured.window.bottom, plainCentreY2, 1);
    // Either way the button's lower left corner is the client area's.
    for (const AboutLayout* layout : {&plain, &pictured}) {
        EXPECT_EQ(layout->ok.left, 0);
        EXPECT_EQ(layout->ok.bottom, layout->client.bottom);
    }
}

// What the box shows: the picture with the product's name, the build line under it, and the
// painted texts inside the client area, clear of its side and top edges and of the OK button.
// It is a fixed frame: no sizing border, no maximize box.
TEST(AboutDlg, ThePictureCarriesTheNameAndTheTextsStayClearOfTheEdgesAndTheButton)
{
    ScriptedDialog<AboutDlg> about(kPicture, u"PNG");
    QImage shot;
    RECT ok{};
    DWORD style = 0;
    about.step = [&](ScriptedDialog<AboutDlg>& d) {
        shot = RenderWindowImage(d.m_hWnd);
        ok = d.ControlRect(IDOK);
        style = d.GetStyle();
    };
    ASSERT_EQ(about.DoModal(), IDOK);
    ASSERT_EQ(shot.size(), QSize(520, 340));
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);

    // The name is drawn into the picture in its top left corner, beside the icon.
    int name = 0;
    // Counts very light pixels in the name's area only, stopping above row 30 where the build line
    // may begin.
    for (int y = 4; y < 30; ++y)
        for (int x = 78; x < 210; ++x)
            name += shot.pixelColor(x, y).lightness() > 225 ? 1 : 0;
    EXPECT_GT(name, 200);

    // The texts are painted pure white; the picture has none, the button only on its edge.
    const auto inButton = [&](int x, int y) {
        return x >= ok.left - 2 && x < ok.right + 2 && y >= ok.top - 2 && y < ok.bottom + 2;
    };
    QRect texts;
    bool nearButton = false;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) != qRgb(255, 255, 255) || (x >= ok.left && x < ok.right && y >= ok.top && y < ok.bottom))
                continue;
            // Grows the rectangle to enclose every white pixel found. If there were none it would
            // stay empty with its left side at 0, and the check on the left edge would fail.
            texts |= QRect(x, y, 1, 1);
            nearButton = nearButton || inButton(x, y);
        }
    EXPECT_FALSE(nearButton);
    EXPECT_GE(texts.left(), 4);
    // QRect::right is the last column inside the rectangle, so a limit of 520 - 5 = 515 keeps 4
    // columns free, as many as on the left.
    EXPECT_LE(texts.right(), shot.width() - 5);
    EXPECT_GE(texts.top(), 30) << "the build line starts under the name";
    int build = 0;
    for (int y = 30; y < 46; ++y)
        for (int x = 80; x < 160; ++x)
            build += shot.pixelColor(x, y).lightness() > 200 ? 1 : 0;
    EXPECT_GT(build, 20) << "the build line";
}

TEST(AboutDlg, WithoutItsPictureTheBoxKeepsItsTemplateSize)
{
    DialogText::Template about;
    ASSERT_TRUE(LoadDialogTemplate(nullptr, MAKEINTRESOURCE(AboutDlg::IDD), about));
    EXPECT_EQ(about.cx, 424);
    EXPECT_EQ(about.cy, 190);
    ScriptedDialog<AboutDlg> dialog(64998, u"PNG");
    // The template's size is in dialog units, not pixels, so it cannot be compared with the client
    // area as it stands. MapDialogRect converts it in the step, since the units depend on the open
    // dialog's font.
    RECT client{}, expected{0, 0, about.cx, about.cy};
    dialog.step = [&](ScriptedDialog<AboutDlg>& d) {
        d.GetClientRect(&client);
        d.MapDialogRect(&expected);
    };
    dialog.DoModal();
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
}

} // namespace
