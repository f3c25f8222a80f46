/*
 * Chooses the background setter for a desktop from its list of names and holds helpers for running
 * programs and building file URIs. ForSession reads the list from the environment and passes it to
 * ForDesktop, which fills in a default runner and then tests the desktop families in order. The
 * GNOME and Xfce setters take over the runner, while the Plasma one is built without it.
 */
#include "platform/uihost/host/DesktopBackground.h"

#include "platform/core/DesktopLaunch.h"
#include "platform/uihost/host/GnomeDesktopBackground.h"
#include "platform/uihost/host/PlasmaDesktopBackground.h"
#include "platform/uihost/host/XfceDesktopBackground.h"

#include <cstdlib>

namespace {

BOOL RunInstalledProgram(const CString& program, const std::vector<CString>& arguments, CString* output)
{
    // Starts as a failure, so a launch that never sets it cannot pass for status 0.
    DWORD exitCode = 1;
    const BOOL ran = output ? LaunchProgramForOutput(program, arguments, *output, &exitCode)
                            : LaunchProgram(program, arguments, &exitCode);
    return ran && exitCode == 0 ? TRUE : FALSE;
}

BOOL Names(const CString& names, std::initializer_list<const char16_t*> wanted)
{
    int start = 0;
    // For "ubuntu:GNOME" the pieces are 0 to 6 and 7 to 12; start then becomes 13, past the length
    // of 12, and the loop ends. Pieces are upper-cased, so the wanted names must be in capitals.
    while (start <= names.GetLength()) {
        int end = names.Find(u':', start);
        if (end < 0)
            end = names.GetLength();
        CString name = names.Mid(start, end - start);
        name.MakeUpper();
        for (const char16_t* one : wanted)
            if (name == CString(one))
                return TRUE;
        start = end + 1;
    }
    return FALSE;
}

} // namespace

std::unique_ptr<DesktopBackground> DesktopBackground::ForSession(ProgramRunner runner)
{
    const char* names = std::getenv("XDG_CURRENT_DESKTOP");
    return ForDesktop(CString::FromUtf8(names ? names : ""), std::move(runner));
}

std::unique_ptr<DesktopBackground> DesktopBackground::ForDesktop(const CString& desktopNames, ProgramRunner runner)
{
    if (!runner)
        runner = &RunInstalledProgram;
    // The first matching family wins, whatever the order within the list.
    if (Names(desktopNames, {u"KDE"}))
        return std::make_unique<PlasmaDesktopBackground>();
    if (Names(desktopNames, {u"XFCE"}))
        return std::make_unique<XfceDesktopBackground>(std::move(runner));
    if (Names(desktopNames, {u"GNOME", u"UNITY", u"BUDGIE", u"PANTHEON", u"GNOME-CLASSIC", u"GNOME-FLASHBACK"}))
        return std::make_unique<GnomeDesktopBackground>(std::move(runner));
    return nullptr;
}

CString DesktopBackground::FileUri(const CString& path)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    // The bytes must be unsigned for the shift to index Hex within 0 to 15; a space, 0x20, becomes
    // "%20".
    for (const unsigned char c : path.ToUtf8()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += char(c);
        } else {
            uri += '%';
            uri += Hex[c >> 4];
            uri += Hex[c & 15];
        }
    }
    return CString::FromUtf8(uri);
}
