#pragma once
// FlickrSizeDlg: "Flickr Upload", the largest size of the photos sent to the photo-sharing
// service, remembered in the user's settings after OK.
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"

class CurrentUser;
class LocalMachine;

class FlickrSizeDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_FLICKR_SIZE;
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/flickr.htm>ContextWindow";
    enum SizeType { KeepOriginal = 0, Small = 1, Large = 2, Limit = 3 };
    static constexpr int SmallSize = 800;
    static constexpr int LargeSize = 1200;
    static constexpr int MaxSize = 32767;

    FlickrSizeDlg(CurrentUser& user, const LocalMachine& machine, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int GetSizeType() const { return m_sizeType; }
    // The upload's parameters of the answer: unshrunk for the first choice, else the size limit.
    BOOL KeepsOriginalDimensions() const { return m_sizeType == KeepOriginal ? TRUE : FALSE; }
    int GetUploadSize() const;

protected:
    void OnSizeTypeClicked();
    void OnHelpTopic();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyControlStates();

    CurrentUser& m_user;
    const LocalMachine& m_machine;
    int m_sizeType = KeepOriginal;
    int m_size = SmallSize;
};
