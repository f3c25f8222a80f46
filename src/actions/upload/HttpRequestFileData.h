#pragma once
// HttpRequestFileData: a body part that is a file on disk, open only while a request sends it.
#include "src/actions/upload/HttpRequestData.h"

#include "platform/archive/File.h"
#include "platform/core/CString.h"

class HttpRequestFileData : public HttpRequestData {
public:
    ~HttpRequestFileData() override;

    BOOL Open() override;
    BOOL Close() override;
    std::uint64_t GetSize() override { return m_size; }
    BOOL ReadRange(std::uint64_t first, std::uint64_t last, std::vector<char>& buffer) override;

    // FALSE, with path and size empty, when the file does not exist.
    BOOL Set(const CString& path);
    void Reset();

private:
    std::uint64_t m_size = 0;
    CString m_path;
    CFile m_file;
    bool m_open = false;
};
