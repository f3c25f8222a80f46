// What the desktop shows for a place: its name (the root is the computer), a small or large icon
// of its own with the theme's picture of twice its side, and clean failures; a copied icon is a
// picture of its own.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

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


// A desktop icon theme of the test's own, in its folder, made the one icons are looked up in
// while it lives; the desktop's own themes are set up by a first icon before.
class OwnIconTheme {
public:
    OwnIconTheme()
        : m_searchPaths(QIcon::themeSearchPaths()), m_name(QIcon::themeName())
    {
        SHFILEINFO info;
        if (SHGetFileInfo(u"/", 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON) != 0 && info.hIcon != nullptr)
            DestroyIcon(info.hIcon);
        m_folder.Write("theme/index.theme", "[Icon Theme]\nName=Test\nDirectories=16x16/devices,32x32/devices,48x48/devices\n\n"
                                            "[16x16/devices]\nSize=16\nType=Fixed\n\n[32x32/devices]\nSize=32\nType=Fixed\n\n"
                                            "[48x48/devices]\nSize=48\nType=Fixed\n");
        QIcon::setThemeSearchPaths({QString::fromStdString(m_folder.Path().string())});
        QIcon::setThemeName(QStringLiteral("theme"));
    }
    ~OwnIconTheme()
    {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setThemeName(m_name);
    }
    // The icon's picture of the side, in the theme's folder for that size.
    void Add(const char* name, const QImage& picture) const
    {
        const std::string side = std::to_string(picture.width());
        const auto path = m_folder / ("theme/" + side + "x" + side + "/devices/" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG"));
    }

private:
    TestSupport::TestFolder m_folder;
    QStringList m_searchPaths;
    QString m_name;
};

// A picture of the side whose every pixel differs from its neighbours, so that it is no picture
// of half its side doubled; the seed makes it another.
QImage Pattern(int side, int seed)
{
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.setPixel(x, y, qRgba((7 * x + seed) % 256, (11 * y + 3 * seed) % 256, (x * y + seed) % 256, 255));
    return picture;
}

QImage Filled(int side, QRgb colour)
{
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(colour);
    return picture;
}

std::vector<BYTE> Bytes(const QImage& picture)
{
    const QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<BYTE> bytes;
    for (int y = 0; y < premultiplied.height(); ++y)
        bytes.insert(bytes.end(), premultiplied.constScanLine(y), premultiplied.constScanLine(y) + 4 * premultiplied.width());
    return bytes;
}

// The root shows the theme's computer icon: a small icon of 16 pixels takes the theme's picture
// of 32 as its sharper one, its larger one made smaller where it has none of 32, and none where
// the theme has nothing larger than the small icon.
TEST(ShellFileInfo, AnIconTakesTheThemesOwnPictureOfTwiceItsSide)
{
    const struct {
        const char* what;
        std::vector<QImage> pictures;
        std::vector<BYTE> sharper;
    } cases[] = {
        {"a picture of 32 pixels", {Pattern(16, 0), Pattern(32, 5)}, Bytes(Pattern(32, 5))},
        {"only a larger picture", {Pattern(16, 0), Filled(48, qRgb(30, 140, 220))}, Bytes(Filled(32, qRgb(30, 140, 220)))},
        {"no larger picture", {Pattern(16, 0)}, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        OwnIconTheme theme;
        for (const QImage& picture : each.pictures)
            theme.Add("computer", picture);
        SHFILEINFO info;
        ASSERT_NE(SHGetFileInfo(u"/", 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON), 0u);
        IconPixels pixels;
        ASSERT_TRUE(GetIconPixels(info.hIcon, &pixels));
        EXPECT_EQ(pixels.width, 16);
        EXPECT_EQ(pixels.pixels, Bytes(Pattern(16, 0))) << "the small icon is the theme's picture of 16";
        EXPECT_EQ(pixels.sharper.size(), each.sharper.size());
        EXPECT_TRUE(pixels.sharper == each.sharper);
        EXPECT_TRUE(DestroyIcon(info.hIcon));
    }
}

} // namespace
