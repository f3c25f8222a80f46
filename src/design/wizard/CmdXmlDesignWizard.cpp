/*
 * Carries out the edits made inside the open design wizard, one command class per kind of edit. In
 * every Do here the modified flag is handled first, then the wizard, page or object needed is
 * checked, the change is made, and a hint is broadcast so that the views catch up. The wizard is
 * looked up at run time through XmlDesignWizard::GetInstance, so a command holds no pointer to it
 * and gives up quietly when none is open. Commands that change which page is active do so by
 * running a nested set-active-page command through RunWizardCommand.
 */
#include "src/design/wizard/CmdXmlDesignWizard.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/design/DesignHints.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/model/XmlDesignBackground.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWnd.h"

#include <algorithm>

// The second argument has to be the class's real C++ base, because IsKindOf walks this chain. A
// page-add command, for example, also answers as a page command and as a wizard command.
IMPLEMENT_DYNAMIC(CmdXmlDesignWizard, Cmd)
IMPLEMENT_DYNAMIC(CmdXmlDesignWizardPage, CmdXmlDesignWizard)
IMPLEMENT_DYNAMIC(CmdXmlDesignWizardSetActivePage, CmdXmlDesignWizard)
IMPLEMENT_DYNAMIC(CmdXmlDesignWizardReflowPages, CmdXmlDesignWizard)
IMPLEMENT_DYNAMIC(CmdXmlDesignWizardPageAdd, CmdXmlDesignWizardPage)
IMPLEMENT_DYNAMIC(CmdXmlDesignWizardPageApplyXml, CmdXmlDesignWizardPage)
IMPLEMENT_DYNAMIC(CmdXmlDesignWizardPageDelete, CmdXmlDesignWizardPage)
IMPLEMENT_DYNAMIC(CmdXmlDesignWizardPageInvalidate, CmdXmlDesignWizardPage)
IMPLEMENT_DYNAMIC(CmdXmlDesignWizardPageTitleAtts, CmdXmlDesignWizardPage)
IMPLEMENT_DYNAMIC(CmdXmlDesignWizardSetPhotoPath, CmdXmlDesignWizardPage)
IMPLEMENT_DYNAMIC(CmdXmlDesignWizardNudgePhoto, CmdXmlDesignWizardPage)

void RunWizardCommand(Cmd* command)
{
    // Null is accepted and does nothing, so a caller may pass on the result of a lookup unchecked.
    if (!command)
        return;
    // The reference taken here may be the only one: a new command is released after its Do.
    Kernel::CPtr<Cmd> held(command);
    held->Do();
}

void CmdXmlDesignWizard::SetDocumentModified()
{
    // Nested commands are built with FALSE, which leaves the marking to the outer command and its
    // own flag.
    if (!GetModifiesDocument())
        return;
    if (XmlDesignWizard* wizard = XmlDesignWizard::GetInstance())
        wizard->SetModified(1);
}

void CmdXmlDesignWizard::Broadcast(Hint& hint)
{
    BroadcastToAlbum(hint);
}

void CmdXmlDesignWizard::SendPageHint(int id, XmlDesignPage* page)
{
    // The hint lives on the stack and ends with this call, so a receiver may use it during the
    // broadcast but must not keep its address.
    XmlDesignWizardPageHint hint(id, HintStepDo);
    hint.SetPage(page);
    Broadcast(hint);
}

// The page may be null here; each page command's Do tests m_page before using it.
CmdXmlDesignWizardPage::CmdXmlDesignWizardPage(UINT undoTextId, BOOL modifies, XmlDesignWizardPage* page)
    : CmdXmlDesignWizard(undoTextId, modifies), m_page(page)
{
}

CmdXmlDesignWizardPage::~CmdXmlDesignWizardPage() = default;

CmdXmlDesignWizardSetActivePage::CmdXmlDesignWizardSetActivePage(UINT undoTextId, BOOL modifies, int pageIndex)
    : CmdXmlDesignWizard(undoTextId, modifies), m_pageIndex(pageIndex)
{
}

void CmdXmlDesignWizardSetActivePage::Do()
{
    SetDocumentModified();
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (!wizard)
        return;
    wizard->SetActivePage(wizard->GetPageAt(m_pageIndex));
    // The page is read back from the wizard rather than reused from the lookup, so the hint names
    // what is really active now, which may be null.
    SendPageHint(HintXmlDesignSetActivePage, wizard->GetActivePage());
}

CmdXmlDesignWizardReflowPages::CmdXmlDesignWizardReflowPages(UINT undoTextId, BOOL modifies,
                                                             const CString& templateName,
                                                             const XmlDesignPagePreserve& preserve, int reset)
    : CmdXmlDesignWizard(undoTextId, modifies), m_templateName(templateName), m_preserve(preserve), m_reset(reset)
{
}

