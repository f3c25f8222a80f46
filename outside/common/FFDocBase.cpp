/*
 * Packs a document's summary texts and thumbnail into a property-set stream, and its preview
 * picture into a second stream as raw bytes, and reads both back. StorageSummaryInfo and
 * StoragePreview take the direction from the mode bit and pass the open storage to the summary or
 * preview object, whose Read and Write go through ReadStream and WriteStream. Encode and Decode
 * share one byte layout and must change together. Loading reports trouble as FALSE and replaces
 * the old values only after success, whereas storing throws when its stream cannot be opened.
 */
#include "outside/common/FFDocBase.h"

#include "platform/ole/OleStreamFile.h"

#include <cstring>

namespace {

constexpr BYTE SummaryFormatId[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                      0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
enum PropertyId : DWORD {
    idCodePage = 1, idTitle = 2, idSubject = 3, idAuthor = 4, idKeywords = 5, idComments = 6, idThumbnail = 17
};
enum PropertyType : WORD { typeShort = 2, typeString = 30, typeWideString = 31, typeClipboard = 71 };
constexpr WORD CodePageUtf8 = 65001;
constexpr WORD CodePageUtf16 = 1200;
constexpr size_t SetOffset = 48;
// A stream larger than this is not a summary; it is not read.
constexpr size_t MaxSummarySize = 16u << 20;

// The top byte is cast before its shift because 0x80 or more moved up 24 bits would not fit a
// signed int. Bytes 78 56 34 12 give 0x12345678 whatever the machine's byte order or the pointer's
// alignment.
DWORD Get32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (DWORD(p[3]) << 24); }
WORD Get16(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }

// A growing buffer that writes numbers low byte first, as Get16 and Get32 read them. Set32
// overwrites four bytes that must already be there; the other methods extend the end.
class Bytes {
public:
    std::vector<BYTE> data;
    void Put16(WORD v) { data.push_back(BYTE(v)); data.push_back(BYTE(v >> 8)); }
    void Put32(DWORD v) { Put16(WORD(v)); Put16(WORD(v >> 16)); }
    void Put(const void* p, size_t n) { data.insert(data.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n); }
    // Pads with zeros to a multiple of four: 13 bytes become 16, and 16 stay 16.
    void Align() { data.resize((data.size() + 3) & ~size_t(3), 0); }
    void Set32(size_t at, DWORD v) { for (int i = 0; i < 4; ++i) data[at + size_t(i)] = BYTE(v >> (8 * i)); }
};

// Reads a whole stream, refusing streams larger than limit.
bool ReadStream(Ole::Storage& storage, const char16_t* name, size_t limit, std::vector<BYTE>& bytes)
{
    std::shared_ptr<Ole::Stream> stream;
    Ole::ElementStat stat;
    // The size is tested before the buffer is allocated, so a damaged size cannot ask for more
    // memory than limit allows. A read that comes back short also counts as failure.
    if (FAILED(storage.OpenStream(name, &stream)) || FAILED(stream->Stat(&stat)) || stat.size > limit)
        return false;
    bytes.resize(size_t(stat.size));
    ULONG read = 0;
    return SUCCEEDED(stream->Read(bytes.data(), ULONG(bytes.size()), &read)) && read == bytes.size();
}

void WriteStream(Ole::Storage& storage, const char16_t* name, const std::vector<BYTE>& bytes)
{
    COleStreamFile file;
    CFileException error;
    if (!file.OpenStream(storage, name, CFile::modeCreate | CFile::modeWrite, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, name);
    file.Write(bytes.data(), UINT(bytes.size()));
    file.Close();
}

// The wide type takes precedence over the code page. Whichever way the bytes are read, the text
// ends at the first zero character, so the stored terminator and any padding counted in the length
// are dropped.
CString DecodeString(const BYTE* p, size_t bytes, WORD type, WORD codePage)
{
    std::u16string text;
    if (type == typeWideString || codePage == CodePageUtf16) {
        // Stops at the last whole pair, so an odd final byte is ignored: 5 bytes give two
        // characters.
        for (size_t i = 0; i + 1 < bytes; i += 2)
            text.push_back(char16_t(Get16(p + i)));
    } else if (codePage == CodePageUtf8) {
        const std::string_view utf8(reinterpret_cast<const char*>(p), bytes);
        return CString::FromUtf8(utf8.substr(0, utf8.find('\0')));
    } else {
        for (size_t i = 0; i < bytes; ++i) // other code pages are read as Latin-1
            text.push_back(char16_t(p[i]));
    }
    if (auto end = text.find(u'\0'); end != std::u16string::npos)
        text.resize(end);
    return CString(text);
}

} // namespace

void OCFFSummaryInfo::SetThumbNail(const OCFFPicture* picture)
{
    if (picture)
        m_thumbnail = *picture;
    else
        m_thumbnail.reset();
}

// Lays out a 48-byte header, then the set: its size, the property count, an (id, offset) table and
// the values in the same order. Empty texts and an absent thumbnail get no entry, which Decode
// turns back into empty values.
std::vector<BYTE> OCFFSummaryInfo::Encode() const
{
    Bytes out;
    out.Put16(0xFFFE);
    out.Put16(0);
    out.Put32(0);
    out.data.resize(out.data.size() + 16, 0);
    out.Put32(1);
    out.Put(SummaryFormatId, 16);
    out.Put32(DWORD(SetOffset));

    std::vector<std::pair<DWORD, Bytes>> properties;
    // The code page goes in unconditionally, because Decode needs it to know that the string bytes
    // are UTF-8.
    Bytes codePage;
    codePage.Put32(typeShort);
    codePage.Put16(CodePageUtf8);
    codePage.Align();
    properties.emplace_back(idCodePage, codePage);
    const std::pair<DWORD, const CString*> texts[] = {
        {idTitle, &m_title}, {idSubject, &m_subject}, {idAuthor, &m_author}, {idKeywords, &m_keywords}, {idComments, &m_comments}};
    for (const auto& [id, text] : texts) {
        if (text->IsEmpty())
            continue;
        const std::string utf8 = text->ToUtf8();
        Bytes value;
        value.Put32(typeString);
        // The length counts bytes, not characters, and includes the final zero: "Plan" is stored
        // as 5.
        value.Put32(DWORD(utf8.size() + 1));
        value.Put(utf8.c_str(), utf8.size() + 1);
        value.Align();
        properties.emplace_back(id, value);
    }
    if (m_thumbnail) {
        Bytes value;
        value.Put32(typeClipboard);
        // The length covers the four-byte format field as well as the picture, so a 100-byte
        // picture is stored as 104.
        value.Put32(DWORD(4 + m_thumbnail->size()));
        value.Put32(0); // no clipboard format: the data is a PNG file
        value.Put(m_thumbnail->data(), m_thumbnail->size());
        value.Align();
        properties.emplace_back(idThumbnail, value);
    }

    const size_t setStart = out.data.size();
    // Holds the place of the set's size, which is known only once the values are written; Set32
    // fills it in at the end.
    out.Put32(0);
    out.Put32(DWORD(properties.size()));
    // Offsets count from the start of the set, not of the stream. With a code page and a title,
    // the first value is at 8 + 8 * 2 = 24, and the title follows the 8-byte code page value at
    // 32.
    size_t offset = 8 + 8 * properties.size();
    for (const auto& [id, value] : properties) {
        out.Put32(id);
        out.Put32(DWORD(offset));
        offset += value.data.size();
    }
    for (const auto& property : properties)
        out.Put(property.second.data.data(), property.second.data.size());
    out.Set32(setStart, DWORD(out.data.size() - setStart));
    return out.data;
}

// Checks each length and offset against the bytes that remain before following it. A property that
// is missing or of another type is passed over, but a string or thumbnail length that overruns the
// set rejects everything.
BOOL OCFFSummaryInfo::Decode(const BYTE* data, size_t size)
{
    // The size test must come first, since the other tests read as far as byte 43 and the set's
    // offset takes bytes 44 to 47. Only the first set is looked at, even if the header counts
    // more.
    if (size < SetOffset || Get16(data) != 0xFFFE || Get32(data + 24) < 1 || std::memcmp(data + 28, SummaryFormatId, 16) != 0)
        return FALSE;
    const size_t start = Get32(data + 44);
    if (start > size || size - start < 8)
        return FALSE;
    const BYTE* set = data + start;
    // A stated size larger than the stream is cut to what is there; the checks below then work
    // with the smaller number.
    const size_t setSize = std::min<size_t>(Get32(set), size - start);
    const size_t count = Get32(set + 4);
    // Dividing instead of multiplying count keeps a huge count from overflowing. A set of 24 bytes
    // has room for at most (24 - 8) / 8 = 2 table entries.
    if (setSize < 8 || count > (setSize - 8) / 8)
        return FALSE;

    // Each value as (type, first byte after the type, bytes after the type), or none.
    auto value = [&](DWORD wanted, WORD* type, const BYTE** body, size_t* bodySize) {
        // The first usable entry wins when an id occurs twice. The body size runs to the end of
        // the set, not of the value, so callers must still check the value's own length.
        for (size_t i = 0; i < count; ++i) {
            const BYTE* entry = set + 8 + 8 * i;
            const size_t offset = Get32(entry + 4);
            // Comparing by subtraction avoids the wraparound that offset + 4 could suffer; four
            // bytes are needed for the type.
            if (Get32(entry) != wanted || offset > setSize || setSize - offset < 4)
                continue;
            *type = Get16(set + offset);
            *body = set + offset + 4;
            *bodySize = setSize - offset - 4;
            return true;
        }
        return false;
    };
    WORD type = 0;
    const BYTE* body = nullptr;
    size_t bodySize = 0;
    WORD codePage = 1252;
    if (value(idCodePage, &type, &body, &bodySize) && type == typeShort && bodySize >= 2)
        codePage = Get16(body);

    // Everything is gathered in a fresh object and moved over at the end. A failure halfway
    // therefore leaves the current values alone, while a success also clears those the stream
    // lacks.
    OCFFSummaryInfo read;
    const std::pair<DWORD, CString*> texts[] = {
        {idTitle, &read.m_title}, {idSubject, &read.m_subject}, {idAuthor, &read.m_author},
        {idKeywords, &read.m_keywords}, {idComments, &read.m_comments}};
    for (const auto& [id, text] : texts) {
        if (!value(id, &type, &body, &bodySize) || (type != typeString && type != typeWideString) || bodySize < 4)
            continue;
        const size_t units = Get32(body);
        const size_t bytes = type == typeWideString ? units * 2 : units;
        // The unit count is tested on its own too, because doubling a very large count could wrap
        // to a small byte count where size_t is 32 bits.
        if (units > bodySize || bytes > bodySize - 4)
            return FALSE;
        *text = DecodeString(body + 4, bytes, type, codePage);
    }
    if (value(idThumbnail, &type, &body, &bodySize) && type == typeClipboard && bodySize >= 8) {
        const size_t clipSize = Get32(body);
        if (clipSize < 4 || clipSize > bodySize - 4)
            return FALSE;
        // Other clipboard formats are skipped without failing. For a stored length of 104 the
        // picture runs from body + 8 up to body + 108, which is 100 bytes.
        if (Get32(body + 4) == 0)
            read.m_thumbnail = OCFFPicture(body + 8, body + 4 + clipSize);
    }
    *this = std::move(read);
    return TRUE;
}

void OCFFSummaryInfo::Write(Ole::Storage& storage) const { WriteStream(storage, StreamName, Encode()); }

BOOL OCFFSummaryInfo::Read(Ole::Storage& storage)
{
    std::vector<BYTE> bytes;
    return ReadStream(storage, StreamName, MaxSummarySize, bytes) && Decode(bytes.data(), bytes.size());
}

void OCFFBitmapPreview::Write(Ole::Storage& storage) const { WriteStream(storage, StreamName, m_picture); }

BOOL OCFFBitmapPreview::Read(Ole::Storage& storage)
{
    std::vector<BYTE> bytes;
    if (!ReadStream(storage, StreamName, MaxSize, bytes))
        return FALSE;
    m_picture = std::move(bytes);
    return TRUE;
}

BOOL OCFFDocBase::StorageSummaryInfo(OCFFStorage& storage, UINT nMode)
{
    if (!storage.IsOpen())
        return FALSE;
    if (nMode & OCFFStorage::archiveLoad)
        return m_summaryInfo.Read(*storage.GetStorage());
    m_summaryInfo.Write(*storage.GetStorage());
    return TRUE;
}

// Storing without a preview writes nothing and still gives TRUE.
BOOL OCFFDocBase::StoragePreview(OCFFStorage& storage, UINT nMode)
{
    if (!storage.IsOpen())
        return FALSE;
    if (nMode & OCFFStorage::archiveLoad) {
        auto preview = std::make_unique<OCFFBitmapPreview>();
        if (!preview->Read(*storage.GetStorage()))
            return FALSE;
        // The old preview goes only after the new one has been read in full. Pointers obtained
        // earlier from GetPreview are invalid from here on.
        delete m_pPreview;
        m_pPreview = preview.release();
        return TRUE;
    }
    if (m_pPreview)
        m_pPreview->Write(*storage.GetStorage());
    return TRUE;
}
