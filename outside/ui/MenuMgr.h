#pragma once
// OUIMenuMgr: the named context menus of the program (sub-menus of a menu resource, registered
// by name), and menus handed out for one use, which the manager owns and frees at idle time.
#include <map>
#include <memory>
#include <vector>

#include "platform/core/CString.h"
#include "platform/uihost/menus/Menu.h"

class OUIBitmapManager;

class OUIMenuMgr {
public:
    static OUIMenuMgr* Instance();

    // The sub-menu at `subMenuIndex` of menu resource `menuResource` becomes the menu `name`.
    void RegisterDefaultMenu(LPCTSTR name, UINT menuResource, int subMenuIndex);
    // A fresh copy of the named menu for one use, or nullptr when the name or the resource is
    // unknown.
    CMenu* GetDefaultMenu(LPCTSTR name);
    // An empty menu object (CreatePopupMenu gives it a menu).
    CMenu* AllocateMenu();
    // Frees the menus handed out since the last idle time; FALSE: no more idle work.
    BOOL OnIdle(LONG count);
    // The command images menu items show; the manager does not own them, and null lets them go.
    void SetBitmapManager(OUIBitmapManager* bitmaps);
    OUIBitmapManager* GetBitmapManager() const { return m_bitmaps; }
    // How many handed-out menus wait to be freed.
    size_t GetAllocatedCount() const { return m_allocated.size(); }

private:
    OUIMenuMgr() = default;

    struct Registration {
        UINT menuResource;
        int subMenuIndex;
    };
    std::map<CString, Registration> m_defaults;
    std::vector<std::unique_ptr<CMenu>> m_allocated;
    OUIBitmapManager* m_bitmaps = nullptr;
};
