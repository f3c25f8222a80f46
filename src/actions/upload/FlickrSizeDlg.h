#pragma once
// FlickrSizeDlg: "Flickr Upload", the largest size of the photos sent to the photo-sharing
// service,
// remembered in the user's settings after OK.
#include "resources/ResourceIds.h"
#include "src/actions/SizeChoiceDlg.h"

class CurrentUser;

class FlickrSizeDlg : public SizeChoiceDlg {
public:
    static constexpr UINT IDD = IDD_FLICKR_SIZE;
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/flickr.htm>ContextWindow";
    static constexpr int SmallSize = 800;
    static constexpr int LargeSize = 1200;

    FlickrSizeDlg(CurrentUser& user, const LocalMachine& machine, CWnd* parent = nullptr);

    INT_PTR DoModal() override;

    int GetSizeType() const { return GetSizeChoice(); }
    // The upload's size limit when the dimensions are not kept.
    int GetUploadSize() const { return GetChosenSize(); }

protected:
    void OnSizeTypeClicked() { OnSizeChoiceClicked(); }
    DECLARE_MESSAGE_MAP()

private:
    CurrentUser& m_user;
};
