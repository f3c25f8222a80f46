#pragma once
// A CFile over a compound-file stream, so archives can be read from and written to streams.
#include "platform/archive/File.h"
#include "platform/ole/CompoundFile.h"

#include <memory>

class COleStreamFile : public CFile {
    DECLARE_DYNAMIC(COleStreamFile)
public:
    explicit COleStreamFile(std::shared_ptr<Ole::Stream> stream = nullptr) : m_stream(std::move(stream)) {}
    ~COleStreamFile() override { m_stream.reset(); }

    void Attach(std::shared_ptr<Ole::Stream> stream) { m_stream = std::move(stream); }
    std::shared_ptr<Ole::Stream> Detach() { return std::move(m_stream); }
    const std::shared_ptr<Ole::Stream>& GetStream() const { return m_stream; }

    // Opens an existing stream of the storage (FALSE when it is missing); with
    // CFile::modeCreate a new, empty stream replaces any stream of that name.
    BOOL OpenStream(Ole::Storage& storage, LPCTSTR lpszStreamName, UINT nOpenFlags, CFileException* pError = nullptr);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override;
    // Everything is kept in the compound file's tree until its root storage commits.
    void Flush() override {}
    void Close() override { m_stream.reset(); }
    void Abort() override { m_stream.reset(); }

private:
    [[noreturn]] static void ThrowResult(HRESULT result);
    Ole::Stream& Checked() const;

    std::shared_ptr<Ole::Stream> m_stream;
};