void CmdXmlDesignWizardReflowPages::Do()
{
    SetDocumentModified();
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (!wizard)
        return;
    // With a reset the page gallery lets its cells go and the canvas drops what it drew.
    if (m_reset) {
        if (XmlDesignSwatch* gallery = wizard->GetPageGallery())
            gallery->DeleteAllCells();
        if (XmlDesignWnd* canvas = wizard->GetCanvas())
            canvas->DiscardRenderedPage();
    }
    // Page and index are both noted before the flow, since afterwards the page may no longer be in
    // the list and its old position could not be asked for.
    XmlDesignWizardPage* active = wizard->GetActivePage();
    const int index = wizard->GetActivePageIndex();
    wizard->FlowTemplate(m_templateName, m_preserve);
    // Nothing is activated when the old page is still the active one. Otherwise the old index is
    // clamped into the new list: from index 5 with 3 pages left it becomes 2, and from -1 it
    // becomes 0. The page count test also protects std::clamp, whose upper bound must not fall
    // below its lower one, as it would with no pages.
    if (wizard->GetPageCount() > 0 && (active == nullptr || wizard->GetActivePage() != active)) {
        RunWizardCommand(new CmdXmlDesignWizardSetActivePage(IDS_SET_ACTIVE_PAGE, FALSE,
                                                             std::clamp(index, 0, wizard->GetPageCount() - 1)));
    }
    // This hint names no page, because the flow concerns the whole list.
    XmlDesignWizardHint hint(HintXmlDesignReflowPages, HintStepDo);
    Broadcast(hint);
}

CmdXmlDesignWizardPageAdd::CmdXmlDesignWizardPageAdd(UINT undoTextId, BOOL modifies, XmlDesignWizardPage* reference,
                                                     int insertIndex, int clearPhotos)
    : CmdXmlDesignWizardPage(undoTextId, modifies, reference), m_clearPhotos(clearPhotos), m_insertIndex(insertIndex)
{
}

void CmdXmlDesignWizardPageAdd::Do()
{
    SetDocumentModified();
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (!m_page || !wizard)
        return;
    // The edits below go to a copy, so the reference page keeps its photos even when the new
    // page's placeholders are emptied.
    Kernel::CPtr<XmlDesignWizardPage> added(new XmlDesignWizardPage(*m_page));
    // GUID_NULL stands for a placeholder without a photo. The placeholders themselves stay, so the
    // new page keeps the reference page's arrangement.
    if (m_clearPhotos)
        for (int i = 0; i < added->GetNumPhotoItemIDs(); ++i)
            added->SetPhotoItemID(i, GUID_NULL);
    // An index beyond the end appends instead of failing. With 3 pages, index 4 appends, while
    // index 3 still goes through InsertPage and lands after the last page.
    if (wizard->GetPageCount() < m_insertIndex)
        wizard->AppendPage(added.GetPtr());
    else
        wizard->InsertPage(added.GetPtr(), m_insertIndex);
    SendPageHint(HintXmlDesignPageAdd, m_page.GetPtr());
}

CmdXmlDesignWizardPageApplyXml::CmdXmlDesignWizardPageApplyXml(UINT undoTextId, BOOL modifies,
                                                               XmlDesignWizardPage* page, XmlObject* object)
    : CmdXmlDesignWizardPage(undoTextId, modifies, page), m_object(object)
{
}

void CmdXmlDesignWizardPageApplyXml::Do()
{
    SetDocumentModified();
    if (!m_page || !m_object)
        return;
    // The object's runtime type decides what is set, and the page is given only its name. An
    // object of another type changes nothing on the page, though the hint below is still sent.
    if (dynamic_cast<XmlDesignLayout*>(m_object.GetPtr()))
        m_page->SetLayout(m_object->GetName());
    else if (dynamic_cast<XmlDesignBackground*>(m_object.GetPtr()))
        m_page->SetBackground(m_object->GetName());
    // The wizard's command states refresh at once rather than on its next idle.
    if (XmlDesignWizard* wizard = XmlDesignWizard::GetInstance(); wizard != nullptr && wizard->GetSafeHwnd())
        wizard->SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
    SendPageHint(HintXmlDesignPageApplyXml, m_page.GetPtr());
}

void CmdXmlDesignWizardPageDelete::Do()
{
    SetDocumentModified();
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (!m_page || !wizard)
        return;
    const int index = wizard->GetPageIndex(m_page.GetPtr());
    // With 4 pages, deleting index 1 selects 2, and deleting index 3, the last, selects 2 as well.
    // Deleting the only page gives -1, which lies outside the list and so leaves no page active.
    const int next = wizard->GetPageCount() == index + 1 ? index - 1 : index + 1;
    // Activation has to come before the removal, because next counts positions in the full list.
    // After deleting index 1 of 4, position 2 would already mean the page that used to be at 3.
    RunWizardCommand(new CmdXmlDesignWizardSetActivePage(IDS_SET_ACTIVE_PAGE, FALSE, next));
    wizard->RemovePage(index);
    // The page has left the wizard's list by now, but m_page still holds a reference, so the hint
    // can carry it.
    SendPageHint(HintXmlDesignPageDelete, m_page.GetPtr());
}

