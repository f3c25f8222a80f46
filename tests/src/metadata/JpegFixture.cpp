// Kept apart from the other fixtures: libjpeg's types clash with the program's integer types.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace MetaDataTest {

namespace {

// Writes an RGB image row by row, and throws if the file can't be opened.
void WriteJpeg(const std::filesystem::path& path, bool jfif, int width, int height, bool noisy)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
    jpeg_compress_struct compress {};
    jpeg_error_mgr errors {};
    // The error manager must be in place before the compressor is created, because creation
    // already reports errors through it.
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    jpeg_stdio_dest(&compress, file);
    compress.image_width = static_cast<JDIMENSION>(width);
    compress.image_height = static_cast<JDIMENSION>(height);
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    // Set after jpeg_set_defaults, which would otherwise overwrite the choice.
    compress.write_JFIF_header = jfif ? TRUE : FALSE;
    if (noisy)
        jpeg_set_quality(&compress, 100, TRUE);
    // The fixed seed makes each run produce the same noise.
    unsigned noise = 12345;
    jpeg_start_compress(&compress, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    while (compress.next_scanline < compress.image_height) {
        for (size_t x = 0; x < row.size(); ++x) {
            noise = noise * 1103515245u + 12345u;
            // The smooth pattern wraps at 256: x = 60 in row 10 gives 300 + 30 = 330, stored as
            // 74. Noise compresses badly, which makes larger files.
            row[x] = noisy ? static_cast<unsigned char>(noise >> 16) : static_cast<unsigned char>(x * 5 + compress.next_scanline * 3);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&compress, rows, 1);
    }
    // Writes out the remaining data and the EOI marker, so it must come before fclose.
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    std::fclose(file);
}

} // namespace

void MakeJpeg(const std::filesystem::path& path, bool jfif, int width, int height)
{
    WriteJpeg(path, jfif, width, height, false);
}

void MakeNoisyJpeg(const std::filesystem::path& path, int width, int height) { WriteJpeg(path, true, width, height, true); }

} // namespace MetaDataTest
