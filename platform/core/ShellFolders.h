#pragma once
// The user's known folders (from the XDG user directories), the private temporary folder and
// unique temporary file names.
#include "platform/core/LastError.h"
#include "platform/core/WinTypes.h"

#include <string>

#define CSIDL_DESKTOP 0x0000
#define CSIDL_PERSONAL 0x0005
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
#define CSIDL_BITBUCKET 0x000a
#define CSIDL_MYMUSIC 0x000d
#define CSIDL_MYVIDEO 0x000e
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_DRIVES 0x0011
#define CSIDL_TEMPLATES 0x0015
#define CSIDL_APPDATA 0x001a
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_INTERNET_CACHE 0x0020
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_PROGRAM_FILES 0x0026
#define CSIDL_MYPICTURES 0x0027
#define CSIDL_PROFILE 0x0028
#define CSIDL_FLAG_CREATE 0x8000
#define SHGFP_TYPE_CURRENT 0

// S_OK with the path; S_FALSE when the folder is known but does not exist (and was not to be
// created); E_FAIL for folders that are not places on disk (the computer, the Recycle Bin).
HRESULT SHGetFolderPath(HWND owner, int folder, HANDLE token, DWORD flags, LPTSTR path);
// The same, into a buffer of MAX_PATH characters; TRUE only for a folder that exists.
BOOL SHGetSpecialFolderPath(HWND owner, LPTSTR path, int folder, BOOL create);

// The user's private temporary folder, ending in "/": lumivault-<uid>, a folder of mode 0700
// owned by the user, under $TMPDIR, else /tmp. A link or a folder of someone else at that place
// is refused (0 is returned), never followed.
DWORD GetTempPath(DWORD bufferLength, LPTSTR buffer);
// True when the native path lies inside that folder. Nothing there outlives the run that wrote
// it (a run that ended badly leaves only left-overs, which the next one removes), so copies and
// saves there need not wait for the disk.
bool IsInPrivateTemporaryFolder(const std::string& nativePath);
// folder + up to three characters of the prefix + the unique number in hex + ".tmp". With
// unique 0 a free number is chosen and the file created empty with an exclusive open.
UINT GetTempFileName(LPCTSTR folder, LPCTSTR prefix, UINT unique, LPTSTR tempFileName);

inline DWORD GetTempPathW(DWORD bufferLength, LPTSTR buffer) { return GetTempPath(bufferLength, buffer); }
inline UINT GetTempFileNameW(LPCTSTR folder, LPCTSTR prefix, UINT unique, LPTSTR name)
{
    return GetTempFileName(folder, prefix, unique, name);
}

namespace ShellFolders {

// The folder a user-dirs.dirs entry (XDG_PICTURES_DIR and the like) names, else
// $HOME/<fallback>.
std::string UserDirectory(const char* key, const char* fallback);
// $XDG_DATA_HOME, else $HOME/.local/share.
std::string DataHome();
std::string HomeFolder();

} // namespace ShellFolders
