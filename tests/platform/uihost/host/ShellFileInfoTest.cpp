// What the desktop shows for a place: its name (the root is the computer), a small or large icon
// of its own, and clean failures; a copied icon is a picture of its own.
#include <gtest/gtest.h>

#include "platform/uihost/host/ShellFileInfo.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

TEST(ShellFileInfo, NamesAndIconsOfPlaces)
{
    TestSupport::TestFolder folder;
    folder.Write("Holiday photos/a.jpg", "x");
    const CString photos = CString::FromUtf8((folder / "Holiday photos").string());
    const struct {
        const char* what;
        CString path;
        UINT flags;
        CString name;
        int iconSide; // 0: no icon asked for
    } cases[] = {
        {"the root", CString(u"/"), SHGFI_DISPLAYNAME | SHGFI_ICON | SHGFI_SMALLICON, CString(u"Computer"), 16},
        {"a folder", photos, SHGFI_DISPLAYNAME | SHGFI_ICON | SHGFI_SMALLICON, CString(u"Holiday photos"), 16},
        {"a folder with its separator", photos + u"/", SHGFI_DISPLAYNAME, CString(u"Holiday photos"), 0},
        {"a large icon of a file", photos + u"/a.jpg", SHGFI_ICON, CString(), 32},
    };
    for (const auto& each : cases) {
        SHFILEINFO info;
        ASSERT_NE(SHGetFileInfo(each.path, 0, &info, sizeof info, each.flags), 0u) << each.what;
        EXPECT_EQ(CString(info.szDisplayName), each.name) << each.what;
        if (each.iconSide == 0) {
            EXPECT_EQ(info.hIcon, nullptr) << each.what;
            continue;
        }
        IconPixels pixels;
        ASSERT_TRUE(GetIconPixels(info.hIcon, &pixels)) << each.what;
        EXPECT_EQ(pixels.width, each.iconSide) << each.what;
        EXPECT_EQ(pixels.height, each.iconSide) << each.what;
        HICON copy = CopyIcon(info.hIcon);
        ASSERT_NE(copy, nullptr) << each.what;
        EXPECT_NE(copy, info.hIcon) << each.what;
        IconPixels copied;
        ASSERT_TRUE(GetIconPixels(copy, &copied));
        EXPECT_EQ(copied.pixels, pixels.pixels) << each.what;
        EXPECT_TRUE(DestroyIcon(info.hIcon));
        EXPECT_TRUE(GetIconPixels(copy, &copied)) << "the copy outlives the original";
        EXPECT_TRUE(DestroyIcon(copy));
    }
}

TEST(ShellFileInfo, FailsForMissingPathsAndItemLists)
{
    TestSupport::TestFolder folder;
    SHFILEINFO info;
    EXPECT_EQ(SHGetFileInfo(CString::FromUtf8((folder / "missing").string()), 0, &info, sizeof info, SHGFI_DISPLAYNAME), 0u);
    EXPECT_EQ(SHGetFileInfo(CString(), 0, &info, sizeof info, SHGFI_DISPLAYNAME), 0u);
    EXPECT_EQ(SHGetFileInfo(u"/", 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME), 0u);
    EXPECT_EQ(SHGetFileInfo(u"/", 0, &info, sizeof info - 1, SHGFI_DISPLAYNAME), 0u);
    EXPECT_EQ(CopyIcon(nullptr), nullptr);
}

} // namespace
