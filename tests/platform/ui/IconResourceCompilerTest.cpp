// The resource compiler's ICON and CURSOR lines: the images packed with their sizes and hot
// spots, and the faults it refuses with the place of the line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/uihost/host/IconGroup.h"
#include "tests/support/RunResourceCompiler.h"

namespace {

using TestSupport::PngHeader;

// Puts the same four pictures in the folder whatever the manifest names. a32 and b32 share a size
// to provoke the duplicate fault, and not.png has a PNG name with other contents.
TestSupport::CompilerRun Compile(const TestSupport::TestFolder& folder, const std::string& manifest)
{
    folder.Write("a16.png", PngHeader(16, 16));
    folder.Write("a32.png", PngHeader(32, 32));
    folder.Write("b32.png", PngHeader(32, 32));
    folder.Write("not.png", "GIF89a and more bytes than a header needs");
    const auto source = folder.Write("resources.txt", manifest);
    return TestSupport::RunResourceCompiler(folder, "--manifest '" + source.string() + "'");
}

// The bytes of the first data array of a generated table.
std::string FirstData(const std::string& table)
{
    std::string bytes;
    const size_t start = table.find("data0[] = {");
    const size_t end = table.find("};", start);
    // 11 is the length of the marker "data0[] = {", so the stream holds only what stands between
    // the braces.
    std::istringstream numbers(table.substr(start + 11, end - start - 11));
    for (std::string number; std::getline(numbers, number, ',');)
        if (number.find_first_of("0123456789") != std::string::npos)
            bytes.push_back(static_cast<char>(std::stoi(number)));
    return bytes;
}

TEST(IconResourceCompiler, PacksTheImagesWithTheirSizesAndHotSpots)
{
    struct Case {
        const char* line;
        const char* type;
        std::vector<unsigned> sides;
        std::vector<std::pair<unsigned, unsigned>> hotspots;
    };
    // An ICON line gives no hot spots and gets the middle of the image: 8,8 for side 16. The
    // cursor rows try the outermost pixels, 0 and 31 for side 32, and two spaces between images.
    const Case cases[] = {
        {"ICON\t128\ta16.png a32.png\n", "ICON", {16, 32}, {{8, 8}, {16, 16}}},
        {"CURSOR\t154\ta32.png@11,5\n", "CURSOR", {32}, {{11, 5}}},
        {"CURSOR\t7\ta16.png@0,15  a32.png@31,0\n", "CURSOR", {16, 32}, {{0, 15}, {31, 0}}},
    };
    for (const Case& c : cases) {
        TestSupport::TestFolder folder;
        // The comment line in front also checks that the compiler passes over lines starting with
        // #.
        const auto result = Compile(folder, std::string("# a comment\n") + c.line);
        ASSERT_TRUE(result.ok) << c.line << result.output;
        EXPECT_NE(result.output.find(std::string("{u\"") + c.type + "\""), std::string::npos) << c.line;
        const std::string bytes = FirstData(result.output);
        const auto images = IconGroup::Read(bytes);
        // Must hold before the loop, which uses the index of an image for the expected sides and
        // hot spots too.
        ASSERT_EQ(images.size(), c.sides.size()) << c.line;
        for (size_t i = 0; i < images.size(); ++i) {
            EXPECT_EQ(images[i].width, c.sides[i]) << c.line;
            EXPECT_EQ(images[i].height, c.sides[i]) << c.line;
            EXPECT_EQ(images[i].hotX, c.hotspots[i].first) << c.line;
            EXPECT_EQ(images[i].hotY, c.hotspots[i].second) << c.line;
            // The picture's bytes must come through the generated table unchanged.
            EXPECT_EQ(images[i].png, PngHeader(c.sides[i], c.sides[i])) << c.line;
        }
    }
}

TEST(IconResourceCompiler, AnImageTakesItsPictureOfTwiceTheSizeBesideItWithTheHotSpotDoubled)
{
    struct Case {
        const char* what;
        unsigned sharperSide;
        const char* fault; // null: compiled
    };
    const Case cases[] = {
        {"twice the size", 32, nullptr},
        {"not twice the size", 30, "resources.txt:1: c16@2x.png is not twice the size of c16.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TestFolder folder;
        folder.Write("c16.png", PngHeader(16, 16));
        folder.Write("c16@2x.png", PngHeader(c.sharperSide, c.sharperSide));
        const auto result = Compile(folder, "CURSOR\t7\tc16.png@3,4\n");
        if (c.fault != nullptr) {
            EXPECT_FALSE(result.ok);
            EXPECT_NE(result.output.find(c.fault), std::string::npos) << result.output;
            // A refused manifest yields no table, so there is nothing to unpack.
            continue;
        }
        ASSERT_TRUE(result.ok) << result.output;
        const auto images = IconGroup::Read(FirstData(result.output));
        ASSERT_EQ(images.size(), 2u);
        EXPECT_FALSE(images[0].sharper);
        EXPECT_TRUE(images[1].sharper);
        EXPECT_EQ(images[1].width, 32u);
        EXPECT_EQ(images[1].hotX, 6u);
        EXPECT_EQ(images[1].hotY, 8u);
        EXPECT_EQ(images[1].png, PngHeader(32, 32));
    }
}

TEST(IconResourceCompiler, PicturesOfTwiceTheSizeFollowEveryImageOfItsOwnSizeAndAreMarkedSo)
{
    // The small image's sharper picture is as large as the next image, which keeps its own place.
    TestSupport::TestFolder folder;
    folder.Write("a16@2x.png", PngHeader(32, 32));
    folder.Write("a32@2x.png", PngHeader(64, 64));
    const auto result = Compile(folder, "ICON\t128\ta16.png a32.png\n");
    ASSERT_TRUE(result.ok) << result.output;
    const std::string bytes = FirstData(result.output);
    const auto images = IconGroup::Read(bytes);
    struct Expected {
        unsigned side;
        bool sharper;
    };
    // Images of their own size come first, then the sharper pictures in the same order. The two
    // entries of side 32 are a32 itself and the double of a16, which does not count as two images
    // of the same size.
    const Expected expected[] = {{16, false}, {32, false}, {32, true}, {64, true}};
    ASSERT_EQ(images.size(), std::size(expected));
    for (size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(images[i].width, expected[i].side) << i;
        EXPECT_EQ(images[i].sharper, expected[i].sharper) << i;
        EXPECT_EQ(images[i].png, PngHeader(expected[i].side, expected[i].side)) << i;
    }
    // The header's second count says how many of the last images are sharper pictures.
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 2u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[7]), 0u);
}

