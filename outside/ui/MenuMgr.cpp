// The menu manager: named menus come from the resources each time, handed-out menus live until
// the next idle time.
#include "outside/ui/MenuMgr.h"

#include "outside/ui/BitmapManager.h"
#include "platform/ui/Resources.h"

OUIMenuMgr* OUIMenuMgr::Instance()
{
    static OUIMenuMgr manager;
    return &manager;
}

void OUIMenuMgr::SetBitmapManager(OUIBitmapManager* bitmaps)
{
    m_bitmaps = bitmaps;
    if (bitmaps == nullptr) {
        SetMenuPictureSource(nullptr);
        return;
    }
    // Read through the manager each time, so that a menu opened after the images went shows none.
    SetMenuPictureSource([](UINT command, RECT& image) -> HBITMAP {
        const OUIBitmapManager* current = Instance()->GetBitmapManager();
        return current != nullptr ? current->GetImageBitmap(command, image) : nullptr;
    });
}

void OUIMenuMgr::RegisterDefaultMenu(LPCTSTR name, UINT menuResource, int subMenuIndex)
{
    if (name != nullptr)
        m_defaults[CString(name)] = Registration{menuResource, subMenuIndex};
}

CMenu* OUIMenuMgr::GetDefaultMenu(LPCTSTR name)
{
    if (name == nullptr)
        return nullptr;
    auto it = m_defaults.find(CString(name));
    if (it == m_defaults.end())
        return nullptr;
    HMENU top = ::LoadMenu(nullptr, MAKEINTRESOURCE(it->second.menuResource));
    HMENU popup = ::GetSubMenu(top, it->second.subMenuIndex);
    if (popup != nullptr)
        ::RemoveMenu(top, static_cast<UINT>(it->second.subMenuIndex), MF_BYPOSITION); // keep it when the rest goes
    ::DestroyMenu(top);
    if (popup == nullptr)
        return nullptr;
    CMenu* menu = AllocateMenu();
    menu->Attach(popup);
    return menu;
}

CMenu* OUIMenuMgr::AllocateMenu()
{
    m_allocated.push_back(std::make_unique<CMenu>());
    return m_allocated.back().get();
}

BOOL OUIMenuMgr::OnIdle(LONG)
{
    for (auto& menu : m_allocated)
        menu->DestroyMenu();
    m_allocated.clear();
    return FALSE;
}
