#pragma once
// Clipboard formats: the standard numbers, formats registered by name, and the shapes that
// describe and carry one format's data (FORMATETC, STGMEDIUM, DROPFILES, drop effects).
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#include <string>

using CLIPFORMAT = WORD;
using HDROP = HGLOBAL;
using DROPEFFECT = DWORD;
using SCODE = HRESULT;

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_HDROP 15

#define DVASPECT_CONTENT 1
#define TYMED_NULL 0
#define TYMED_HGLOBAL 1

#define DROPEFFECT_NONE 0u
#define DROPEFFECT_COPY 1u
#define DROPEFFECT_MOVE 2u
#define DROPEFFECT_LINK 4u
#define DROPEFFECT_SCROLL 0x80000000u

#define DRAGDROP_S_DROP (static_cast<SCODE>(0x00040100))
#define DRAGDROP_S_CANCEL (static_cast<SCODE>(0x00040101))
#define DRAGDROP_S_USEDEFAULTCURSORS (static_cast<SCODE>(0x00040102))
#define DV_E_FORMATETC (static_cast<HRESULT>(0x80040064))

// Registered formats take numbers from here on.
inline constexpr UINT FirstRegisteredClipboardFormat = 0xC000;

struct DVTARGETDEVICE;

struct FORMATETC {
    CLIPFORMAT cfFormat = 0;
    DVTARGETDEVICE* ptd = nullptr;
    DWORD dwAspect = 0;
    LONG lindex = 0;
    DWORD tymed = 0;
};
using LPFORMATETC = FORMATETC*;

struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    HGLOBAL hGlobal = nullptr;
    void* pUnkForRelease = nullptr;
};
using LPSTGMEDIUM = STGMEDIUM*;

// Frees the medium's block unless somebody else keeps it, and empties the medium.
void ReleaseStgMedium(STGMEDIUM* medium);

// The head of a CF_HDROP block; the names follow at pFiles.
#pragma pack(push, 1)
struct DROPFILES {
    DWORD pFiles = 0;
    POINT pt = {0, 0};
    BOOL fNC = FALSE;
    BOOL fWide = FALSE;
};
#pragma pack(pop)
static_assert(sizeof(DROPFILES) == 20);

// The same number for the same name throughout the process, from 0xC000; 0 for an empty or
// over-long name.
UINT RegisterClipboardFormat(LPCTSTR name);
// Copies a registered format's name; the characters copied, 0 for an unknown format.
int GetClipboardFormatName(UINT format, LPTSTR buffer, int bufferLength);

// The MIME type a format travels under: registered names become
// "application/x-lumivault-" and the name with every character outside [A-Za-z0-9.+-] as '_'.
// Empty for a format that has no MIME form.
std::string ClipboardFormatMimeType(UINT format);

// The file names of a CF_HDROP block: with index 0xFFFFFFFF the count; otherwise copies name
// index (truncated to the buffer, always terminated) and answers its length, or 0.
UINT DragQueryFile(HDROP drop, UINT index, LPTSTR buffer, UINT bufferLength);
// A CF_HDROP block (wide names, double-zero terminated) for the paths; nullptr for none.
HGLOBAL BuildDropFilesBlock(const CStringArray& paths);
// The names in a CF_HDROP block; at most the block's own bytes are read.
CStringArray ReadDropFilesBlock(HGLOBAL block);

// OLE start-up, for the code that expects to call it; nothing to prepare here.
HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize();
BOOL AfxOleInit();
HRESULT OleFlushClipboard();
