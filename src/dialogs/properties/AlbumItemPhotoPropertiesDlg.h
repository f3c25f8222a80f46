#pragma once
// AlbumItemPhotoPropertiesDlg: the "Photo Properties" page of the item properties bar: the pixel
// size, resolution and bit depth the selected photos and videos share, and the histogram of one.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "src/dialogs/properties/AlbumItemPropertyTypeDlg.h"

#include <memory>

class HistogramWnd;

class AlbumItemPhotoPropertiesDlg : public AlbumItemPropertyTypeDlg {
public:
    static constexpr int PageId = 2;
    static constexpr UINT HistogramWndId = 321;

    AlbumItemPhotoPropertiesDlg();
    ~AlbumItemPhotoPropertiesDlg() override;

    void Refresh() override;

    // Each takes AlbumItem pointers.
    void UpdatePhotoFields(const CPtrArray& items);
    void UpdateHistogram(const CPtrArray& items);

    // The histogram window has a composer running.
    BOOL IsComposing() const;
    // The item whose histogram was asked for; GUID_NULL when none.
    GUID GetShownItemId() const;

    HistogramWnd* GetHistogramWnd() const { return m_histogramWnd.get(); }
    int GetChannel() const { return m_channel; }
    const CString& GetSizeText() const { return m_size; }
    const CString& GetResolutionText() const { return m_resolution; }
    const CString& GetBitDepthText() const { return m_bitDepth; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnChannelChange();
    DECLARE_MESSAGE_MAP()

private:
    void LayoutControls();
    // The three labels from the strings.
    void ShowFields();

    int m_channel = 0;
    CString m_size;
    CString m_resolution;
    CString m_bitDepth;
    int m_margin = 15;
    std::unique_ptr<HistogramWnd> m_histogramWnd;
    GUID m_shownItem = GUID_NULL;
};
