#pragma once
// The background of Xfce: every backdrop of every monitor and workspace in the xfce4-desktop
// channel gets the picture (its last-image) and the style (its image-style).
#include "platform/uihost/host/DesktopBackground.h"

class XfceDesktopBackground : public DesktopBackground {
public:
    explicit XfceDesktopBackground(ProgramRunner runner) : m_runner(std::move(runner)) {}

    BOOL SetPicture(const CString& path, Style style) override;
    // Xfce's image styles: 1 centred, 2 tiled, 3 stretched.
    static int ImageStyle(Style style);
    // The last-image properties among the channel's listed property names, one a line.
    static std::vector<CString> PictureProperties(const CString& listing);

private:
    BOOL SetProperty(const CString& property, const CString& type, const CString& value);

    ProgramRunner m_runner;
};
