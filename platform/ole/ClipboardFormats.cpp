/*
 * Keeps the process's table of registered clipboard formats, maps format numbers to MIME types,
 * and packs and unpacks the file lists of CF_HDROP blocks. RegisterClipboardFormat fills the
 * table, and the name and MIME lookups read it through FormatName, under the same mutex.
 * BuildDropFilesBlock and ReadDropFilesBlock are each other's reverse, and DragQueryFile parses
 * the block anew on each call. The OLE start-up calls only report success.
 */
#include "platform/ole/ClipboardFormats.h"

#include "platform/ole/GlobalMemory.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Names longer than this are refused; real format names are short.
constexpr int MaxFormatNameLength = 255;

// Both containers describe the same set and change together under the lock. Entries are never
// removed, so a number stays valid for the life of the process.
struct FormatTable {
    std::mutex lock;
    std::vector<CString> names;  // index i is format 0xC000 + i
    std::unordered_map<CString, UINT> numbers;
};

FormatTable& Formats()
{
    static FormatTable table;
    return table;
}

// Answers a copy, because another thread's registration may move the vector's strings once the
// lock is released.
CString FormatName(UINT format)
{
    auto& table = Formats();
    std::lock_guard guard(table.lock);
    // The first test keeps the unsigned subtraction from wrapping for the standard formats below
    // 0xC000.
    if (format < FirstRegisteredClipboardFormat || format - FirstRegisteredClipboardFormat >= table.names.size())
        return {};
    return table.names[format - FirstRegisteredClipboardFormat];
}

} // namespace

void ReleaseStgMedium(STGMEDIUM* medium)
{
    if (!medium)
        return;
    if (medium->tymed == TYMED_HGLOBAL && !medium->pUnkForRelease)
        GlobalFree(medium->hGlobal);
    *medium = STGMEDIUM{};
}

UINT RegisterClipboardFormat(LPCTSTR name)
{
    if (!name || !*name)
        return 0;
    const CString key(name);
    if (key.GetLength() > MaxFormatNameLength)
        return 0;
    auto& table = Formats();
    std::lock_guard guard(table.lock);
    if (auto it = table.numbers.find(key); it != table.numbers.end())
        return it->second;
    // Leaves room for 0x4000 names, so the highest number is 0xFFFF and still fits a 16-bit
    // CLIPFORMAT.
    if (table.names.size() >= 0x10000 - FirstRegisteredClipboardFormat)
        return 0;
    const UINT number = FirstRegisteredClipboardFormat + static_cast<UINT>(table.names.size());
    table.names.push_back(key);
    table.numbers.emplace(key, number);
    return number;
}

int GetClipboardFormatName(UINT format, LPTSTR buffer, int bufferLength)
{
    const CString name = FormatName(format);
    if (name.IsEmpty() || !buffer || bufferLength <= 0)
        return 0;
    // One place is kept for the terminator: a ten-character name in a buffer of five gives four
    // characters and a zero.
    const int copied = std::min(name.GetLength(), bufferLength - 1);
    std::copy_n(name.GetString(), copied, buffer);
    buffer[copied] = 0;
    return copied;
}

std::string ClipboardFormatMimeType(UINT format)
{
    switch (format) {
    case CF_UNICODETEXT:
        return "text/plain;charset=utf-8";
    case CF_HDROP:
        return "text/uri-list";
    case CF_DIB:
        return "image/bmp";
    default:
        break;
    }
    // Standard formats without a case above are below 0xC000, so they find no name and give an
    // empty type.
    const CString name = FormatName(format);
    if (name.IsEmpty())
        return {};
    std::string mime = "application/x-lumivault-";
    for (char16_t ch : name.View()) {
        const bool safe = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
                          ch == u'.' || ch == u'+' || ch == u'-';
        // "My Format/1" ends as "My_Format_1". Different names can meet in one type, so the name
        // cannot be recovered from it.
        mime += safe ? static_cast<char>(ch) : '_';
    }
    return mime;
}

// The caller owns the block. The paths must not include an empty one, since an empty name ends the
// list.
HGLOBAL BuildDropFilesBlock(const CStringArray& paths)
{
    if (paths.GetSize() == 0)
        return nullptr;
    // Starts at one for the closing zero. "/a" and "/bc" need 1 + 3 + 4 = 8 characters, so the
    // block takes 20 + 16 = 36 bytes.
    SIZE_T characters = 1;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        characters += static_cast<SIZE_T>(paths[i].GetLength()) + 1;
    const SIZE_T bytes = sizeof(DROPFILES) + characters * sizeof(WCHAR);
    HGLOBAL block = GlobalAlloc(GHND, bytes);
    if (!block)
        return nullptr;
    auto* base = static_cast<BYTE*>(GlobalLock(block));
    DROPFILES head;
    head.pFiles = sizeof(DROPFILES);
    head.fWide = TRUE;
    std::memcpy(base, &head, sizeof head);
    BYTE* out = base + sizeof(DROPFILES);
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        const SIZE_T length = static_cast<SIZE_T>(paths[i].GetLength()) * sizeof(WCHAR);
        std::memcpy(out, paths[i].GetString(), length);
        out += length + sizeof(WCHAR);  // the block is zero-filled, so the terminator is there
    }
    GlobalUnlock(block);
    return block;
}

CStringArray ReadDropFilesBlock(HGLOBAL block)
{
    CStringArray names;
    const SIZE_T size = GlobalSize(block);
    const auto* base = static_cast<const BYTE*>(GlobalLock(block));
    if (!base)
        return names;
    DROPFILES head;
    if (size >= sizeof head) {
        std::memcpy(&head, base, sizeof head);
        // The offset comes from the block itself; one past the end runs neither loop and gives no
        // names.
        SIZE_T at = head.pFiles;
        if (head.fWide) {
            std::u16string name;
            while (at + sizeof(WCHAR) <= size) {
                WCHAR ch;
                // Copied bytewise because pFiles may be odd, which would misalign a direct read.
                std::memcpy(&ch, base + at, sizeof ch);
                at += sizeof ch;
                if (ch != 0) {
                    name += ch;
                    continue;
                }
                if (name.empty())
                    break;
                // A name is added only when its terminator is met, so one cut off by the block's
                // end is dropped.
                names.Add(CString(std::move(name)));
                name.clear();
            }
        } else {
            std::string name;
            for (; at < size; ++at) {
                const char ch = static_cast<char>(base[at]);
                if (ch != 0) {
                    name += ch;
                    continue;
                }
                if (name.empty())
                    break;
                names.Add(CString::FromUtf8(name));
                name.clear();
            }
        }
    }
    GlobalUnlock(block);
    return names;
}

UINT DragQueryFile(HDROP drop, UINT index, LPTSTR buffer, UINT bufferLength)
{
    const CStringArray names = ReadDropFilesBlock(drop);
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(names.GetSize());
    if (index >= static_cast<UINT>(names.GetSize()))
        return 0;
    const CString& name = names[index];
    // Without a buffer the answer is the full length, not counting the terminator the caller must
    // add room for.
    if (!buffer || bufferLength == 0)
        return static_cast<UINT>(name.GetLength());
    const UINT copied = std::min(static_cast<UINT>(name.GetLength()), bufferLength - 1);
    std::copy_n(name.GetString(), copied, buffer);
    buffer[copied] = 0;
    return copied;
}

HRESULT OleInitialize(LPVOID)
{
    return S_OK;
}

void OleUninitialize() {}

BOOL AfxOleInit()
{
    return TRUE;
}

HRESULT OleFlushClipboard()
{
    return S_OK;
}
