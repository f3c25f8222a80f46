// Damaged JPEGs made from the real photos: cut anywhere in their picture data, baseline or
// progressive, or given a Huffman table that does not fit their data, both decoders give the
// picture marked incomplete; a whole file, and one that lost only its end marker, stays whole.
#include "platform/imaging/RasterFile.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define XMD_H
#include <jpeglib.h>

namespace {

using Bytes = std::vector<BYTE>;

Bytes RealPhoto(const char* name)
{
    Bytes bytes;
    EXPECT_TRUE(Imaging::ReadFileBytes(TestSupport::FixturePhotos() / name, bytes)) << name;
    return bytes;
}

// The same coefficients rewritten as a progressive file, without decoding them.
Bytes MadeProgressive(const Bytes& baseline)
{
    jpeg_decompress_struct source{};
    jpeg_compress_struct target{};
    jpeg_error_mgr sourceError{}, targetError{};
    source.err = jpeg_std_error(&sourceError);
    target.err = jpeg_std_error(&targetError);
    jpeg_create_decompress(&source);
    jpeg_create_compress(&target);
    jpeg_mem_src(&source, baseline.data(), static_cast<unsigned long>(baseline.size()));
    jpeg_read_header(&source, TRUE);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&source);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&target, &buffer, &size);
    jpeg_copy_critical_parameters(&source, &target);
    jpeg_simple_progression(&target);
    jpeg_write_coefficients(&target, coefficients);
    jpeg_finish_compress(&target);
    jpeg_finish_decompress(&source);
    jpeg_destroy_compress(&target);
    jpeg_destroy_decompress(&source);
    Bytes progressive(buffer, buffer + size);
    std::free(buffer);
    return progressive;
}

// Where the main picture's first scan starts, walking the segments from the start of the file
// (an embedded thumbnail has scans of its own inside its segment); 0 when there is none.
std::size_t FirstScan(const Bytes& jpeg, std::size_t* firstTable = nullptr)
{
    for (std::size_t at = 2; at + 4 <= jpeg.size() && jpeg[at] == 0xFF;
         at += 2 + static_cast<std::size_t>(jpeg[at + 2] << 8 | jpeg[at + 3])) {
        if (jpeg[at + 1] == 0xC4 && firstTable && *firstTable == 0)
            *firstTable = at;
        if (jpeg[at + 1] == 0xDA)
            return at;
    }
    return 0;
}

// The first Huffman table's symbols turned round by one: a legal table that does not fit the data.
Bytes WithBadHuffmanTable(Bytes jpeg)
{
    std::size_t table = 0;
    if (FirstScan(jpeg, &table) == 0 || table == 0) {
        ADD_FAILURE() << "no Huffman table before the first scan";
        return jpeg;
    }
    const std::size_t counts = table + 5, symbols = counts + 16;
    int count = 0;
    for (int length = 0; length < 16; ++length)
        count += jpeg[counts + length];
    const BYTE first = jpeg[symbols];
    for (int i = 0; i + 1 < count; ++i)
        jpeg[symbols + i] = jpeg[symbols + i + 1];
    jpeg[symbols + count - 1] = first;
    return jpeg;
}

struct DamageCase {
    std::string name;
    Bytes bytes;
};

std::vector<DamageCase> DamagedFiles()
{
    std::vector<DamageCase> cases;
    const Bytes baseline = RealPhoto("Bloated-Hero.jpg");
    const Bytes progressive = MadeProgressive(baseline);
    for (const auto& [kind, whole] : {std::pair<const char*, const Bytes&>{"baseline", baseline},
                                      std::pair<const char*, const Bytes&>{"progressive", progressive}}) {
        const std::size_t scan = FirstScan(whole);
        EXPECT_GT(scan, 0u) << kind;
        // Ten cuts spread over the picture data, from just past the first scan's header to
        // just before the end.
        for (int part = 1; part <= 10; ++part) {
            const std::size_t keep = scan + (whole.size() - scan) * part / 11;
            cases.push_back({std::string(kind) + " cut to " + std::to_string(keep) + " of " +
                                 std::to_string(whole.size()) + " bytes",
                             Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep))});
        }
    }
    cases.push_back({"baseline with a bad Huffman table", WithBadHuffmanTable(RealPhoto("DSCN0614_small.jpg"))});
    cases.push_back({"progressive with a bad Huffman table", WithBadHuffmanTable(MadeProgressive(RealPhoto("Bush-dog.jpg")))});
    return cases;
}

const char* EngineName(Imaging::JpegEngine engine)
{
    return engine == Imaging::JpegEngine::Turbo ? "TurboJPEG" : "libjpeg";
}

TEST(DamagedJpeg, EveryCutOrMistabledFileIsIncompleteWithBothEnginesNeverWhole)
{
    const std::vector<DamageCase> cases = DamagedFiles();
    ASSERT_EQ(cases.size(), 22u);
    for (Imaging::JpegEngine engine : {Imaging::JpegEngine::Libjpeg, Imaging::JpegEngine::Turbo})
        for (const DamageCase& c : cases) {
            SCOPED_TRACE(std::string(EngineName(engine)) + ", " + c.name);
            Imaging::DecodeRequest request;
            request.jpegEngine = engine;
            const std::vector<Imaging::Page> pages = Imaging::DecodeRaster(c.bytes.data(), c.bytes.size(), request);
            // What could be decoded still shows, marked as made up in part.
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_TRUE(pages[0]->incomplete) << "decoded as a whole photo";
        }
}

TEST(DamagedJpeg, WholeFilesAndOnesThatLostOnlyTheirEndMarkerStayWholeWithBothEngines)
{
    const Bytes baseline = RealPhoto("Bloated-Hero.jpg");
    const Bytes progressive = MadeProgressive(baseline);
    const struct {
        const char* name;
        const Bytes& bytes;
        std::size_t keep;
    } cases[] = {
        {"baseline", baseline, baseline.size()},
        {"baseline without its end marker", baseline, baseline.size() - 2},
        {"progressive", progressive, progressive.size()},
        {"progressive without its end marker", progressive, progressive.size() - 2},
    };
    for (Imaging::JpegEngine engine : {Imaging::JpegEngine::Libjpeg, Imaging::JpegEngine::Turbo})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(EngineName(engine)) + ", " + c.name);
            Imaging::DecodeRequest request;
            request.jpegEngine = engine;
            const std::vector<Imaging::Page> pages = Imaging::DecodeRaster(c.bytes.data(), c.keep, request);
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(pages[0]->width, 1024);
            EXPECT_FALSE(pages[0]->incomplete);
        }
}

} // namespace
