/*
 * Open and Close have nothing to do because the bytes stay in memory. Before Set the size is 0, so
 * ReadRange refuses every range.
 */
#pragma once
// HttpRequestStringData: a body part of text, sent as UTF-8.
#include "src/actions/upload/HttpRequestData.h"

#include "platform/core/CString.h"

#include <string>

class HttpRequestStringData : public HttpRequestData {
public:
    BOOL Open() override { return TRUE; }
    BOOL Close() override { return TRUE; }
    std::uint64_t GetSize() override { return m_text.size(); }
    BOOL ReadRange(std::uint64_t first, std::uint64_t last, std::vector<char>& buffer) override;

    BOOL Set(const CString& text);

private:
    std::string m_text;
};
