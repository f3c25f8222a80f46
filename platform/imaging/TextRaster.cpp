/*
 * Turns text into pixels, measurements or polygons with fontconfig choosing the font file and
 * FreeType loading the glyphs. The public functions share one process-wide store of opened faces
 * and hold its recursive lock from the face lookup to the last glyph read, because a face carries
 * its current size and latest glyph as mutable state. Measuring and drawing go through a face set
 * to a pixel size and add up the same advances, so a measured width matches the drawn line.
 * Outlining loads glyphs in font units instead and scales them itself, feeding FreeType's contour
 * walk into a sink that flattens the curves.
 */
#include "platform/imaging/TextRaster.h"

#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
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
        // Built on first use, which the language makes once-only even when threads race for it.
        // The lookups below take no lock themselves: callers must hold Lock() before using the
        // store or a face it returned.
        static FontStore store;
        return store;
    }
    std::recursive_mutex& Lock() { return m_lock; }

    // Weight and slant as fontconfig counts them; the plain face by default.
    FT_Face Face(const std::string& family, int weight = -1, int slant = -1)
    {
        if (!m_library)
            return nullptr;
        // The newlines keep the family and the two numbers apart, so different requests don't run
        // into the same key. The same font file may still be opened twice, once per weight and
        // slant asked for.
        const std::string key = family + '\n' + std::to_string(weight) + '\n' + std::to_string(slant);
        auto found = m_faces.find(key);
        if (found != m_faces.end())
            return found->second;
        FT_Face face = nullptr;
        std::string file;
        int index = 0;
        if (FindFile(family, weight, slant, file, index) && FT_New_Face(m_library, file.c_str(), index, &face) != 0)
            face = nullptr;
        // A failed lookup is stored as null too, so a family that can't be opened costs one search
        // and is not tried again while the store lives. The store keeps ownership of the face;
        // callers must not free it.
        m_faces[key] = face;
        return face;
    }

    bool HasFamily(const std::string& family)
    {
        if (!m_config || family.empty())
            return false;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* set = FcFontList(m_config, pattern, objects);
        const bool has = set && set->nfont > 0;
        if (set)
            FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        return has;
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
        // Faces go before the library, since closing the library also destroys the faces made from
        // it and would leave these pointers dangling.
        for (auto& entry : m_faces)
            if (entry.second)
                FT_Done_Face(entry.second);
        if (m_library)
            FT_Done_FreeType(m_library);
        if (m_config)
            FcConfigDestroy(m_config);
    }

    // Asks fontconfig for the best match and gives its file and the face's index in it, which
    // matters for collections that hold several faces. A negative weight or slant is left out of
    // the pattern, so fontconfig's defaults decide.
    bool FindFile(const std::string& family, int weight, int slant, std::string& file, int& index) const
    {
        if (!m_config)
            return false;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        if (weight >= 0)
            FcPatternAddInteger(pattern, FC_WEIGHT, weight);
        if (slant >= 0)
            FcPatternAddInteger(pattern, FC_SLANT, slant);
        // Both substitutions must come before the match: the first applies the configured rules
        // and aliases, the second fills in what the pattern still lacks.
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
            // The path belongs to the match pattern, so it is copied before that pattern is
            // destroyed.
            file = reinterpret_cast<const char*>(path);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
                index = 0;
        }
        FcPatternDestroy(match);
        return found;
    }

    std::recursive_mutex m_lock;
    FcConfig* m_config = nullptr;
    FT_Library m_library = nullptr;
    std::map<std::string, FT_Face> m_faces;
};

// The face at the size, or null; the caller holds the store's lock.
FT_Face SizedFace(const std::string& family, double pixelSize)
{
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(pixelSize > 0.0) || pixelSize > kMaxPixelSize)
        return nullptr;
    FT_Face face = FontStore::Instance().Face(family);
    // Sizes are in 64ths of a point, and at 72 dpi a point is one pixel: 12.5 pixels become 800.
    // The zero width means the same as the height. This changes the shared face, so the size holds
    // just until the next caller sets another.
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
            // Each half brings ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i then passes over the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        visit(c);
    }
}

// Collects FreeType's outline walk as polygons, curves cut into short straight pieces.
class FigureSink {
public:
    // Made anew for each glyph: penX is where that glyph starts on the line, and out collects the
    // figures of all of them. The object must outlive the outline walk, which gets it as a plain
    // pointer.
    FigureSink(double scale, double penX, GlyphOutline& out) : m_scale(scale), m_penX(penX), m_out(out) {}

