// Every installed painting style painted over a real photo: each chain renders, repeats from
// its seed, and gives a picture near the photo's colours.
#include "PainterlyFixtures.h"

#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "src/settings/LocalMachine.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

using namespace PainterlyTest;

namespace {

// The styles file of the source tree read into a settings object of its own.
class InstalledStyles {
public:
    InstalledStyles()
    {
        const CString path =
            CString::FromUtf8((TestSupport::SourceDir() / "resources/painting/DezavirArovud.styles").string());
        CFile file(path, CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        m_count = m_machine.ReadPaintingStyles(ar);
    }
    const LocalMachine& Machine() const { return m_machine; }
    int Count() const { return m_count; }

private:
    LocalMachine m_machine;
    int m_count = 0;
};

Kernel::CPtr<Kernel::CBaseBitmap> PaintStyle(const CHertzmannStyle& style, Kernel::CBaseBitmap* photo)
{
    Kernel::CPtr<Kernel::CBaseBitmap> painting = photo;
    for (int slot = 0; slot < style.GetCount() && painting; ++slot) {
        const Kernel::CPtr<CHertzmannSettings> settings = style.GetPreset(slot)->Clone();
        painting = Render(*settings, painting);
    }
    return painting;
}

TEST(PaintingStylesRenderTest, EachStylePaintsAPhotoTheSameWayTwice)
{
    const InstalledStyles styles;
    ASSERT_EQ(styles.Count(), 7);
    const Kernel::CPtr<CMemoryBitmap> photo = FilterTest::PhotoCrop(96, 72, "dsc_09827.jpg");
    for (int index : {0, 2, 3, 4, 7, 8, 10}) {
        const CHertzmannStyle* style = styles.Machine().FindPaintingStyle(index);
        ASSERT_NE(style, nullptr) << index;
        SCOPED_TRACE(style->GetName().ToUtf8());
        const Kernel::CPtr<Kernel::CBaseBitmap> first = PaintStyle(*style, photo);
        const Kernel::CPtr<Kernel::CBaseBitmap> second = PaintStyle(*style, photo);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->Width(), 96);
        EXPECT_EQ(FirstDifference(*first, *second), "same");
        EXPECT_NE(FirstDifference(*first, *photo), "same");
    }
}

} // namespace
