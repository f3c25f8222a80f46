#include "src/tags/SmartTag.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(SmartTag, AlbumItemTag)

SmartTag::SmartTag()
{
    m_smart = TRUE;
    m_dynamic = TRUE;
}

void SmartTag::EditSettings(Cmd*& command, BOOL& accepted)
{
    (void)command;
    (void)accepted;
}

BOOL SmartTag::IsEmpty()
{
    return FALSE;
}

BOOL IsHintInList(int hintId, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), hintId) != ids.end() ? TRUE : FALSE;
}
