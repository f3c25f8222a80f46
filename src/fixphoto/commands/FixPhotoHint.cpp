/*
 * Registers the hint classes for run-time creation and copies hints field by field, each subclass
 * letting the base copy sender, id and step before adding its own data.
 */
#include "src/fixphoto/commands/FixPhotoHint.h"

IMPLEMENT_DYNCREATE(FixPhotoHint, CObject)
IMPLEMENT_DYNCREATE(FixPhotoTransformHint, FixPhotoHint)
IMPLEMENT_DYNCREATE(FixPhotoCropHint, FixPhotoHint)
IMPLEMENT_DYNCREATE(FixPhotoBitmapWndHint, FixPhotoHint)

void FixPhotoHint::CopyFrom(const FixPhotoHint& other)
{
    m_sender = other.m_sender;
    m_id = other.m_id;
    m_step = other.m_step;
}

void FixPhotoTransformHint::CopyFrom(const FixPhotoTransformHint& other)
{
    FixPhotoHint::CopyFrom(other);
    m_before = other.m_before;
    m_after = other.m_after;
    m_baked = other.m_baked;
    m_bitmapBefore = other.m_bitmapBefore;
    m_bitmapAfter = other.m_bitmapAfter;
}

void FixPhotoCropHint::CopyFrom(const FixPhotoCropHint& other)
{
    FixPhotoHint::CopyFrom(other);
    m_before = other.m_before;
    m_after = other.m_after;
}

void FixPhotoBitmapWndHint::CopyFrom(const FixPhotoBitmapWndHint& other)
{
    FixPhotoHint::CopyFrom(other);
    // Only the pointer is copied, so both hints then refer to the same view.
    m_view = other.m_view;
}
