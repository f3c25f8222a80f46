#pragma once
// Finding the XMP packet in the APP1 segments of a JPEG file, and writing a JPEG file with a new
// XMP segment in place of the old one (or after the first APP1, or after the first APP0 run).
#include <vector>

#include "platform/core/Exceptions.h"
#include "src/metadata/ImageMetaDataApi.h"

namespace ImageMetaData {

// An error in the structure of a JPEG file, raised and handled inside the segment routines.
class IMAGEMETADATA_API XmpException : public CException {
public:
    explicit XmpException(const char* message);
    ~XmpException() override;
    const CString& GetMessageW() const;

protected:
    CString MessageText() const override { return m_message; }

private:
    CString m_message;
};

// The largest packet one APP1 segment holds.
constexpr size_t LargestXmpPacket = 65504;

// Appends the XMP packets of the file to `packet`; 1 when the headers were read without error.
// `notOpened` is set to 1 only when the file could not be opened.
IMAGEMETADATA_API int ReadJpegXmpPacket(const char* fileName, std::vector<char>* packet, int* notOpened);

// Writes the source with `packet` as its XMP segment to the destination (which may be the same
// file); 1 when the destination holds it. A failure leaves every file as it was.
IMAGEMETADATA_API int WriteJpegXmpPacket(const char* sourceName, const char* destinationName, const std::vector<char>* packet,
                                         int* notOpened);

// Reads the XMP packets from JPEG bytes in memory, as ReadJpegXmpPacket does from a file.
IMAGEMETADATA_API int ReadJpegXmpPacketFromMemory(const unsigned char* data, size_t size, std::vector<char>* packet);

} // namespace ImageMetaData
