#pragma once
// The background of GNOME and the desktops built on its settings: the picture's URI in both the
// light and the dark key of org.gnome.desktop.background, and its picture options.
#include "platform/uihost/host/DesktopBackground.h"

class GnomeDesktopBackground : public DesktopBackground {
public:
    explicit GnomeDesktopBackground(ProgramRunner runner) : m_runner(std::move(runner)) {}

    BOOL SetPicture(const CString& path, Style style) override;
    // "centered", "wallpaper" or "stretched".
    static CString PictureOptions(Style style);

private:
    BOOL Set(const CString& key, const CString& value);

    ProgramRunner m_runner;
};
