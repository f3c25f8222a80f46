#include "src/commands/CmdProjectItemUpdate.h"

#include "outside/kernel/RefCount.h"
#include "src/document/Hint.h"
#include "src/base/RefCount.h"
#include "src/items/Collection.h"

IMPLEMENT_DYNAMIC(CmdProjectItemUpdate, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdSlideShowItemUpdate, CmdProjectItemUpdate)
IMPLEMENT_DYNAMIC(CmdPrintJobItemUpdate, CmdProjectItemUpdate)
IMPLEMENT_DYNAMIC(CmdFlashSlideShowItemUpdate, CmdProjectItemUpdate)
IMPLEMENT_DYNAMIC(CmdXmlDesignItemUpdate, CmdProjectItemUpdate)
IMPLEMENT_DYNAMIC(CmdBurnSlideShowItemUpdate, CmdProjectItemUpdate)

namespace {

// Project descriptions come counted in either of the two counting schemes.
void CountReference(CObject* object, int delta)
{
    if (auto* counted = dynamic_cast<RefCount*>(object))
        delta > 0 ? counted->AddRef() : counted->Release();
    else if (auto* kernelCounted = dynamic_cast<Kernel::CRefCount*>(object))
        delta > 0 ? kernelCounted->AddRef() : kernelCounted->Release();
}

} // namespace

void ProjectDescriptionRef::Reset(CObject* object)
{
    if (object)
        CountReference(object, +1);
    CObject* old = m_object;
    m_object = object;
    if (old)
        CountReference(old, -1);
}

CmdProjectItemUpdate::CmdProjectItemUpdate(UINT undoTextId, BOOL modifiesDocument, Collection* item,
                                           const CPtrArray& newMembers, int hintId)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_item(item), m_hintId(hintId)
{
    if (m_item)
        m_item->AddRef();
    m_newMembers.Assign(newMembers);
    if (m_item) {
        CPtrArray current;
        m_item->GetMemberItems(current, FALSE);
        m_oldMembers.Assign(current);
    }
}

CmdProjectItemUpdate::~CmdProjectItemUpdate()
{
    if (m_item)
        m_item->Release();
}

void CmdProjectItemUpdate::Apply(bool previous, int step)
{
    if (m_item) {
        SetDescription(previous);
        m_item->SetMemberItems(previous ? m_oldMembers.Items() : m_newMembers.Items());
    }
    Hint hint(m_hintId, step, HintReceiverAll, 0);
    BroadcastToAlbum(hint);
}

void CmdProjectItemUpdate::Do()
{
    CmdAlbumDocument::Do();
    Apply(false, HintStepDo);
}

void CmdProjectItemUpdate::Undo()
{
    CmdAlbumDocument::Undo();
    Apply(true, HintStepUndo);
}

void CmdProjectItemUpdate::Redo()
{
    CmdAlbumDocument::Redo();
    Apply(false, HintStepRedo);
}

CmdSlideShowItemUpdate::CmdSlideShowItemUpdate(UINT undoTextId, BOOL modifiesDocument, SlideShowItem* item,
                                               const CPtrArray& newMembers, CObject* slideShow)
    : CmdProjectItemUpdate(undoTextId, modifiesDocument, item, newMembers, HintSlideShowItemUpdate),
      m_new(slideShow), m_old(item ? item->GetSlideShow() : nullptr)
{
}

void CmdSlideShowItemUpdate::SetDescription(bool previous)
{
    static_cast<SlideShowItem*>(m_item)->SetSlideShow(previous ? m_old.Get() : m_new.Get());
}

CmdPrintJobItemUpdate::CmdPrintJobItemUpdate(UINT undoTextId, BOOL modifiesDocument, PrintJobItem* item,
                                             const CPtrArray& newMembers, CObject* printInfo)
    : CmdProjectItemUpdate(undoTextId, modifiesDocument, item, newMembers, HintPrintJobItemUpdate),
      m_new(printInfo), m_old(item ? item->GetPrintInfo() : nullptr)
{
}

void CmdPrintJobItemUpdate::SetDescription(bool previous)
{
    static_cast<PrintJobItem*>(m_item)->SetPrintInfo(previous ? m_old.Get() : m_new.Get());
}

CmdFlashSlideShowItemUpdate::CmdFlashSlideShowItemUpdate(UINT undoTextId, BOOL modifiesDocument,
                                                         FlashSlideShowItem* item, const CPtrArray& newMembers,
                                                         CObject* flashSlideShow)
    : CmdProjectItemUpdate(undoTextId, modifiesDocument, item, newMembers, HintFlashSlideShowItemUpdate),
      m_new(flashSlideShow), m_old(item ? item->GetFlashSlideShow() : nullptr)
{
}

void CmdFlashSlideShowItemUpdate::SetDescription(bool previous)
{
    static_cast<FlashSlideShowItem*>(m_item)->SetFlashSlideShow(previous ? m_old.Get() : m_new.Get());
}

CmdXmlDesignItemUpdate::CmdXmlDesignItemUpdate(UINT undoTextId, BOOL modifiesDocument, XmlDesignItem* item,
                                               const CPtrArray& newMembers, const CString& designText)
    : CmdProjectItemUpdate(undoTextId, modifiesDocument, item, newMembers, HintXmlDesignItemUpdate),
      m_newText(designText)
{
    if (item)
        m_oldText = item->GetDesignText();
}

void CmdXmlDesignItemUpdate::SetDescription(bool previous)
{
    static_cast<XmlDesignItem*>(m_item)->SetDesignText(previous ? m_oldText : m_newText);
}

CmdBurnSlideShowItemUpdate::CmdBurnSlideShowItemUpdate(UINT undoTextId, BOOL modifiesDocument,
                                                       BurnSlideShowItem* item, const CPtrArray& newMembers,
                                                       const CString& contentXml, const CString& burnInfoXml)
    : CmdProjectItemUpdate(undoTextId, modifiesDocument, item, newMembers, HintBurnSlideShowItemUpdate),
      m_newContentXml(contentXml), m_newBurnInfoXml(burnInfoXml)
{
    if (item) {
        m_oldContentXml = item->GetContentXml();
        m_oldBurnInfoXml = item->GetBurnInfoXml();
    }
}

void CmdBurnSlideShowItemUpdate::SetDescription(bool previous)
{
    auto* item = static_cast<BurnSlideShowItem*>(m_item);
    item->SetContentXml(previous ? m_oldContentXml : m_newContentXml);
    item->SetBurnInfoXml(previous ? m_oldBurnInfoXml : m_newBurnInfoXml);
}
