#pragma once
// The background of KDE Plasma: a script run by the Plasma shell over the session bus puts the
// picture and its fill mode into the image wallpaper of every desktop.
#include "platform/uihost/host/DesktopBackground.h"

class PlasmaDesktopBackground : public DesktopBackground {
public:
    // Hands the script to the shell; TRUE when it ran.
    using ScriptRunner = std::function<BOOL(const CString& script)>;

    // Null: the Plasma shell on the session bus.
    explicit PlasmaDesktopBackground(ScriptRunner runner = nullptr);

    BOOL SetPicture(const CString& path, Style style) override;
    // The image wallpaper's fill modes: 6 centred, 3 tiled, 0 stretched.
    static int FillMode(Style style);
    // The script that sets the picture's URI and the fill mode; the URI is quoted as a script
    // string, so no character of it can end the string.
    static CString Script(const CString& uri, int fillMode);

private:
    ScriptRunner m_runner;
};
