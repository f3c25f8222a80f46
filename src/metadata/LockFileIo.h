#pragma once
// Exiv2 file access that keeps the image file open and locked from the first open to the release
// of the image: shared for reading, so that no save runs meanwhile, or exclusive for a save,
// whose new content it writes back safely.
#include <cstdio>
#include <string>

#include <exiv2/basicio.hpp>

namespace ImageMetaData {

class LockFileIo : public Exiv2::FileIo {
public:
    explicit LockFileIo(const std::string& path, bool forWriting = true);
    ~LockFileIo() override;
    LockFileIo(const LockFileIo&) = delete;
    LockFileIo& operator=(const LockFileIo&) = delete;

    int open() override;
    int close() override;
    long write(const Exiv2::byte* data, long count) override;
    long write(Exiv2::BasicIo& source) override;
    int putb(Exiv2::byte data) override;
    Exiv2::DataBuf read(long count) override;
    long read(Exiv2::byte* buffer, long count) override;
    int getb() override;
    void transfer(Exiv2::BasicIo& source) override;
    int seek(long offset, Position position) override;
    Exiv2::byte* mmap(bool isWriteable = false) override;
    int munmap() override;
    long tell() const override;
    size_t size() const override;
    bool isopen() const override;
    int error() const override;
    bool eof() const override;
    std::string path() const override;
    void populateFakeData() override {}

private:
    void CloseFile();

    std::string m_path;
    bool m_forWriting;
    std::FILE* m_file = nullptr;
    Exiv2::byte* m_buffer = nullptr;
    long m_bufferLength = 0;
};

} // namespace ImageMetaData
