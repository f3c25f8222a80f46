#pragma once
// The design wizard's commands: every change made inside the open design (pages added, deleted
// and activated, a layout or background applied, a template flowed again, a photo set or nudged,
// the title's attributes, a page to draw again). Each is run once, by taking a reference, Do and
// dropping it; none reaches the album's undo stacks, and Undo and Redo do nothing. Do marks the
// open design modified when the command's flag says so, and sends the command's design hint.
#include "src/design/model/XmlDesignPagePreserve.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/document/Cmd.h"
#include "src/document/Hint.h"

class CmdXmlDesignWizard : public Cmd {
    DECLARE_DYNAMIC(CmdXmlDesignWizard)

public:
    using Cmd::Cmd;
    // The open design's modified flag, never the album's.
    void SetDocumentModified() override;

protected:
    // Step 1, receivers 0, through the album's broadcast.
    static void Broadcast(Hint& hint);
    static void SendPageHint(int id, XmlDesignPage* page);
};

// A command about one page, which it keeps alive while it exists.
class CmdXmlDesignWizardPage : public CmdXmlDesignWizard {
    DECLARE_DYNAMIC(CmdXmlDesignWizardPage)

public:
    CmdXmlDesignWizardPage(UINT undoTextId, BOOL modifies, XmlDesignWizardPage* page);
    ~CmdXmlDesignWizardPage() override;

protected:
    Kernel::CPtr<XmlDesignWizardPage> m_page;
};

class CmdXmlDesignWizardSetActivePage : public CmdXmlDesignWizard {
    DECLARE_DYNAMIC(CmdXmlDesignWizardSetActivePage)

public:
    // An index outside the list clears the active page.
    CmdXmlDesignWizardSetActivePage(UINT undoTextId, BOOL modifies, int pageIndex);
    void Do() override;

private:
    int m_pageIndex;
};

class CmdXmlDesignWizardReflowPages : public CmdXmlDesignWizard {
    DECLARE_DYNAMIC(CmdXmlDesignWizardReflowPages)

public:
    CmdXmlDesignWizardReflowPages(UINT undoTextId, BOOL modifies, const CString& templateName,
                                  const XmlDesignPagePreserve& preserve, int reset);
    void Do() override;

private:
    CString m_templateName;
    XmlDesignPagePreserve m_preserve;
    int m_reset;
};

class CmdXmlDesignWizardPageAdd : public CmdXmlDesignWizardPage {
    DECLARE_DYNAMIC(CmdXmlDesignWizardPageAdd)

public:
    // A copy of the reference page at the index, its placeholders emptied with clearPhotos.
    CmdXmlDesignWizardPageAdd(UINT undoTextId, BOOL modifies, XmlDesignWizardPage* reference, int insertIndex,
                              int clearPhotos);
    void Do() override;

private:
    int m_clearPhotos;
    int m_insertIndex;
};

class CmdXmlDesignWizardPageApplyXml : public CmdXmlDesignWizardPage {
    DECLARE_DYNAMIC(CmdXmlDesignWizardPageApplyXml)

public:
    // A layout or a background of the library.
    CmdXmlDesignWizardPageApplyXml(UINT undoTextId, BOOL modifies, XmlDesignWizardPage* page, XmlObject* object);
    void Do() override;

private:
    Kernel::CPtr<XmlObject> m_object;
};

class CmdXmlDesignWizardPageDelete : public CmdXmlDesignWizardPage {
    DECLARE_DYNAMIC(CmdXmlDesignWizardPageDelete)

public:
    using CmdXmlDesignWizardPage::CmdXmlDesignWizardPage;
    // The page after the deleted one becomes active, or the one before when it was the last.
    void Do() override;
};

class CmdXmlDesignWizardPageInvalidate : public CmdXmlDesignWizardPage {
    DECLARE_DYNAMIC(CmdXmlDesignWizardPageInvalidate)

public:
    CmdXmlDesignWizardPageInvalidate(UINT undoTextId, BOOL modifies, XmlDesignWizardPage* page, int canvas,
                                     int render);
    CmdXmlDesignWizardPageInvalidate(UINT undoTextId, BOOL modifies, XmlDesignWizardPage* page, int parts, int canvas,
                                     int render);
    void Do() override;

private:
    int m_canvas;
    int m_render;
    int m_parts = PagePartsAll;
};

class CmdXmlDesignWizardPageTitleAtts : public CmdXmlDesignWizardPage {
    DECLARE_DYNAMIC(CmdXmlDesignWizardPageTitleAtts)

public:
    CmdXmlDesignWizardPageTitleAtts(UINT undoTextId, BOOL modifies, XmlDesignWizardPage* page, const CString& text,
                                    const CString& font, int pointSize, int bold, int italic, int underline);
    void Do() override;

private:
    CString m_text;
    CString m_font;
    int m_pointSize;
    int m_bold;
    int m_italic;
    int m_underline;
};

class CmdXmlDesignWizardSetPhotoPath : public CmdXmlDesignWizardPage {
    DECLARE_DYNAMIC(CmdXmlDesignWizardSetPhotoPath)

public:
    CmdXmlDesignWizardSetPhotoPath(UINT undoTextId, BOOL modifies, XmlDesignWizardPage* page, int placeholder,
                                   const GUID& photo);
    void Do() override;

private:
    int m_placeholder;
    GUID m_photo;
};

class CmdXmlDesignWizardNudgePhoto : public CmdXmlDesignWizardPage {
    DECLARE_DYNAMIC(CmdXmlDesignWizardNudgePhoto)

public:
    CmdXmlDesignWizardNudgePhoto(UINT undoTextId, BOOL modifies, XmlDesignWizardPage* page, int placeholder,
                                 int nudgeKind, int stepPixels, double amount, int nudgeMode);
    void Do() override;

private:
    int m_nudgeKind;
    int m_placeholder;
    int m_nudgeMode;
    int m_stepPixels;
    double m_amount;
};

// Runs a command once as the wizard's callers do: a reference, Do, the reference dropped (so a
// command made for the call, held by nobody else, ends with it).
void RunWizardCommand(Cmd* command);
