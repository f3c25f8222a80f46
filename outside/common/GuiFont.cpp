#include "outside/common/GuiFont.h"

#include "platform/gdi/Gdi.h"

namespace {

// Never deleted: controls may still hold the handle while the program shuts down.
CFont* MakeGuiFont(LONG weight)
{
    LOGFONT font{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    font.lfWeight = weight;
    auto* made = new CFont;
    made->CreateFontIndirect(&font);
    return made;
}

} // namespace

CFont* OCGuiFont::Instance()
{
    static CFont* const font = MakeGuiFont(FW_NORMAL);
    return font;
}

CFont* OCBoldGuiFont::Instance()
{
    static CFont* const font = MakeGuiFont(FW_BOLD);
    return font;
}
