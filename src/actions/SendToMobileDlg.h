#pragma once
// SendToMobileDlg: "Send to Mobile Phone", the largest size of the photos sent to a phone,
// remembered in the user's settings after OK.
#include "resources/ResourceIds.h"
#include "src/actions/SizeChoiceDlg.h"

class CurrentUser;

class SendToMobileDlg : public SizeChoiceDlg {
public:
    static constexpr UINT IDD = IDD_SEND_TO_MOBILE;
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/By_Mobile.htm>ContextWindow";
    static constexpr int SmallSize = 96;
    static constexpr int LargeSize = 120;

    SendToMobileDlg(CurrentUser& user, const LocalMachine& machine, CWnd* parent = nullptr);

    INT_PTR DoModal() override;

protected:
    void OnSizeTypeClicked() { OnSizeChoiceClicked(); }
    DECLARE_MESSAGE_MAP()

private:
    CurrentUser& m_user;
};
