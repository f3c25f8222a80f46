// The yes/no-to-all box and the About box: their answers, pictures and layouts.
#include <gtest/gtest.h>

#include "platform/ui/Resources.h"
#include "src/controls/AboutDlg.h"
#include "src/controls/YesNoToAllMsgBox.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

constexpr UINT kPicture = 574;

TEST(YesNoToAllMsgBox, EachButtonAnswersWithItsOwnId)
{
    struct Case {
        UINT press;
        INT_PTR result;
    };
    const Case cases[] = {{IDYES, IDYES}, {IDNO, IDNO}, {3, 3}, {4, 4}, {IDCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        ScriptedDialog<YesNoToAllMsgBox> box;
        box.title = u"File already exists";
        box.message = u"photo.jpg already exists. Overwrite?";
        CString title, message;
        box.step = [&](ScriptedDialog<YesNoToAllMsgBox>& d) {
            d.GetWindowText(title);
            message = d.ControlText(YesNoToAllMsgBox::MessageId);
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
    const Case cases[] = {{0, u"", false}, {kPicture, u"PNG", true}, {64998, u"PNG", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageId);
        ScriptedDialog<YesNoToAllMsgBox> box;
        box.imageId = c.imageId;
        box.imageType = c.type;
        RECT frame{}, picture{}, message{};
        bool present = false;
        box.step = [&](ScriptedDialog<YesNoToAllMsgBox>& d) {
            frame = d.ControlRect(YesNoToAllMsgBox::PictureFrameId);
            message = d.ControlRect(YesNoToAllMsgBox::MessageId);
            present = d.GetDlgItem(YesNoToAllMsgBox::PictureWindowId) != nullptr;
            picture = d.ControlRect(YesNoToAllMsgBox::PictureWindowId);
        };
        box.DoModal();
        EXPECT_EQ(present, c.shown);
        // The message stays where the template puts it: to the right of the picture's frame.
        EXPECT_GT(message.left, frame.right);
        if (c.shown) {
            EXPECT_EQ(picture.left, frame.left);
            EXPECT_EQ(picture.top, frame.top);
            ASSERT_NE(box.imageWnd.GetBitmap(), nullptr);
            EXPECT_EQ(picture.right - picture.left, box.imageWnd.GetBitmap()->GetWidth());
            EXPECT_EQ(picture.bottom - picture.top, box.imageWnd.GetBitmap()->GetHeight());
        }
    }
}

struct AboutLayout {
    RECT window{}, client{}, ok{};
    BOOL background = FALSE;
};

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
    const AboutLayout plain = OpenAbout(64998);
    EXPECT_FALSE(plain.background);
    const AboutLayout pictured = OpenAbout(kPicture);
    ASSERT_TRUE(pictured.background);
    EXPECT_EQ(pictured.client.right, 520);
    EXPECT_EQ(pictured.client.bottom, 340);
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

TEST(AboutDlg, WithoutItsPictureTheBoxKeepsItsTemplateSize)
{
    DialogText::Template about;
    ASSERT_TRUE(LoadDialogTemplate(nullptr, MAKEINTRESOURCE(AboutDlg::IDD), about));
    EXPECT_EQ(about.cx, 424);
    EXPECT_EQ(about.cy, 190);
    ScriptedDialog<AboutDlg> dialog(64998, u"PNG");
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
