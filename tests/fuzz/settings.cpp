// Settings texts and stored forms: print template files, the stored list of fixed print sizes,
// holiday dates, extension, crop-aspect and category lists. Any input is read or refused, never
// a crash; the first byte chooses the reader.
#include "src/settings/DefaultLists.h"
#include "src/settings/FixedSizePrint.h"
#include "src/settings/SettingsText.h"
#include "src/settings/TemplateCategory.h"

#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/core/Exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The first byte modulo 3 picks a path, and the bytes after it go to a template load from a
// temporary file, an archive read of print sizes, or the text parsers. The text parsers take their
// string from here: each byte pair becomes one UTF-16 unit, low byte first, so 41 00 7C 00 gives
// "A|", and an odd last byte is dropped. Results that break a rule, such as paired lists of
// unequal length, abort the run.
CString Text(const std::uint8_t* data, std::size_t size)
{
    CString text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.AppendChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return text;
}

void ReadTemplateFile(const std::uint8_t* data, std::size_t size)
{
    // mkstemp overwrites the six X's in place, so this must be a writable array; afterwards it
    // holds the real file name.
    char path[] = "/tmp/fuzz-template-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return;
    // write has no user-space buffer, so Load sees the whole content by path although fd is still
    // open.
    if (write(fd, data, size) == static_cast<ssize_t>(size)) {
        TemplateCategory category;
        category.Load(CString::FromUtf8(path));
    }
    close(fd);
    unlink(path);
}

void ReadPrintList(const std::uint8_t* data, std::size_t size)
{
    // The file works directly on the caller's bytes; the const_cast is only for the constructor,
    // as the archive below just loads.
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    try {
        CArchive ar(&file, CArchive::load);
        FixedSizePrintArray prints;
        prints.Serialize(ar);
        for (INT_PTR i = 0; i < prints.GetSize(); ++i) {
            if (prints.GetAt(i) == nullptr)
                std::abort();
        }
    } catch (CException* e) {
        e->Delete();
    }
}

void ParseTexts(const std::uint8_t* data, std::size_t size)
{
    const CString text = Text(data, size);
    CStringArray pieces;
    SettingsText::SplitExtensions(text, pieces);
    CArray<double, double> widths;
    CArray<double, double> heights;
    SettingsText::ParseCropAspects(text, widths, heights);
    if (widths.GetSize() != heights.GetSize())
        std::abort();
    // Only the first bar splits: "a|b|c" gives "a" and "b|c". With no bar, both lists get the
    // whole text.
    const int split = text.Find(u'|');
    CStringArray first;
    CStringArray second;
    SettingsText::PairStarLists(split < 0 ? text : text.Left(split), split < 0 ? text : text.Mid(split + 1), first,
                                second);
    if (first.GetSize() != second.GetSize())
        std::abort();
    DefaultRegistryEvent event;
    event.Init(u"Event", text, size > 0 ? data[0] : 0, size > 1 ? data[1] : 0, 1, 1);
    SettingsText::FillXmlTemplate(text, {text, text});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The empty check must come before data[0] is read; a single byte is allowed and gives the
    // chosen reader zero bytes.
    if (size == 0 || size > (1u << 16))
        return 0;
    switch (data[0] % 3) {
    case 0: ReadTemplateFile(data + 1, size - 1); break;
    case 1: ReadPrintList(data + 1, size - 1); break;
    default: ParseTexts(data + 1, size - 1); break;
    }
    return 0;
}
