#pragma once
// Resource modules: the program's own compiled tables and the optional localisation library,
// loaded by name; strings, binary resources and version values are looked up by id in them.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

struct ResourceTable;
LUMIVAULT_DECLARE_HANDLE(HRSRC);

#define MAKEINTRESOURCE(id) (reinterpret_cast<LPTSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id))))
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_RCDATA MAKEINTRESOURCE(10)

// The module holding the program's own resources.
HINSTANCE AfxGetInstanceHandle();
// The module dialogs, menus and strings are taken from; the program's own until changed.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);

// Sets the resource handle for the lifetime of the scope and puts the previous one back after.
// Scopes hold one process-wide lock (re-entrant on the same thread), so that two threads never
// switch the handle under each other.
class ResourceHandleScope {
public:
    // The localisation module, or the program's own when there is none.
    ResourceHandleScope();
    explicit ResourceHandleScope(HINSTANCE module);
    ~ResourceHandleScope();
    ResourceHandleScope(const ResourceHandleScope&) = delete;
    ResourceHandleScope& operator=(const ResourceHandleScope&) = delete;

private:
    HINSTANCE m_previous;
};

// Loads lib<name>.so from the program's own folders (beside the program, its ../lib and
// ../lib/lumivault), never from the working folder; nullptr when there is none or it exports no
// valid table. The name may hold letters, digits, '_', '-' and '.' only.
HINSTANCE LoadResourceLibrary(LPCTSTR name);
BOOL FreeResourceLibrary(HINSTANCE module);
// Wraps a table in a module handle, for tables compiled into the program.
HINSTANCE RegisterResourceTable(const ResourceTable* table);

// The string of that id in that module (the program's own when null), truncated to fit the
// buffer; 0 when the module has none. With maxCount 0 the buffer receives a pointer to the
// read-only text itself.
int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int maxCount);
BOOL LoadResourceString(HINSTANCE module, UINT id, CString& text);

// The localisation library when one was loaded and set, else the program's own module.
HINSTANCE GetLocResourceHandle();
void SetLocResourceHandle(HINSTANCE module);
// The text of a string id from the localisation module first; when it has none and noFallback
// is FALSE, from the resource handle's module and then the program's own; else empty.
CString LoadResString(UINT id, BOOL noFallback = FALSE);

HRSRC FindResource(HINSTANCE module, LPCTSTR name, LPCTSTR type);
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);

// A version value ("FileVersion", "ProductName"...) of the module, or nullptr.
LPCTSTR GetResourceVersionValue(HINSTANCE module, LPCTSTR name);
BOOL GetResourceFileVersion(HINSTANCE module, DWORD* versionMS, DWORD* versionLS);
