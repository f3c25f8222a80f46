/*
 * Adds the banner colours and the "Auto Tag" icon to what the photowell helper loads. Each loading
 * or releasing override runs the base version first, and the icon is let go on release as well as
 * on destruction.
 */
#include "src/views/folder/FolderModeContentHelper.h"

#include "platform/uihost/host/SystemInfo.h"
#include "src/views/folder/FolderMode.h"

FolderModeContentHelper::~FolderModeContentHelper()
{
    m_autoTagIcon = nullptr;
}

void FolderModeContentHelper::BindFolder(FolderMode* mode)
{
    // Overrides reached from Bind still see the earlier m_mode, which is null on a first binding.
    Bind(mode);
    m_mode = mode;
}

void FolderModeContentHelper::LoadColours()
{
    PhotowellModeContentHelper::LoadColours();
    m_bannerStyle.LoadColours(GetSystemColour(COLOR_WINDOWTEXT), GetSystemColour(COLOR_BTNSHADOW),
                              GetSystemColour(COLOR_BTNFACE));
}

void FolderModeContentHelper::LoadPictures()
{
    PhotowellModeContentHelper::LoadPictures();
    m_autoTagIcon = LoadPicture(AutoTagIconId);
}

void FolderModeContentHelper::ReleasePictures()
{
    PhotowellModeContentHelper::ReleasePictures();
    m_autoTagIcon = nullptr;
}