    static const FT_Outline_Funcs& Funcs()
    {
        // The two zeros are FreeType's shift and delta, so coordinates arrive unchanged. Each
        // callback returns 0, as another value would stop the walk.
        static const FT_Outline_Funcs funcs = {&FigureSink::Move, &FigureSink::Line, &FigureSink::Conic,
                                               &FigureSink::Cubic, 0, 0};
        return funcs;
    }

private:
    static FigureSink& Of(void* user) { return *static_cast<FigureSink*>(user); }
    std::pair<double, double> At(const FT_Vector* v) const { return {m_penX + v->x * m_scale, v->y * m_scale}; }
    // Needs a figure to be open already. FreeType begins each contour with a move, and Move adds
    // the figure.
    void Point(std::pair<double, double> p) { m_out.figures.back().push_back(p); }
    // Enough pieces that no piece is longer than a fiftieth of the em, at least two.
    int Pieces(std::pair<double, double> a, std::pair<double, double> b) const
    {
        const double length = std::hypot(b.first - a.first, b.second - a.second);
        // With an em of 1000 a piece spans 20 units, so a distance of 300 gives 15 + 2 = 17
        // pieces. The upper limit of 64 bounds the points a huge curve can add.
        return std::clamp(static_cast<int>(length / (m_emHeight / 50.0)) + 2, 2, 64);
    }

    static int Move(const FT_Vector* to, void* user)
    {
        FigureSink& sink = Of(user);
        sink.m_out.figures.emplace_back();
        // FreeType passes the end of each segment but not its start, so the sink remembers the
        // current point for the curves.
        sink.m_last = sink.At(to);
        sink.Point(sink.m_last);
        return 0;
    }
    static int Line(const FT_Vector* to, void* user)
    {
        FigureSink& sink = Of(user);
        sink.m_last = sink.At(to);
        sink.Point(sink.m_last);
        return 0;
    }
    static int Conic(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        FigureSink& sink = Of(user);
        const auto p0 = sink.m_last, p1 = sink.At(control), p2 = sink.At(to);
        // The chord alone would undercount a strongly bent curve whose ends lie close together, so
        // the distance to the control point adds half its own count. The sum runs from 3 to 96.
        const int n = sink.Pieces(p0, p2) + sink.Pieces(p0, p1) / 2;
        // Starts at 1 because the start point is already in the figure. At i == n, t is exactly 1
        // and the point is the curve's own end, so the next segment joins without a gap.
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n, u = 1.0 - t;
            sink.Point({u * u * p0.first + 2 * u * t * p1.first + t * t * p2.first,
                        u * u * p0.second + 2 * u * t * p1.second + t * t * p2.second});
        }
        sink.m_last = p2;
        return 0;
    }
    static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
    {
        FigureSink& sink = Of(user);
        const auto p0 = sink.m_last, p1 = sink.At(c1), p2 = sink.At(c2), p3 = sink.At(to);
        const int n = sink.Pieces(p0, p3) + sink.Pieces(p1, p2) / 2;
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n, u = 1.0 - t;
            // The Bernstein weights of the cubic; they add up to 1 for every t.
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            sink.Point({a * p0.first + b * p1.first + c * p2.first + d * p3.first,
                        a * p0.second + b * p1.second + c * p2.second + d * p3.second});
        }
        sink.m_last = p3;
        return 0;
    }

public:
    // Must be set before the walk and in the same units as the scaled points, because the length
    // of a piece is measured against it.
    double m_emHeight = 1.0;

private:
    double m_scale;
    double m_penX;
    GlyphOutline& m_out;
    std::pair<double, double> m_last{0.0, 0.0};
};

} // namespace

// The very mutex that the functions below take. Being recursive, it lets a thread that holds it
// call them without deadlock.
std::recursive_mutex& GlyphLock()
{
    return FontStore::Instance().Lock();
}

bool HasFontFamily(const std::string& family)
{
    std::lock_guard<std::recursive_mutex> hold(FontStore::Instance().Lock());
    return FontStore::Instance().HasFamily(family);
}

