/*
 * Tests by bit masks which receivers a hint addresses, and sends hints to the open album.
 */
#include "src/document/Hint.h"

#include "src/document/LumivaultDoc.h"

IMPLEMENT_DYNCREATE(Hint, CObject)

void Hint::CopyFrom(const Hint& other)
{
    m_id = other.m_id;
    m_step = other.m_step;
    m_receivers = other.m_receivers;
    m_modeMask = other.m_modeMask;
}

BOOL Hint::Concerns(int kind, int modeId) const
{
    if ((kind & m_receivers) == 0)
        return FALSE;
    if (kind != HintReceiverAlbumView || m_modeMask == 0)
        return TRUE;
    // One shared bit is enough: mask 44 (32+8+4) admits mode 4, but not mode 16.
    return (modeId & m_modeMask) != 0 ? TRUE : FALSE;
}

BOOL Hint::RepaintsReceiver(UINT code, int kind, int modeId) const
{
    if (code != HintBroadcastCode)
        return TRUE;
    // The 1 is only a filler, since Concerns reads the mode for the album view alone.
    return Concerns(kind, kind == HintReceiverAlbumView ? modeId : 1);
}

void BroadcastToAlbum(Hint& hint)
{
    if (g_pAlbumDoc)
        g_pAlbumDoc->BroadcastHint(HintBroadcastCode, &hint);
}

