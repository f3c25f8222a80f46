#pragma once
// The banded transfer a camera backend feeds: a header message, data bands at offsets, status
// messages, and the end of a picture (the end of the transfer or a new page of it). The receiver
// answers each call with an HRESULT; a failure ends the transfer.
#include "platform/core/Guid.h"
#include "platform/core/WinTypes.h"

inline constexpr LONG IT_MSG_DATA_HEADER = 1;
inline constexpr LONG IT_MSG_DATA = 2;
inline constexpr LONG IT_MSG_STATUS = 3;
inline constexpr LONG IT_MSG_TERMINATION = 4;
inline constexpr LONG IT_MSG_NEW_PAGE = 5;

// The picture formats a header names.
inline constexpr GUID WiaImgFmt_UNDEFINED = {0xB96B3CA9, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID WiaImgFmt_MEMORYBMP = {0xB96B3CAA, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID WiaImgFmt_BMP = {0xB96B3CAB, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID WiaImgFmt_JPEG = {0xB96B3CAE, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// The interface ids a receiver answers QueryInterface for.
inline constexpr GUID IID_IWiaDataCallback = {0x514403F5, 0x736A, 0x47FC, {0x9D, 0xC2, 0xFA, 0xFC, 0xA7, 0x86, 0xA4, 0x55}};
inline constexpr GUID IID_IWiaUnknown = {0x0C05561D, 0x0408, 0x4F6F, {0xB5, 0xCC, 0x66, 0x26, 0xA2, 0xBB, 0xC1, 0x6F}};

// The header message's buffer, little-endian and packed: its size, the format, the size of
// the whole picture when known (else 0) and the page count.
struct WIA_DATA_CALLBACK_HEADER {
    LONG lSize;
    GUID guidFormatID;
    LONG lBufferSize;
    LONG lPageCount;
};
inline constexpr LONG WiaDataCallbackHeaderSize = 28;

class IWiaDataCallback {
public:
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT BandedDataCallback(LONG message, LONG status, LONG percentComplete, LONG offset, LONG length,
                                       LONG reserved, LONG reservedLength, BYTE* buffer) = 0;

protected:
    virtual ~IWiaDataCallback() = default;
};
