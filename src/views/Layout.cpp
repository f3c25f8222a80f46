/*
 * Runs the subclass recalculation hooks, either at once or only while the dirty flag is set.
 */
#include "src/views/Layout.h"

void Layout::Update()
{
    PreRecalculate();
    Recalculate();
}

void Layout::UpdateIfDirty()
{
    if (!m_dirty)
        return;
    Recalculate();
    m_dirty = FALSE;
}

void Layout::SetSize(CSize size)
{
    if (size.cx != m_size.cx || size.cy != m_size.cy)
        m_dirty = TRUE;
    m_size = size;
}
