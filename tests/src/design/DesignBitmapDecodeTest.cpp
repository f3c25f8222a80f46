// The decode of a design's pictures: a photo whose file was cut short gives none, as an
// unreadable one does, and the whole photo decodes at the depth asked for.
#include "src/design/render/DesignBitmapDecode.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(DesignBitmapDecodeTest, APhotoCutShortGivesNoPictureAndTheWholeOneDecodes)
{
    std::ifstream in(TestSupport::FixturePhotos() / "Bush-dog.jpg", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(whole.size(), 1000u);
    TestSupport::TestFolder folder;
    const struct {
        const char* name;
        std::string bytes;
        bool decodes;
    } cases[] = {
        {"whole.jpg", whole, true},
        {"cut.jpg", whole.substr(0, whole.size() / 2), false},
        {"unreadable.jpg", "not a picture at all", false},
    };
    for (const auto& c : cases) {
        DesignBitmapDecode::Request request;
        request.path = CString::FromUtf8(folder.Write(c.name, c.bytes).string());
        const Kernel::CPtr<LtUserMemBitmap> picture = DesignBitmapDecode::Decode(request, nullptr, nullptr);
        EXPECT_EQ(static_cast<bool>(picture), c.decodes) << c.name;
        if (picture) {
            EXPECT_EQ(picture->GetBitsPerPixel(), 24) << c.name;
        }
    }
}

} // namespace
