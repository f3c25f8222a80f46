// Reads arbitrary bytes as a compressed stream, and as one compressed buffer of a stated length.
#include "outside/common/CompressionFile.h"

#include <cstddef>
#include <cstdint>

// Runs two decoders in turn over the same bytes: a streamed read, whose exceptions are deleted
// here, then a one-shot zstd call into a buffer sized by the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMemFile inner;
    inner.Write(data, UINT(size));
    inner.SeekToBegin();
    OCCompressionFile file(&inner, FALSE);
    file.Open(CFile::modeRead);
    try {
        BYTE buffer[65536];
        while (file.Read(buffer, sizeof buffer) == sizeof buffer) {
        }
        file.GetLength();
    } catch (CException* e) {
        e->Delete();
    }

    if (size >= 2) {
        // High byte first: 0x01 0x02 asks for 258 bytes, and two bytes cap the buffer at 65535.
        const UINT length = UINT(data[0]) << 8 | data[1];
        std::vector<BYTE> out(length);
        OCCompressor* compressor = OCCompressor::Create(OCCompressor::methodZstd, 3);
        compressor->Decompress(data + 2, UINT(size - 2), out.data(), length);
        compressor->Destroy();
    }
    return 0;
}
