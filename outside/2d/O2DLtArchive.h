#pragma once
// The archive form of the scale and the translation: their two factors or distances as
// doubles, x first.
#include "outside/2d/O2DLt.h"
#include "platform/archive/Archive.h"

CArchive& operator<<(CArchive& ar, const O2DLtScale& scale);
CArchive& operator>>(CArchive& ar, O2DLtScale& scale);
CArchive& operator<<(CArchive& ar, const O2DLtTranslate& translate);
CArchive& operator>>(CArchive& ar, O2DLtTranslate& translate);
