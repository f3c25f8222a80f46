#pragma once
// Rich text documents as the rich edit control holds them (text with a character format a
// character and an alignment a paragraph) and their RTF form: a reader of the subset those
// formats can hold, skipping every other destination, and a writer of the same subset.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CString.h"
#include "platform/gdi/GdiTypes.h"

#define PFA_LEFT 1
#define PFA_RIGHT 2
#define PFA_CENTER 3

namespace RichText {

// What a character looks like.
struct CharacterFormat {
    DWORD effects = 0; // CFE_BOLD, CFE_ITALIC, CFE_UNDERLINE, CFE_STRIKEOUT, CFE_AUTOCOLOR
    LONG height = 160; // twips
    COLORREF colour = 0;
    CString face = u"MS Shell Dlg";
    BYTE charSet = 0;
    bool operator==(const CharacterFormat&) const = default;
};

// Character sizes the control keeps: 1 to 1638 points.
constexpr LONG kSmallestHeight = 20;
constexpr LONG kLargestHeight = 1638 * 20;

struct Document {
    std::u16string text;                  // paragraphs end in '\r'
    std::vector<CharacterFormat> formats; // one a character of text
    std::vector<WORD> alignments;         // one a paragraph (the '\r's plus one): PFA_
};

// Groups nested deeper than this make the stream unreadable.
constexpr int kMaxGroupDepth = 200;

// Reads an RTF stream; characters past maxCharacters are dropped. Text without a format of its
// own takes `standard`. Nothing when the bytes are not RTF or nest too deeply.
std::optional<Document> Read(std::string_view bytes, size_t maxCharacters, const CharacterFormat& standard);

// The RTF of a document, in the Western code page with \u for everything outside it.
std::string Write(const Document& document);

} // namespace RichText
