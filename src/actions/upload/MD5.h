#pragma once
// MD5: the digest the services sign their requests with, as 32 lower-case hexadecimal digits of
// the text's UTF-8 bytes.
#include "platform/core/CString.h"

class MD5 {
public:
    virtual ~MD5() = default;

    static CString HexDigest(const CString& text);
};
