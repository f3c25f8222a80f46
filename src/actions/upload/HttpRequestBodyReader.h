#pragma once
// HttpRequestBodyReader: hands a request's body parts to the exchange in slices of 65,536 bytes,
// each read with ReadRange into one buffer reused for every slice and part; a part is open only
// while its slices go out.
#include "src/actions/upload/HttpRequestData.h"

#include "outside/kernel/RefCount.h"
#include "platform/net/HttpExchange.h"

#include <cstdint>
#include <vector>

using HttpRequestParts = std::vector<Kernel::CPtr<HttpRequestData>>;

class HttpRequestBodyReader : public HttpBodySource {
public:
    static constexpr std::uint64_t SliceBytes = 65536;

    explicit HttpRequestBodyReader(const HttpRequestParts& parts);
    ~HttpRequestBodyReader() override;
    HttpRequestBodyReader(const HttpRequestBodyReader&) = delete;
    HttpRequestBodyReader& operator=(const HttpRequestBodyReader&) = delete;

    size_t Pull(char* buffer, size_t room) override;

    // A part could not be read: the attempt has to end, since its announced length cannot be met.
    bool Failed() const { return m_failed; }
    // The exception of a part's read, which ends the whole request.
    bool Threw() const { return m_threw; }

private:
    bool NextSlice();
    void ClosePart();

    const HttpRequestParts& m_parts;
    size_t m_part = 0;
    bool m_partOpen = false;
    std::uint64_t m_slice = 0;
    std::uint64_t m_sliceCount = 0;
    std::vector<char> m_buffer;
    size_t m_offset = 0;
    bool m_failed = false;
    bool m_threw = false;
};
