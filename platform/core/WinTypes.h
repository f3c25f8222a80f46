/*
 * Gives Windows type names, handle types and helper macros fixed meanings on Linux. The integer
 * aliases rest on the fixed-width types, so packing and unpacking macros such as MAKELONG and
 * LOWORD work on the same bits whatever the size of long. The word, message parameter and colour
 * macros build on each other, so a change to LOWORD or MAKELONG reaches the others.
 */
#pragma once
// The integer, character and handle types the program is written in, with Windows' widths
// (so DWORD stays 32 bits on LP64), and the small macros that go with them.
#include <cassert>
#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using ULONG = std::uint32_t;
using USHORT = std::uint16_t;
using UCHAR = std::uint8_t;
using LONG = std::int32_t;
using INT = std::int32_t;
using SHORT = std::int16_t;
using CHAR = char;
using BOOL = std::int32_t;
using BOOLEAN = std::uint8_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORDLONG = std::uint64_t;
using DWORD64 = std::uint64_t;
using UINT64 = std::uint64_t;
using INT64 = std::int64_t;
using UINT32 = std::uint32_t;
using INT32 = std::int32_t;
using FLOAT = float;
using DOUBLE = double;

using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = std::int32_t;
using ATOM = WORD;

// Strings are UTF-16 code units, as the program's strings always were.
using WCHAR = char16_t;
using TCHAR = char16_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = char16_t*;
using LPCWSTR = const char16_t*;
using LPTSTR = char16_t*;
using LPCTSTR = const char16_t*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPBOOL = BOOL*;

// The u is pasted onto the argument as written, so this works on literals only: _T("a") becomes
// u"a".
#define _T(x) u##x
#define TEXT(x) u##x

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are opaque pointers; each kind is its own type so they do not mix silently.
#define LUMIVAULT_DECLARE_HANDLE(name) struct name##__; using name = name##__*
using HANDLE = void*;
// Each line declares a struct that is not defined here and a pointer to it, so passing an HDC for
// an HWND does not compile. Any of them still converts to HANDLE, which is void*, but coming back
// takes a cast.
LUMIVAULT_DECLARE_HANDLE(HWND);
LUMIVAULT_DECLARE_HANDLE(HINSTANCE);
LUMIVAULT_DECLARE_HANDLE(HDC);
LUMIVAULT_DECLARE_HANDLE(HGDIOBJ__BASE);
LUMIVAULT_DECLARE_HANDLE(HBITMAP);
LUMIVAULT_DECLARE_HANDLE(HFONT);
LUMIVAULT_DECLARE_HANDLE(HBRUSH);
LUMIVAULT_DECLARE_HANDLE(HPEN);
LUMIVAULT_DECLARE_HANDLE(HRGN);
LUMIVAULT_DECLARE_HANDLE(HPALETTE);
LUMIVAULT_DECLARE_HANDLE(HICON);
LUMIVAULT_DECLARE_HANDLE(HMENU);
LUMIVAULT_DECLARE_HANDLE(HACCEL);
LUMIVAULT_DECLARE_HANDLE(HKEY);
LUMIVAULT_DECLARE_HANDLE(HMONITOR);
LUMIVAULT_DECLARE_HANDLE(HHOOK);
LUMIVAULT_DECLARE_HANDLE(HIMAGELIST);
LUMIVAULT_DECLARE_HANDLE(HTREEITEM);
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HGDIOBJ = void*;
using HGLOBAL = void*;
using HLOCAL = void*;

// All bits are set, so this value is not null and a test against nullptr does not detect it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))
#define INFINITE 0xFFFFFFFFu

// Linux paths are longer than Windows' 260 characters; buffers sized by MAX_PATH must hold them.
#ifndef MAX_PATH
#define MAX_PATH 4096
#endif
#define _MAX_PATH MAX_PATH

// The first argument is the low half: MAKEWORD(0x34, 0x12) is 0x1234. The casts cut each argument
// to its own width before the shift.
#define MAKEWORD(a, b) (static_cast<WORD>((static_cast<BYTE>(a)) | (static_cast<WORD>(static_cast<BYTE>(b)) << 8)))
#define MAKELONG(a, b) (static_cast<LONG>((static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
// Bits above the lower 32 are dropped, so a 64-bit WPARAM or LPARAM gives the same result as its
// low DWORD.
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define LOBYTE(w) (static_cast<BYTE>(static_cast<DWORD_PTR>(w) & 0xff))
#define HIBYTE(w) (static_cast<BYTE>((static_cast<DWORD_PTR>(w) >> 8) & 0xff))
// MAKELONG is negative when the high word is 0x8000 or more. Going through DWORD stops the sign
// from filling the upper half of a 64-bit value: MAKEWPARAM(0, 0x8000) is 0x80000000.
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELRESULT(l, h) (static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(l, h))))
// The cast to short restores the sign, so a low word of 0xFFFB is read as -5 and not 65531.
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))

#define S_OK (static_cast<HRESULT>(0))
#define S_FALSE (static_cast<HRESULT>(1))
// The failure codes have the top bit set and become negative as a 32-bit HRESULT, which is what
// SUCCEEDED and FAILED test. S_FALSE is 1 and therefore counts as success.
#define E_NOTIMPL (static_cast<HRESULT>(0x80004001))
#define E_NOINTERFACE (static_cast<HRESULT>(0x80004002))
#define E_POINTER (static_cast<HRESULT>(0x80004003))
#define E_ABORT (static_cast<HRESULT>(0x80004004))
#define E_FAIL (static_cast<HRESULT>(0x80004005))
#define E_UNEXPECTED (static_cast<HRESULT>(0x8000FFFF))
#define E_ACCESSDENIED (static_cast<HRESULT>(0x80070005))
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000E))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057))
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

// Needs a real array; for a pointer it would divide the pointer's own size by the element size.
#define _countof(array) (sizeof(array) / sizeof((array)[0]))
#define UNREFERENCED_PARAMETER(p) ((void)(p))

#ifdef NDEBUG
#define ASSERT(f) ((void)0)
// With NDEBUG, VERIFY still evaluates its expression while ASSERT drops it, so a call whose effect
// is needed belongs in VERIFY.
#define VERIFY(f) ((void)(f))
#else
#define ASSERT(f) assert(f)
#define VERIFY(f) assert(f)
#endif
#define ASSERT_VALID(p) ((void)0)
// The arguments are discarded unevaluated in both build kinds, so they must not carry side
// effects.
#define TRACE(...) ((void)0)

// Colours are 0x00BBGGRR, as the program stores them.
using COLORREF = DWORD;
// Red is the lowest byte: RGB(0x11, 0x22, 0x33) is 0x00332211.
#define RGB(r, g, b) (static_cast<COLORREF>((static_cast<BYTE>(r)) | (static_cast<DWORD>(static_cast<BYTE>(g)) << 8) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
// The cast to WORD leaves 0x2211 of that example, and the shift then gives 0x22.
#define GetGValue(rgb) (LOBYTE(static_cast<WORD>(rgb) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
// The top byte is set here, while RGB leaves it zero, so no colour built by RGB equals this value.
#define CLR_NONE 0xFFFFFFFFu
#define CLR_INVALID 0xFFFFFFFFu
