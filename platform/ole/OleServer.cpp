/*
 * Keeps the process's class factories in one list and gives the embedding classes their default
 * behaviour. A factory enters the list in its constructor and leaves it in its destructor, so
 * RegisterAll and RevokeAll need no other bookkeeping. Registering a factory sets a flag; the
 * desktop's files are touched by UpdateRegistry, which works on the file type that ConnectFileType
 * stored earlier.
 */
#include "platform/ole/OleServer.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct FactoryList {
    std::mutex lock;
    std::vector<COleObjectFactory*> factories;
};

FactoryList& Factories()
{
    // Built on first use, so a factory that is a global object can add itself during static
    // initialization, whatever the order.
    static FactoryList list;
    return list;
}

std::vector<COleObjectFactory*> FactoriesNow()
{
    // Callers walk a copy because Register is virtual and may create further factories, which
    // would take this non-recursive lock again.
    auto& list = Factories();
    std::lock_guard guard(list.lock);
    return list.factories;
}

} // namespace

IMPLEMENT_DYNAMIC(COleObjectFactory, CCmdTarget)
IMPLEMENT_DYNAMIC(COleTemplateServer, COleObjectFactory)
IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleServerItem, CDocItem)
IMPLEMENT_DYNAMIC(COleResizeBar, CWnd)
IMPLEMENT_DYNAMIC(COleIPFrameWnd, CFrameWnd)

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                                     LPCTSTR lpszProgID)
    : m_clsid(clsid), m_pRuntimeClass(pRuntimeClass), m_bMultiInstance(bMultiInstance),
      m_strProgID(lpszProgID ? CString(lpszProgID) : CString())
{
    auto& list = Factories();
    std::lock_guard guard(list.lock);
    list.factories.push_back(this);
}

COleObjectFactory::~COleObjectFactory()
{
    auto& list = Factories();
    std::lock_guard guard(list.lock);
    list.factories.erase(std::remove(list.factories.begin(), list.factories.end(), this), list.factories.end());
}

BOOL COleObjectFactory::Register()
{
    // A COleTemplateServer starts with a zero class id, so this answers FALSE until
    // ConnectFileType has given it one.
    if (m_clsid == GUID{})
        return FALSE;
    m_bRegistered = TRUE;
    return TRUE;
}

void COleObjectFactory::Revoke()
{
    m_bRegistered = FALSE;
}

BOOL COleObjectFactory::RegisterAll()
{
    // One failure does not stop the others, and a second call tries just those still unregistered.
    BOOL all = TRUE;
    for (COleObjectFactory* factory : FactoriesNow())
        if (!factory->IsRegistered() && !factory->Register())
            all = FALSE;
    return all;
}

void COleObjectFactory::RevokeAll()
{
    for (COleObjectFactory* factory : FactoriesNow())
        factory->Revoke();
}

COleTemplateServer::COleTemplateServer() : COleObjectFactory(GUID{}, nullptr, FALSE, nullptr) {}

void COleTemplateServer::ConnectFileType(REFCLSID clsid, const ShellFileType& type, BOOL bMultiInstance)
{
    m_clsid = clsid;
    m_bMultiInstance = bMultiInstance;
    m_strProgID = type.typeId;
    // SetProgramPath may run before the template is connected, and ConnectTemplate leaves the path
    // empty; the old path is put back unless the new type brings its own.
    const CString program = m_fileType.program;
    m_fileType = type;
    if (m_fileType.program.IsEmpty())
        m_fileType.program = program;
}

BOOL COleTemplateServer::UpdateRegistry(OLE_APPTYPE, LPCTSTR const*, LPCTSTR const*, BOOL bRegister)
{
    return bRegister ? ShellRegistration::Register(m_fileType) : ShellRegistration::Unregister(m_fileType);
}

BOOL COleTemplateServer::CanUpdateRegistry() const
{
    return ShellRegistration::CanWrite(m_fileType);
}

COleServerItem::COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete)
    : m_bAutoDelete(bAutoDelete), m_pDocument(pServerDoc)
{
}

BOOL COleServerItem::OnGetExtent(DVASPECT, CSize&)
{
    return FALSE;
}

BOOL COleResizeBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd)
        return FALSE;
    return CWnd::Create(nullptr, u"", dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*)
{
    return TRUE;
}
