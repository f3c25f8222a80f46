#pragma once
// SmartTag: a top-level tag whose members are computed from each item's own data instead of
// being attached; the album holds one of each of the six kinds.
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumRecordHost.h"

#include <initializer_list>

class Cmd;

class SmartTag : public AlbumItemTag {
    DECLARE_DYNAMIC(SmartTag)

public:
    SmartTag();

    // The kinds with a settings dialog build their command there; the others build none.
    virtual void EditSettings(Cmd*& command, BOOL& accepted);
    virtual BOOL IsEmpty();

protected:
    // The installed settings dialog, for the kinds that have one; without it nothing is built.
    void RunSettingsDialog(Cmd*& command, BOOL& accepted);
};

// Runs the settings dialog of a smart tag, giving the command it built (with one reference, or
// null) and whether the tag is in use. The dialogs live above the tags, so the program installs it.
using SmartTagSettingsDialog = void (*)(SmartTag& tag, Cmd*& command, BOOL& accepted);
void SetSmartTagSettingsDialog(SmartTagSettingsDialog dialog);

// The album's top-level smart tag of that class (no reference), or null.
template <class Tag>
Tag* FindSmartTagOfClass()
{
    AlbumRecordHost* host = GetAlbumRecordHost();
    if (!host)
        return nullptr;
    CPtrArray tags;
    host->GetTopLevelTags(tags);
    for (void* entry : tags) {
        auto* tag = static_cast<AlbumItemTag*>(entry);
        if (tag && tag->IsSmart()) {
            if (auto* found = dynamic_cast<Tag*>(tag))
                return found;
        }
    }
    return nullptr;
}

// Whether the hint id is one of the listed ones.
BOOL IsHintInList(int hintId, std::initializer_list<int> ids);
