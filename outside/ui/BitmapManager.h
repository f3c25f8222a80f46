#pragma once
// OUIBitmapManager: the command images of tool bars and menus, taken from tool-bar bitmap
// resources (a PNG strip of equal cells and a TOOLBAR list naming each cell's command); and the
// numbered pictures of one size that buttons draw, each with its disabled and indeterminate
// variants made when it is added.
#include <map>
#include <vector>

#include "platform/gdi/Gdi.h"

class OUIBitmapManager {
public:
    OUIBitmapManager() = default;
    // A manager of numbered pictures of this size.
    explicit OUIBitmapManager(SIZE pictureSize) : m_pictureSize(pictureSize) {}
    ~OUIBitmapManager();
    OUIBitmapManager(const OUIBitmapManager&) = delete;
    OUIBitmapManager& operator=(const OUIBitmapManager&) = delete;

    // Adds the images of tool-bar bitmap `resourceId`; a command already known keeps its first
    // image. FALSE when the resource is missing or malformed.
    BOOL AddToolbarBitmaps(UINT resourceId);
    // Gives the command the image of a single PNG resource of the program (replacing one it had);
    // FALSE when the resource is missing or not a picture.
    BOOL AddCommandImage(UINT commandId, UINT pngResourceId);
    BOOL HasImage(UINT commandId) const;
    // The size of the command's image; 0 x 0 when it has none.
    SIZE GetImageSize(UINT commandId) const;
    size_t GetImageCount() const { return m_images.size(); }
    // Blends the command's image at (x, y), faded when disabled; FALSE when it has none.
    BOOL Draw(HDC dc, UINT commandId, int x, int y, BOOL disabled) const;
    // The bitmap holding the command's image (32 bits, premultiplied alpha) and the image's
    // rectangle in it; nullptr when it has none.
    HBITMAP GetImageBitmap(UINT commandId, RECT& image) const;

    enum class Variant { Enabled, Disabled, Indeterminate };
    SIZE GetBitmapSize() const { return m_pictureSize; }
    // Picture `index` from the PNG resource of the module (the program's when null); FALSE when
    // it is missing or not of the manager's size.
    BOOL AddBitmap(int index, UINT resourceId, HINSTANCE module);
    // The bitmap holding the variant of picture `index` (32 bits, premultiplied alpha) and the
    // picture's top-left in it; nullptr when there is no such picture.
    HBITMAP GetBitmap(int index, Variant variant, POINT& source) const;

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
    SIZE m_pictureSize{0, 0};
    // Each picture is a strip of three cells: enabled, disabled, indeterminate.
    std::map<int, HBITMAP> m_pictures;
};

// The UI library's alpha blend of its pictures: nothing, and FALSE, for a missing context or an
// empty area; otherwise the platform's blend (a premultiplied source with AC_SRC_ALPHA).
BOOL OUIAlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                   int sourceWidth, int sourceHeight, BLENDFUNCTION blend);
