// The open album's pointer lives apart from the document, so that code which only reaches the
// album through it does not draw the whole document in.
#include "src/document/LumivaultDoc.h"

LumivaultDoc* g_pAlbumDoc = nullptr;