bool OutlineText(const std::u16string& text, const std::string& family, bool bold, bool italic, bool underline,
                 double emHeight, GlyphOutline& out)
{
    out = GlyphOutline{};
    // The first test also refuses NaN, the second infinity.
    if (!(emHeight > 0.0) || !std::isfinite(emHeight))
        return false;
    std::lock_guard<std::recursive_mutex> hold(FontStore::Instance().Lock());
    FT_Face face = FontStore::Instance().Face(family, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR,
                                              italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The em size is the divisor of the scale, so a face that reports none is refused.
    if (!face || face->units_per_EM == 0)
        return false;
    const double scale = emHeight / face->units_per_EM;
    const bool scalable = FT_IS_SCALABLE(face);
    ForEachCodePoint(text, [&](char32_t c) {
        // Unscaled and unhinted: the outline is the designer's, scaled exactly afterwards.
        if (!scalable || FT_Load_Char(face, c, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return;
        // The sink takes the advance so far as its pen position, so the glyph's own advance is
        // added only after its outline is collected. A character that fails to load adds neither
        // shape nor width.
        FigureSink sink(scale, out.advance, out);
        sink.m_emHeight = emHeight;
        FT_Outline_Decompose(&face->glyph->outline, &FigureSink::Funcs(), &sink);
        out.advance += face->glyph->metrics.horiAdvance * scale;
    });
    if (underline && out.advance > 0.0) {
        // For 1000 units to the em and an emHeight of 100 the scale is 0.1: a thickness of 50 at
        // position -100 becomes a bar of 5 centred on -10, from -7.5 down to -12.5. FreeType gives
        // the position as the bar's centre.
        const double thickness = std::max(1.0, face->underline_thickness * scale);
        const double middle = face->underline_position * scale;
        const double top = middle + thickness / 2, bottom = middle - thickness / 2;
        // Drawn the way the glyphs' outer contours run, so the non-zero fill joins them.
        out.figures.push_back({{0.0, top}, {out.advance, top}, {out.advance, bottom}, {0.0, bottom}});
    }
    return true;
}

bool MeasureText(const std::u16string& text, const std::string& family, double pixelSize, TextExtent& extent)
{
    extent = TextExtent{};
    std::lock_guard<std::recursive_mutex> hold(FontStore::Instance().Lock());
    FT_Face face = SizedFace(family, pixelSize);
    if (!face)
        return false;
    extent.ascent = face->size->metrics.ascender / 64.0;
    extent.height = (face->size->metrics.ascender - face->size->metrics.descender) / 64.0;
    // Empty text still reports the ascent and succeeds, but takes up no height.
    if (text.empty())
        extent.height = 0.0;
    ForEachCodePoint(text, [&](char32_t c) {
        // Loaded with the default hinting, as DrawText's rendering does, so both use the same
        // advances, which come in 64ths of a pixel.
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
    std::lock_guard<std::recursive_mutex> hold(FontStore::Instance().Lock());
    FT_Face face = SizedFace(family, pixelSize);
    if (!face)
        return false;
    const double ascent = face->size->metrics.ascender / 64.0;
    const double lineHeight = (face->size->metrics.ascender - face->size->metrics.descender) / 64.0;
    // Centres the line box on middleY, then goes down from its top by the ascent. With middleY 50,
    // a line height of 20 and an ascent of 15, the baseline is row 55. It is rounded once, so all
    // glyphs share it.
    const int baseline = static_cast<int>(std::lround(middleY - lineHeight / 2.0 + ascent));
    double penX = x;
    ForEachCodePoint(text, [&](char32_t c) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            return;
        // The slot belongs to the face and is overwritten by the next load, so everything needed
        // from it is used within this call.
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& coverage = glyph->bitmap;
        const int left = static_cast<int>(std::lround(penX)) + glyph->bitmap_left;
        const int top = baseline - glyph->bitmap_top;
        // Other bitmap kinds, such as one bit per pixel, draw nothing, yet the pen still moves on.
        if (coverage.pixel_mode == FT_PIXEL_MODE_GRAY)
            for (unsigned row = 0; row < coverage.rows; ++row) {
                const int y = top + static_cast<int>(row);
                if (y < 0 || y >= target.height)
                    continue;
                // The cast keeps the product signed: row is unsigned and would turn a negative
                // pitch into a huge offset.
                const unsigned char* source = coverage.buffer + static_cast<std::ptrdiff_t>(row) * coverage.pitch;
                for (unsigned column = 0; column < coverage.width; ++column) {
                    const int px = left + static_cast<int>(column);
                    if (px < 0 || px >= target.width || source[column] == 0)
                        continue;
                    BYTE* pixel = target.Row(y) + px * 4;
                    // Scales coverage by opacity with rounding: 255 at opacity 128 gives 128. The
                    // colour is stored at full strength, so soft edges live in the alpha alone.
                    const BYTE alpha = static_cast<BYTE>((source[column] * opacity + 127) / 255);
                    pixel[0] = static_cast<BYTE>(colour >> 16);
                    pixel[1] = static_cast<BYTE>(colour >> 8);
                    pixel[2] = static_cast<BYTE>(colour);
                    // Where neighbouring glyphs overlap, the stronger alpha stays, so the faint
                    // edge of one doesn't thin the ink of another.
                    pixel[3] = std::max(pixel[3], alpha);
                }
            }
        penX += glyph->advance.x / 64.0;
    });
    return true;
}

} // namespace Imaging
