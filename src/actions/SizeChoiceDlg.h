#pragma once
// SizeChoiceDlg: the dialogs that ask how large the photos sent somewhere may be: a row of radio
// buttons whose last choice limits the size to the number in an edit with its spin button, which
// only that choice enables; the two choices before it are a small and a large size. Each dialog
// gives its template, its controls, its sizes, its help topic and its settings.
#include "outside/ui/Dialog.h"
#include "platform/core/CString.h"

class LocalMachine;

class SizeChoiceDlg : public OUIDialog {
public:
    static constexpr int MaxSize = 32767;

    enum SizeType { KeepOriginal = 0, Small = 1, Large = 2, Limit = 3 };
    struct Controls {
        UINT firstRadio;
        UINT size;
        UINT sizeSpin;
        int smallSize;
        int largeSize;
        const char16_t* helpTopic;
    };

    SizeChoiceDlg(UINT templateId, const Controls& controls, const LocalMachine& machine, int sizeChoice, int size,
                  CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int GetSizeChoice() const { return m_sizeChoice; }
    int GetTypedSize() const { return m_size; }
    BOOL KeepsOriginalDimensions() const { return m_sizeChoice == KeepOriginal ? TRUE : FALSE; }
    // The longest side the photos may have: the small or the large size, else the typed one.
    int GetChosenSize() const;

protected:
    // A radio button was clicked: the choice is read and the size controls follow it.
    void OnSizeChoiceClicked();
    void ApplyControlStates();
    void OnHelpTopic();

    Controls m_controls;
    const LocalMachine& m_machine;
    int m_sizeChoice;
    int m_size;
};