TEST(IconGroup, RefusesSharperPicturesThatStandForNoImage)
{
    const std::string png16 = PngHeader(16, 16), png32 = PngHeader(32, 32);
    // The fields are width, height, hot spot x and y, picture and the sharper mark, which plain
    // leaves out.
    IconGroup::Image plain{16, 16, 8, 8, png16}, sharper{32, 32, 16, 16, png32, true};
    EXPECT_THROW(IconGroup::Write({sharper}), IconGroup::Error);
    // The right number of images is not enough: a sharper picture must come after the one it
    // stands for.
    EXPECT_THROW(IconGroup::Write({sharper, plain}), IconGroup::Error);
    std::string packed = IconGroup::Write({plain, sharper});
    EXPECT_EQ(IconGroup::Read(packed).size(), 2u);
    // A count that leaves no image of its own size.
    packed[6] = 2;
    // With the count at 2, both images would be sharper pictures and none would be left for them
    // to stand for. Read has to check this itself, as the bytes may not come from Write.
    EXPECT_THROW(IconGroup::Read(packed), IconGroup::Error);
}

TEST(IconResourceCompiler, RefusesBadLines)
{
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"CURSOR\t1\ta32.png\n", "resources.txt:1: a cursor image needs its hot spot"},
        {"CURSOR\t1\ta32.png@32,0\n", "resources.txt:1: hot spot outside a32.png"},
        {"CURSOR\t1\ta32.png@4\n", "resources.txt:1: a hot spot is written x,y"},
        {"CURSOR\t1\ta32.png@x,4\n", "resources.txt:1: bad id"},
        {"ICON\t1\tnot.png\n", "resources.txt:1: not.png not a PNG file"},
        {"ICON\t1\ta32.png b32.png\n", "resources.txt:1: two images of the same size"},
        {"ICON\t1\tmissing.png\n", "resources.txt:1: cannot use"},
        {"ICON\t1\t \n", "resources.txt:1: an icon holds 1 to 16 images"},
        {"ICON\t1\ta16.png\nICON\t1\ta32.png\n", "resources.txt:2: resource defined twice"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a table found afterwards could only come from this run.
        TestSupport::TestFolder folder;
        const auto result = Compile(folder, c.line);
        EXPECT_FALSE(result.ok) << c.line;
        // Looks for the message within the output, so a row may give just its beginning, as
        // "cannot use" does.
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.line << ": " << result.output;
        // A refused manifest must leave no table behind that a later build step could pick up.
        EXPECT_FALSE(std::filesystem::exists(folder / "table.cpp")) << c.line;
    }
}

} // namespace
