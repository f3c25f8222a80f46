#pragma once
// OUIBitmapManager: the command images of tool bars and menus, taken from tool-bar bitmap
// resources (a PNG strip of equal cells and a TOOLBAR list naming each cell's command).
#include <map>
#include <vector>

#include "platform/gdi/Gdi.h"

class OUIBitmapManager {
public:
    OUIBitmapManager() = default;
    ~OUIBitmapManager();
    OUIBitmapManager(const OUIBitmapManager&) = delete;
    OUIBitmapManager& operator=(const OUIBitmapManager&) = delete;

    // Adds the images of tool-bar bitmap `resourceId`; a command already known keeps its first
    // image. FALSE when the resource is missing or malformed.
    BOOL AddToolbarBitmaps(UINT resourceId);
    BOOL HasImage(UINT commandId) const;
    // The size of the command's image; 0 x 0 when it has none.
    SIZE GetImageSize(UINT commandId) const;
    size_t GetImageCount() const { return m_images.size(); }
    // Blends the command's image at (x, y), faded when disabled; FALSE when it has none.
    BOOL Draw(HDC dc, UINT commandId, int x, int y, BOOL disabled) const;

    // Limits for a strip read from the resources.
    static constexpr int kMaximumCellSide = 256;
    static constexpr size_t kMaximumCells = 1024;

private:
    struct Image {
        size_t strip;
        int left;
    };
    struct Strip {
        HBITMAP bitmap;
        SIZE cell;
    };
    std::vector<Strip> m_strips;
    std::map<UINT, Image> m_images;
};
