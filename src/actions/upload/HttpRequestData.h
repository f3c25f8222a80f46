#pragma once
// HttpRequestData: one piece of a request's body, read a range at a time so that a large file
// never has to be held whole. Held through Kernel::CPtr and freed with its last reference.
#include "src/base/RefCount.h"

#include "platform/core/WinTypes.h"

#include <cstdint>
#include <vector>

class HttpRequestData : public RefCount {
public:
    virtual BOOL Open() = 0;
    virtual BOOL Close() = 0;
    virtual std::uint64_t GetSize() = 0;
    // Fills buffer with the bytes from first to last, both included.
    virtual BOOL ReadRange(std::uint64_t first, std::uint64_t last, std::vector<char>& buffer) = 0;

    BOOL IsValidRange(std::uint64_t first, std::uint64_t last);
};
