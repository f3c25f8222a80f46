#pragma once
// PhotowellInfoMode: the Album view (mode 64): an information area above an embedded photowell.
// The photowell is a swatch running PhotowellInfoSwatchMode (128), which shows the album through
// the tag search; the area on show is the tag-search area, the import area or none, chosen by
// the information-area type, which persists in the user's settings and steps through Back and
// Forward. The mode owns its areas, its layout and the swatch window.
#include <vector>

#include "platform/core/Geometry.h"
#include "src/views/AlbumModeContentHelper.h"
#include "src/views/AlbumModeRenderer.h"
#include "src/views/AlbumViewMode.h"

class PhotowellInfoArea;
class PhotowellInfoModeLayout;
class PhotowellMode;
class PhotowellSwatch;

class PhotowellInfoMode : public AlbumViewMode {
public:
    PhotowellInfoMode();
    ~PhotowellInfoMode() override;

    int Attach(CWnd* view) override;
    void Detach() override;
    void Activate() override;
    BOOL OnHint(Hint* hint) override;
    void RecalcLayout() override;
    void OnContextMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand) override;
    void OnContextMenuCommand(CMenu* menu, CPoint* screenPoint, UINT command) override;
    void OnContextMenuClosed() override;
    int EndToolEdits() override;
    int GetEditState() override;
    void OnModeSelected() override;
    // The swatch's photowell keeps the Album view's state.
    void SaveViewState() override;
    void RestoreViewState() override;
    void OnSetFocus(CWnd* oldWindow) override;
    void OnKillFocus(CWnd* newWindow) override;
    // The view never scrolls in this mode: the swatch scrolls itself.
    void UpdateScrollBars() override;
    BOOL CreateCommandTargets() override;

    virtual void CreateLayout();
    virtual AlbumModeContentHelper* CreateContentHelper();
    virtual AlbumModeRenderer* CreateRenderer();
    virtual void AddCommandTarget();

    // Shows the area of the type (0 none), stored as the user's choice; the type already shown
    // is refreshed. A type no area has changes nothing on screen.
    void SetAreaType(int type);
    // The type of the area on show, 0 for none.
    int GetAreaType() const;
    PhotowellInfoArea* GetCurrentArea() const { return m_currentArea; }
    const std::vector<PhotowellInfoArea*>& GetAreas() const { return m_areas; }
    PhotowellInfoModeLayout* GetLayout() const { return m_layout; }
    PhotowellSwatch* GetSwatch() const { return m_swatch; }
    BOOL HasSwatchMode() const;
    // The embedded photowell, or null while the swatch, its window or its mode is missing.
    PhotowellMode* GetSwatchMode() const;

    void CreateAreas();
    void DestroyAreas();
    void PositionWindows();

protected:
    std::vector<PhotowellInfoArea*> m_areas;
    PhotowellInfoArea* m_currentArea = nullptr;
    PhotowellInfoModeLayout* m_layout = nullptr;
    PhotowellSwatch* m_swatch = nullptr;
    HWND m_swatchWindow = nullptr;
};

// Colours of the information mode's margins.
class PhotowellInfoModeContentHelper : public AlbumModeContentHelper {
public:
    void Attach(PhotowellInfoMode* mode);
    void LoadColours() override;
    PhotowellInfoMode* GetInfoMode() const { return m_infoMode; }
    // 60 % of the face and 40 % of white, opaque.
    AlphaColorRef GetLightColour() const { return m_light; }

private:
    PhotowellInfoMode* m_infoMode = nullptr;
    AlphaColorRef m_light = 0;
};

// Paints the margins right of and below the area, which neither the area nor the swatch covers.
class PhotowellInfoModeRenderer : public AlbumModeRenderer {
public:
    PhotowellInfoModeRenderer(CWnd* view, PhotowellInfoMode* mode) : AlbumModeRenderer(view, mode), m_infoMode(mode) {}
    void Draw(CDC* dc) override;
    // The strips left, top, right and bottom of the area grown by the margins, empty ones left out.
    static void GetMarginStrips(const CRect& area, const CRect& margins, std::vector<CRect>& out);

private:
    PhotowellInfoMode* m_infoMode;
};

// The main album view's mode when it is the information mode, else null.
PhotowellInfoMode* GetActiveInfoMode();
// That mode's photowell, or null.
PhotowellMode* GetActiveInfoSwatchMode();
