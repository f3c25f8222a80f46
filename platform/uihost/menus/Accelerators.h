#pragma once
// Keyboard accelerators: tables of key and modifier combinations that turn key presses into
// commands. They act only through TranslateAccelerator, in the program's message loop.
#include "platform/ui/Messages.h"

#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};
using LPACCEL = ACCEL*;

// nullptr for an empty or too large table.
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// An accelerator resource of the program's resources (or the module's); nullptr when there is
// none or it is malformed.
HACCEL LoadAccelerators(HINSTANCE instance, LPCTSTR name);
// Copies up to `count` entries; with a null buffer, gives the number of entries.
int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count);
// A key press that matches an entry (virtual keys with the modifiers held now, else the
// character of WM_CHAR) is sent to the window as WM_COMMAND with 1 in the high word, and the
// message counts as handled. A key without Control or Alt that types a character is left to a
// focused window that wants characters (WM_GETDLGCODE with DLGC_WANTCHARS).
int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg);
