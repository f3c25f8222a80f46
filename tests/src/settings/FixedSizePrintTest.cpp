// The stored list of fixed print sizes read from the fuzzer's kept inputs (their first byte
// chooses the fuzzer's reader and is skipped).
#include "src/settings/FixedSizePrint.h"

#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Returns the file's content without its first byte. A file that can't be opened gives an empty
// vector instead of an error, so the caller has to check for that.
std::vector<BYTE> Kept(const char* name)
{
    std::ifstream in(TestSupport::SourceDir() / "tests/fuzz/corpus/fuzz_settings" / name, std::ios::binary);
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Erasing at begin() of an empty vector is undefined, so an empty file skips the step.
    if (!bytes.empty())
        bytes.erase(bytes.begin());
    return bytes;
}

} // namespace

TEST(FixedSizePrintArray, AListIsReadOrRefusedButNeverHoldsAPrintTwice)
{
    const struct {
        const char* input;
        int cause; // -1: read
        INT_PTR prints;
    } cases[] = {
        {"prints.bin", -1, 1},
        {"print-list-whose-second-entry-refers-back-to-the-first", CArchiveException::badIndex, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        std::vector<BYTE> bytes = Kept(c.input);
        ASSERT_FALSE(bytes.empty());
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        FixedSizePrintArray prints;
        int cause = -1;
        try {
            // The archive lives inside the try block, so it is destroyed on both paths before the
            // file it points to gives up its buffer.
            CArchive ar(&file, CArchive::load);
            prints.Serialize(ar);
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        file.Detach();
        EXPECT_EQ(cause, c.cause);
        // A refused list must end up empty: entries read before the bad one don't stay behind.
        EXPECT_EQ(prints.GetSize(), c.prints);
    }
}