// This shorter form leaves m_parts at its default, which covers all parts of the page. The
// overloads differ only in argument count, and parts comes before canvas in the longer one, so
// adding an argument at the end would shift the meaning of the others.
CmdXmlDesignWizardPageInvalidate::CmdXmlDesignWizardPageInvalidate(UINT undoTextId, BOOL modifies,
                                                                   XmlDesignWizardPage* page, int canvas, int render)
    : CmdXmlDesignWizardPage(undoTextId, modifies, page), m_canvas(canvas), m_render(render)
{
}

CmdXmlDesignWizardPageInvalidate::CmdXmlDesignWizardPageInvalidate(UINT undoTextId, BOOL modifies,
                                                                   XmlDesignWizardPage* page, int parts, int canvas,
                                                                   int render)
    : CmdXmlDesignWizardPage(undoTextId, modifies, page), m_canvas(canvas), m_render(render), m_parts(parts)
{
}

void CmdXmlDesignWizardPageInvalidate::Do()
{
    SetDocumentModified();
    if (!m_page)
        return;
    m_page->InvalidateParts(static_cast<unsigned>(m_parts));
    // The page's parts are invalidated before the hint goes out, so a receiver that redraws at
    // once does not draw from stale ones. The canvas and render values are only passed on to the
    // receivers.
    XmlDesignWizardInvalidatePageHint hint(HintXmlDesignInvalidatePage, HintStepDo);
    hint.SetPage(m_page.GetPtr());
    hint.SetRender(m_canvas, m_render);
    Broadcast(hint);
}

CmdXmlDesignWizardPageTitleAtts::CmdXmlDesignWizardPageTitleAtts(UINT undoTextId, BOOL modifies,
                                                                 XmlDesignWizardPage* page, const CString& text,
                                                                 const CString& font, int pointSize, int bold,
                                                                 int italic, int underline)
    : CmdXmlDesignWizardPage(undoTextId, modifies, page), m_text(text), m_font(font), m_pointSize(pointSize),
      m_bold(bold), m_italic(italic), m_underline(underline)
{
}

void CmdXmlDesignWizardPageTitleAtts::Do()
{
    SetDocumentModified();
    if (!m_page)
        return;
    // All six attributes are overwritten together. A caller that changes just one must pass the
    // page's current values for the rest, or they are lost.
    m_page->SetTitleFont(m_font);
    m_page->SetTitleText(m_text);
    m_page->SetTitlePointSize(m_pointSize);
    m_page->SetTitleBold(m_bold);
    m_page->SetTitleItalic(m_italic);
    m_page->SetTitleUnderline(m_underline);
    SendPageHint(HintXmlDesignPageTitleAtts, m_page.GetPtr());
}

CmdXmlDesignWizardSetPhotoPath::CmdXmlDesignWizardSetPhotoPath(UINT undoTextId, BOOL modifies,
                                                               XmlDesignWizardPage* page, int placeholder,
                                                               const GUID& photo)
    : CmdXmlDesignWizardPage(undoTextId, modifies, page), m_placeholder(placeholder), m_photo(photo)
{
}

void CmdXmlDesignWizardSetPhotoPath::Do()
{
    SetDocumentModified();
    if (!m_page)
        return;
    // Passing GUID_NULL empties the placeholder, the same value the page-add command uses to clear
    // photos.
    m_page->SetPhotoItemID(m_placeholder, m_photo);
    SendPageHint(HintXmlDesignSetPhotoPath, m_page.GetPtr());
}

CmdXmlDesignWizardNudgePhoto::CmdXmlDesignWizardNudgePhoto(UINT undoTextId, BOOL modifies, XmlDesignWizardPage* page,
                                                           int placeholder, int nudgeKind, int stepPixels,
                                                           double amount, int nudgeMode)
    : CmdXmlDesignWizardPage(undoTextId, modifies, page), m_nudgeKind(nudgeKind), m_placeholder(placeholder),
      m_nudgeMode(nudgeMode), m_stepPixels(stepPixels), m_amount(amount)
{
}

void CmdXmlDesignWizardNudgePhoto::Do()
{
    SetDocumentModified();
    if (!m_page)
        return;
    // The kind is cast without a range check, so the caller must pass a value of
    // XmlDesignPage::NudgeKind. The mode has no part in the page's change and travels only in the
    // hint.
    m_page->NudgePhoto(m_placeholder, static_cast<XmlDesignPage::NudgeKind>(m_nudgeKind), m_stepPixels, m_amount);
    XmlDesignWizardPageNudgeHint hint(HintXmlDesignNudgePhoto, HintStepDo);
    hint.SetPage(m_page.GetPtr());
    hint.SetNudge(m_nudgeMode);
    Broadcast(hint);
}
