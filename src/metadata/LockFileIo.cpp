/*
 * Serves Exiv2's file interface from one stdio stream that OpenLockedFile provides and that stays
 * open when Exiv2 calls close. Reading, writing and seeking share the position of that stream, so
 * open has to succeed before they have an effect. A successful transfer swaps the stream for that
 * of the replacement file; otherwise it is closed by the destructor. mmap hands out a heap copy of
 * the content, which lives until munmap, the next mmap, a successful transfer or destruction.
 */
#include "src/metadata/LockFileIo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <exiv2/error.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/core/FileLock.h"

namespace ImageMetaData {

namespace {

constexpr long BlockSize = 4096;

std::string SystemErrorText()
{
    // Saved first, because building the text can itself change errno.
    const int number = errno;
    return std::string(std::strerror(number)) + " (errno = " + std::to_string(number) + ")";
}

} // namespace

LockFileIo::LockFileIo(const std::string& path, bool forWriting)
    : Exiv2::FileIo(path), m_path(path), m_forWriting(forWriting)
{
}

LockFileIo::~LockFileIo()
{
    munmap();
    CloseFile();
}

void LockFileIo::CloseFile()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

int LockFileIo::open()
{
    // Opening again keeps the stream, its lock and its position.
    if (m_file)
        return 0;
    m_file = OpenLockedFile(m_path, m_forWriting, m_forWriting);
    return m_file ? 0 : 1;
}

int LockFileIo::close()
{
    // Only rewinds: the lock must hold until the image is released.
    if (m_file)
        std::fseek(m_file, 0, SEEK_SET);
    return 0;
}

long LockFileIo::write(const Exiv2::byte* data, long count)
{
    if (!m_file || count <= 0)
        return 0;
    return static_cast<long>(std::fwrite(data, 1, static_cast<size_t>(count), m_file));
}

long LockFileIo::write(Exiv2::BasicIo& source)
{
    if (&source == this || !source.isopen() || !m_file)
        return 0;
    Exiv2::byte block[BlockSize];
    long total = 0;
    for (;;) {
        const long got = source.read(block, BlockSize);
        if (got <= 0)
            break;
        const long written = write(block, got);
        total += written;
        if (written != got) {
            // Moves the source back to just behind the last byte taken over: with 4096 read and
            // 1000 written, the offset is -3096.
            source.seek(written - got, Exiv2::BasicIo::cur);
            break;
        }
    }
    return total;
}

int LockFileIo::putb(Exiv2::byte data) { return m_file ? std::putc(data, m_file) : EOF; }

Exiv2::DataBuf LockFileIo::read(long count)
{
    if (count < 0)
        count = 0;
    Exiv2::DataBuf buffer(count);
    const long got = read(buffer.pData_, count);
    // The buffer is allocated for the full count, so a short read has to lower the size to the
    // bytes that were really filled in.
    buffer.size_ = got;
    return buffer;
}

long LockFileIo::read(Exiv2::byte* buffer, long count)
{
    if (!m_file || count <= 0)
        return 0;
    return static_cast<long>(std::fread(buffer, 1, static_cast<size_t>(count), m_file));
}

int LockFileIo::getb() { return m_file ? std::getc(m_file) : EOF; }

void LockFileIo::transfer(Exiv2::BasicIo& source)
{
    if (!m_file || !m_forWriting || source.open() != 0)
        return;
    source.seek(0, Exiv2::BasicIo::beg);
    // The new content goes into a file beside the image, which then replaces it: a failed write
    // leaves the old file whole. The new file comes back locked, so no other save slips in.
    AtomicFile::ReplaceOptions options;
    options.followLinks = true;
    options.keepOwner = true;
    options.keepOpen = true;
    std::FILE* replaced = nullptr;
    const int error = AtomicFile::ReplaceWith(m_path, [&source](int target) {
        Exiv2::byte block[BlockSize];
        for (;;) {
            const long got = source.read(block, BlockSize);
            if (got < 0)
                return false;
            // Zero bytes can mean the end or a failed read; the source's error state decides, so a
            // partial copy does not count as complete.
            if (got == 0)
                return source.error() == 0;
            if (const int failed = AtomicFile::WriteAll(target, block, static_cast<size_t>(got))) {
                errno = failed;
                return false;
            }
        }
    }, AtomicFile::KeepMode, options, &replaced);
    source.close();
    if (error || !replaced) {
        // SystemErrorText reads errno, so the result of ReplaceWith has to be put there first. EIO
        // covers a success that brought no stream.
        errno = error ? error : EIO;
        throw Exiv2::Error(Exiv2::kerTransferFailed, m_path, SystemErrorText());
    }
    // The old stream is given up only now that the new one is in hand. The copy made by mmap holds
    // the old content and goes too, so pointers to it end here.
    munmap();
    CloseFile();
    m_file = replaced;
    // A source that is itself a file is deleted once its content has been taken over; for a source
    // in memory the cast gives null.
    if (auto* scratch = dynamic_cast<Exiv2::FileIo*>(&source))
        std::remove(scratch->path().c_str());
}

int LockFileIo::seek(long offset, Position position)
{
    if (!m_file)
        return 1;
    const int origin = position == cur ? SEEK_CUR : position == end ? SEEK_END : SEEK_SET;
    return std::fseek(m_file, offset, origin);
}

Exiv2::byte* LockFileIo::mmap(bool)
{
    munmap();
    const size_t length = size();
    if (length == static_cast<size_t>(-1) || length > static_cast<size_t>(std::numeric_limits<long>::max()))
        throw Exiv2::Error(Exiv2::kerCallFailed, m_path, SystemErrorText(), "FileIo::mmap");
    // malloc(0) may return null, which would look like a lack of memory, so an empty file gets one
    // byte.
    auto* buffer = static_cast<Exiv2::byte*>(std::malloc(length ? length : 1));
    if (!buffer)
        throw Exiv2::Error(Exiv2::kerCallFailed, m_path, SystemErrorText(), "FileIo::mmap");
    // The copy is read through the shared stream, so the position is saved here and put back after
    // it.
    const long position = tell();
    std::fseek(m_file, 0, SEEK_SET);
    const long got = read(buffer, static_cast<long>(length));
    std::fseek(m_file, position < 0 ? 0 : position, SEEK_SET);
    if (got != static_cast<long>(length) || error()) {
        // m_buffer does not own the block yet, so munmap would not free it.
        std::free(buffer);
        throw Exiv2::Error(Exiv2::kerCallFailed, m_path, SystemErrorText(), "FileIo::mmap");
    }
    m_buffer = buffer;
    m_bufferLength = static_cast<long>(length);
    return m_buffer;
}

int LockFileIo::munmap()
{
    // Freeing null does nothing, so this may be called repeatedly and without a prior mmap.
    std::free(m_buffer);
    m_buffer = nullptr;
    m_bufferLength = 0;
    return 0;
}

long LockFileIo::tell() const { return m_file ? std::ftell(m_file) : -1; }

size_t LockFileIo::size() const
{
    const LONGLONG length = GetStreamFileSize(m_file);
    // A failed size query becomes the largest size_t, the value that mmap tests for before it
    // allocates.
    return length < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(length);
}

bool LockFileIo::isopen() const { return m_file != nullptr; }

int LockFileIo::error() const { return m_file ? std::ferror(m_file) : 0; }

// Without a file this reports the end, so a loop that reads until the end stops.
bool LockFileIo::eof() const { return m_file ? std::feof(m_file) != 0 : true; }

std::string LockFileIo::path() const { return m_path; }

} // namespace ImageMetaData
