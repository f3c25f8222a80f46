// Arbitrary bytes as what the outside panorama program hands the album: the copy-data block that
// names an exchange file (the input padded to a block's size), and the exchange file itself, read
// as a request's photo list and as a reply's finished panorama.
#include "ScratchFile.h"
#include "src/actions/QPXExchange.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> block(std::max<std::size_t>(size, QPXExchange::BlockSize));
    std::copy(data, data + size, block.begin());
    QPXExchange::Block read;
    QPXExchange::ReadBlock(block.data(), static_cast<DWORD>(size), read);
    QPXExchange::ReadBlock(block.data(), static_cast<DWORD>(block.size()), read);

    // Photo lists are a few hundred bytes a photo.
    CString file;
    if (!FuzzScratch::WriteScratchInput("exchange.qpx", data, size, 1u << 18, file))
        return 0;
    CStringArray paths;
    std::vector<QPXExchange::Coefficients> transforms;
    GUID id{};
    QPXExchange::ReadPhotoList(file, paths, transforms, id);
    CString panorama;
    QPXExchange::ReadSingleFile(file, panorama, id);
    return 0;
}
