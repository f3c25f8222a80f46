#pragma once
// Tag menus: pop-up menus listing tags, numbered from reserved id ranges, whose chosen entry
// attaches its tag (with the tags above it) to items or detaches it from them.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"

#include <map>

class AlbumItemTag;
class CMenu;

inline constexpr UINT TagMenuCommandFirst = 3728;
inline constexpr UINT TagDetachMenuCommandFirst = 4728;

// Command id to tag, without references; valid together with the menu it was built for.
using TagMenuMap = std::map<UINT, AlbumItemTag*>;

UINT GetTagMenuCommandCount();
UINT GetTagDetachMenuCommandCount();
BOOL IsTagMenuCommand(UINT id);
BOOL IsTagDetachMenuCommand(UINT id);

// "&" doubled, so that menus show it instead of underlining the next letter.
CString EscapeMenuText(const CString& text);

// The menu belongs to the menu manager. nextId moves past the ids used; no more than
// maxEntries tags get an entry.
BOOL BuildTagMenu(CMenu** menu, const CPtrArray& tags, UINT& nextId, BOOL noTagsEntry, UINT maxEntries,
                  BOOL submenus, TagMenuMap& map);
BOOL AddTagMenuEntry(CMenu* menu, AlbumItemTag* tag, UINT& nextId, UINT maxEntries, BOOL submenus,
                     TagMenuMap& map);

// The album's top-level tags an attach menu offers: neither smart nor the unassigned tag.
void GetAttachableTopLevelTags(CPtrArray& tags);
// The entry of the placeholder command replaced by an attach sub-menu of the candidates (a tag
// with children a sub-menu of its own) and a detach sub-menu of the attached tags. FALSE, with
// the menu as it was and both maps empty, when the placeholder is missing or a menu fails.
BOOL InsertTagMenus(CMenu* menu, UINT placeholder, const CPtrArray& candidates, const CPtrArray& attached,
                    TagMenuMap& attachMap, TagMenuMap& detachMap);

// Runs the attach or detach command of the chosen id on the undo stack; FALSE when the id is
// in neither range.
BOOL RunTagMenuCommand(UINT id, const CPtrArray& items, TagMenuMap& map);
