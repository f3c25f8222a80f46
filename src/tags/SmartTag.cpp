/*
 * Provides the shared base of the smart tags, with one program-wide dialog hook that
 * RunSettingsDialog calls.
 */
#include "src/tags/SmartTag.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(SmartTag, AlbumItemTag)

namespace {

SmartTagSettingsDialog g_settingsDialog = nullptr;

} // namespace

void SetSmartTagSettingsDialog(SmartTagSettingsDialog dialog)
{
    g_settingsDialog = dialog;
}

SmartTag::SmartTag()
{
    m_smart = TRUE;
    m_dynamic = TRUE;
}

// Leaves both outputs as the caller set them.
void SmartTag::EditSettings(Cmd*& command, BOOL& accepted)
{
    (void)command;
    (void)accepted;
}

void SmartTag::RunSettingsDialog(Cmd*& command, BOOL& accepted)
{
    // Cleared first, so that without an installed dialog the caller gets no command and FALSE.
    command = nullptr;
    accepted = FALSE;
    if (g_settingsDialog)
        g_settingsDialog(*this, command, accepted);
}

BOOL SmartTag::IsEmpty()
{
    return FALSE;
}

BOOL IsHintInList(int hintId, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), hintId) != ids.end() ? TRUE : FALSE;
}
