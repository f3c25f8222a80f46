// Progressive JPEGs: an ordinary one decodes, one with a crafted flood of scans is refused.
#include "platform/imaging/RasterFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#define XMD_H
#include <jpeglib.h>

namespace {

// A valid progressive file whose AC coefficients arrive one at a time in refinementLevels passes
// each, giving 1 + 3 x 63 x refinementLevels scans.
std::vector<unsigned char> ProgressiveJpeg(int refinementLevels)
{
    constexpr int kSize = 16;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    // Starting from null and zero makes libjpeg allocate the output itself, growing it as needed;
    // the caller then has to free it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = kSize;
    cinfo.image_height = kSize;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    std::vector<jpeg_scan_info> scans;
    // Value initialisation leaves Ss, Se, Ah and Al at 0, which is a complete DC scan. It may
    // interleave the three components and has to precede their AC scans.
    jpeg_scan_info dc{};
    dc.comps_in_scan = 3;
    for (int c = 0; c < 3; ++c)
        dc.component_index[c] = c;
    scans.push_back(dc);
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k < 64; ++k)
            for (int level = refinementLevels - 1; level >= 0; --level) {
                // A progressive AC scan may carry one component only, hence the loop over c
                // outside. Here it carries a single coefficient k.
                jpeg_scan_info ac{};
                ac.comps_in_scan = 1;
                ac.component_index[0] = c;
                ac.Ss = k;
                ac.Se = k;
                // The first pass has no earlier bit position, so Ah is 0; each later pass refines
                // from the one before. With three levels the pairs (Ah, Al) are (0, 2), (2, 1) and
                // (1, 0).
                ac.Ah = level == refinementLevels - 1 ? 0 : level + 1;
                ac.Al = level;
                scans.push_back(ac);
            }
    // The script is set after jpeg_set_defaults, which would clear it, and the vector must outlive
    // the compression because libjpeg keeps the pointer.
    cinfo.scan_info = scans.data();
    cinfo.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(kSize * 3);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize * 3; ++x)
            row[x] = static_cast<unsigned char>(x * 5 + y * 9);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Pointer and size are final only after jpeg_finish_compress. Destroying the compressor does
    // not release the buffer, so it is copied and then freed here.
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// The two files bracket the limit on scans: 190 must pass and 568 must not. A refusal gives no
// page at all, rather than an incomplete one.
TEST(ProgressiveJpeg, ScanFloodsAreRefusedByBothDecoders)
{
    const std::vector<unsigned char> ordinary = ProgressiveJpeg(1);  // 190 scans
    const std::vector<unsigned char> flood = ProgressiveJpeg(3);     // 568 scans
    for (Imaging::JpegEngine engine : {Imaging::JpegEngine::Libjpeg, Imaging::JpegEngine::Turbo}) {
        Imaging::DecodeRequest request;
        request.jpegEngine = engine;
        const std::vector<Imaging::Page> good = Imaging::DecodeRaster(ordinary.data(), ordinary.size(), request);
        ASSERT_EQ(good.size(), 1u);
        EXPECT_EQ(good[0]->width, 16);
        EXPECT_TRUE(Imaging::DecodeRaster(flood.data(), flood.size(), request).empty());
    }
}

// Where the last scan's header starts.
std::size_t LastScanStart(const std::vector<unsigned char>& jpeg)
{
    // Stays 0 when there is no scan header, which the caller rules out before using it as a
    // length. Byte stuffing keeps 0xFF 0xDA from turning up inside the coded data.
    std::size_t last = 0;
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            last = i;
    return last;
}

TEST(ProgressiveJpeg, DataEndingBeforeTheLastScanMakesAnIncompletePage)
{
    const std::vector<unsigned char> jpeg = ProgressiveJpeg(1);
    ASSERT_GT(LastScanStart(jpeg), 0u);
    const struct {
        const char* name;
        std::size_t keep;
        bool incomplete;
    } cases[] = {
        {"whole", jpeg.size(), false},
        {"only its end marker lost", jpeg.size() - 2, false},
        {"its last scan lost", LastScanStart(jpeg), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Imaging::DecodeRequest request;
        request.minWidth = request.minHeight = 2; // the reduced decode a thumbnail takes
        const std::vector<Imaging::Page> pages = Imaging::DecodeRaster(jpeg.data(), c.keep, request);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0]->incomplete, c.incomplete);
    }
}

} // namespace
