#include "platform/imaging/TextRaster.h"

#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <map>
#include <mutex>

namespace Imaging {
namespace {

// Sizes beyond this draw nothing useful and would only make huge glyph bitmaps.
constexpr double kMaxPixelSize = 2048.0;

// One FreeType library and the faces opened so far, shared by all threads under a lock.
class FontStore {
public:
    static FontStore& Instance()
    {
        static FontStore store;
        return store;
    }
    std::mutex& Lock() { return m_lock; }

    FT_Face Face(const std::string& family)
    {
        if (!m_library)
            return nullptr;
        auto found = m_faces.find(family);
        if (found != m_faces.end())
            return found->second;
        FT_Face face = nullptr;
        std::string file;
        int index = 0;
        if (FindFile(family, file, index) && FT_New_Face(m_library, file.c_str(), index, &face) != 0)
            face = nullptr;
        m_faces[family] = face;
        return face;
    }

private:
    // A font configuration of our own, so that everything it holds is freed with the store.
    FontStore() : m_config(FcInitLoadConfigAndFonts())
    {
        if (FT_Init_FreeType(&m_library) != 0)
            m_library = nullptr;
    }
    ~FontStore()
    {
        for (auto& entry : m_faces)
            if (entry.second)
                FT_Done_Face(entry.second);
        if (m_library)
            FT_Done_FreeType(m_library);
        if (m_config)
            FcConfigDestroy(m_config);
    }

    bool FindFile(const std::string& family, std::string& file, int& index) const
    {
        if (!m_config)
            return false;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcConfigSubstitute(m_config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(m_config, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match)
            return false;
        FcChar8* path = nullptr;
        const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
        if (found) {
            file = reinterpret_cast<const char*>(path);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
                index = 0;
        }
        FcPatternDestroy(match);
        return found;
    }

    std::mutex m_lock;
    FcConfig* m_config = nullptr;
    FT_Library m_library = nullptr;
    std::map<std::string, FT_Face> m_faces;
};

// The face at the size, or null; the caller holds the store's lock.
FT_Face SizedFace(const std::string& family, double pixelSize)
{
    if (!(pixelSize > 0.0) || pixelSize > kMaxPixelSize)
        return nullptr;
    FT_Face face = FontStore::Instance().Face(family);
    if (!face || FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0)), 72, 72) != 0)
        return nullptr;
    return face;
}

// UTF-16 code units to code points; an unpaired surrogate stands for itself.
template <typename Visit>
void ForEachCodePoint(const std::u16string& text, Visit visit)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        visit(c);
    }
}

} // namespace

bool MeasureText(const std::u16string& text, const std::string& family, double pixelSize, TextExtent& extent)
{
    extent = TextExtent{};
    std::lock_guard<std::mutex> hold(FontStore::Instance().Lock());
    FT_Face face = SizedFace(family, pixelSize);
    if (!face)
        return false;
    extent.ascent = face->size->metrics.ascender / 64.0;
    extent.height = (face->size->metrics.ascender - face->size->metrics.descender) / 64.0;
    if (text.empty())
        extent.height = 0.0;
    ForEachCodePoint(text, [&](char32_t c) {
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
            extent.width += face->glyph->advance.x / 64.0;
    });
    return true;
}

bool DrawText(LtBitmapHandle& target, const std::u16string& text, const std::string& family, double pixelSize,
              double x, double middleY, COLORREF colour, BYTE opacity)
{
    if (!target.data || target.bitsPerPixel != 32)
        return false;
    std::lock_guard<std::mutex> hold(FontStore::Instance().Lock());
    FT_Face face = SizedFace(family, pixelSize);
    if (!face)
        return false;
    const double ascent = face->size->metrics.ascender / 64.0;
    const double lineHeight = (face->size->metrics.ascender - face->size->metrics.descender) / 64.0;
    const int baseline = static_cast<int>(std::lround(middleY - lineHeight / 2.0 + ascent));
    double penX = x;
    ForEachCodePoint(text, [&](char32_t c) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            return;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& coverage = glyph->bitmap;
        const int left = static_cast<int>(std::lround(penX)) + glyph->bitmap_left;
        const int top = baseline - glyph->bitmap_top;
        if (coverage.pixel_mode == FT_PIXEL_MODE_GRAY)
            for (unsigned row = 0; row < coverage.rows; ++row) {
                const int y = top + static_cast<int>(row);
                if (y < 0 || y >= target.height)
                    continue;
                const unsigned char* source = coverage.buffer + static_cast<std::ptrdiff_t>(row) * coverage.pitch;
                for (unsigned column = 0; column < coverage.width; ++column) {
                    const int px = left + static_cast<int>(column);
                    if (px < 0 || px >= target.width || source[column] == 0)
                        continue;
                    BYTE* pixel = target.Row(y) + px * 4;
                    const BYTE alpha = static_cast<BYTE>((source[column] * opacity + 127) / 255);
                    pixel[0] = static_cast<BYTE>(colour >> 16);
                    pixel[1] = static_cast<BYTE>(colour >> 8);
                    pixel[2] = static_cast<BYTE>(colour);
                    pixel[3] = std::max(pixel[3], alpha);
                }
            }
        penX += glyph->advance.x / 64.0;
    });
    return true;
}

} // namespace Imaging
