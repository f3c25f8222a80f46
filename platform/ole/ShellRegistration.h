#pragma once
// The desktop's record of a document type: a shared-mime-info package that names the type for
// its extension, and a desktop entry that opens such files with the program. Both live in the
// user's data folder ($XDG_DATA_HOME), are rewritten only when they differ from what they should
// hold, and are removed again on unregistration.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ShellFileType {
    CString typeId;    // "Orvel.Lumivault": names both files
    CString typeName;  // "Lumivault Catalog": the type's description
    CString extension; // ".lmv"
    CString mimeType;  // "application/x-lumivault"
    CString appName;   // "Lumivault": the desktop entry's name
    CString program;   // absolute path of the executable; empty takes the running program's

    // "application/x-" and the application's name in lower case.
    static CString DefaultMimeType(const CString& appName);
};

namespace ShellRegistration {

// $XDG_DATA_HOME/mime/packages/<type id>.xml and $XDG_DATA_HOME/applications/<type id>.desktop.
std::filesystem::path MimePackagePath(const ShellFileType& type);
std::filesystem::path DesktopEntryPath(const ShellFileType& type);

// What the two files should hold; empty when the type cannot be described safely (a type id
// that is no plain file name, an extension or MIME type with odd characters, control
// characters in a text, a program path that is not absolute).
std::string MimePackageText(const ShellFileType& type);
std::string DesktopEntryText(const ShellFileType& type);

// Writes the files that are missing or out of date, then refreshes the desktop's caches for what
// changed. TRUE when both files hold what they should.
BOOL Register(const ShellFileType& type);
// Removes both files and refreshes the caches; TRUE when neither is left.
BOOL Unregister(const ShellFileType& type);
// Whether the two files could be written: each folder, or the nearest of its parents that
// exists, is a folder this user may write. Creates nothing.
BOOL CanWrite(const ShellFileType& type);

// Runs a tool with its arguments (argv[0] is the tool's path) and answers its exit status. The
// default starts it directly, without a shell, and waits for it; tests put their own in.
using ToolRunner = std::function<int(const std::vector<std::string>& argv)>;
void SetToolRunner(ToolRunner runner);
// The tool's path from $PATH, or empty when it is not installed.
std::string FindTool(const std::string& name);

} // namespace ShellRegistration

// Registers the type with the desktop (see ShellRegistration::Register); bCompat is kept for the
// callers that pass it, every registration here is complete.
BOOL RegisterShellFileTypes(const ShellFileType& type, BOOL bCompat = FALSE);
BOOL UnregisterShellFileTypes(const ShellFileType& type);
