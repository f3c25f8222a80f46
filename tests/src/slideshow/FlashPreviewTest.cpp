// One slide of the Flash preview: a whole photo gives its picture and thumbnail, and a photo whose
// file was cut short gives none, as an unreadable one gives none.
#include "src/slideshow/FlashPreview.h"

#include "platform/core/FileSystem.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FlashPreviewTest, APhotoCutShortMakesNoSlide)
{
    TestSupport::TestFolder folder;
    const std::string whole = ItemFixtures::Jpeg(640, 480, 0, "");
    const struct {
        const char* name;
        std::string bytes;
        int made;
    } cases[] = {
        {"whole.jpg", whole, 1},
        {"cut.jpg", whole.substr(0, whole.size() / 2), 0},
        {"unreadable.jpg", "not a picture at all", 0},
    };
    const CString slides = CString::FromUtf8(folder.Path().string());
    for (const auto& c : cases) {
        CString picture, thumbnail;
        const CString source = CString::FromUtf8(folder.Write(c.name, c.bytes).string());
        EXPECT_EQ(MakeFlashSlide(source, CSize(640, 480), O2DLtGeneral(), slides, picture, thumbnail), c.made)
            << c.name;
        EXPECT_EQ(!picture.IsEmpty() && PathFileExists(picture), c.made == 1) << c.name;
    }
}

} // namespace
