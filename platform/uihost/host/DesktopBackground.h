#pragma once
// The desktop's background picture, set through the settings of the desktop the session runs
// (GNOME and its kin, Xfce, KDE Plasma); which one is told by XDG_CURRENT_DESKTOP.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

class DesktopBackground {
public:
    // How the picture covers the desktop.
    enum Style { Centred = 0, Tiled = 1, Stretched = 2 };

    // Runs a program (found on PATH) with its arguments as a vector, never through a shell,
    // waits for it and gives what it wrote to its standard output when asked; TRUE when it ran
    // and ended with status 0.
    using ProgramRunner =
        std::function<BOOL(const CString& program, const std::vector<CString>& arguments, CString* output)>;

    virtual ~DesktopBackground() = default;
    // Makes the picture file the background in the style; FALSE when the desktop refused.
    virtual BOOL SetPicture(const CString& path, Style style) = 0;

    // The setter of the session's desktop, null when no known desktop runs; the programs it
    // starts go through the runner (null: the real ones).
    static std::unique_ptr<DesktopBackground> ForSession(ProgramRunner runner = nullptr);
    // The same for a desktop named as XDG_CURRENT_DESKTOP names it (a list parted by ':').
    static std::unique_ptr<DesktopBackground> ForDesktop(const CString& desktopNames, ProgramRunner runner);
    // The file URI of a local path, every byte outside the unreserved set percent-encoded.
    static CString FileUri(const CString& path);
};
