#pragma once
// The server side of embedding: class factories, the template server that ties a document
// template to its class id and to the desktop's record of its file type, the server item that
// stands for an embedded document, and the frame and resize bar of in-place activation. No
// container can embed a document here, so the factories only record that they serve their
// class; registering the server is registering the file type with the desktop.
#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "platform/ole/ClipboardFormats.h"
#include "platform/ole/ShellRegistration.h"
#include "platform/ui/DocView.h"

class CArchive;
class CDC;

enum OLE_APPTYPE {
    OAT_UNKNOWN = -1,
    OAT_INPLACE_SERVER = 0,
    OAT_SERVER = 1,
    OAT_CONTAINER = 2,
    OAT_DISPATCH_OBJECT = 3,
    OAT_DOC_OBJECT_SERVER = 4,
    OAT_DOC_OBJECT_CONTAINER = 5,
};

using DVASPECT = DWORD;
#define DVASPECT_THUMBNAIL 2
#define DVASPECT_ICON 4
#define DVASPECT_DOCPRINT 8

#define AFX_IDW_RESIZE_BAR 0xE803

// A class the program can make for others; all factories of the process form one list.
class COleObjectFactory : public CCmdTarget {
    DECLARE_DYNAMIC(COleObjectFactory)
public:
    COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance, LPCTSTR lpszProgID);
    ~COleObjectFactory() override;
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    // Starts serving the class; FALSE when the factory has no class id yet.
    virtual BOOL Register();
    void Revoke();
    BOOL IsRegistered() const { return m_bRegistered; }
    REFCLSID GetClassID() const { return m_clsid; }
    BOOL IsMultiInstance() const { return m_bMultiInstance; }

    // Registers every factory of the process; FALSE when one of them fails.
    static BOOL RegisterAll();
    static void RevokeAll();

protected:
    CLSID m_clsid{};
    CRuntimeClass* m_pRuntimeClass = nullptr;
    BOOL m_bMultiInstance = FALSE;
    CString m_strProgID;
    BOOL m_bRegistered = FALSE;
};

// The factory of a document template's documents.
class COleTemplateServer : public COleObjectFactory {
    DECLARE_DYNAMIC(COleTemplateServer)
public:
    COleTemplateServer();

    // Takes the template's strings; any template whose GetDocString answers the seven parts of
    // its string resource by index will do.
    template <class DocTemplate>
    void ConnectTemplate(REFCLSID clsid, const DocTemplate* pDocTemplate, BOOL bMultiInstance)
    {
        ShellFileType type;
        if (pDocTemplate) {
            type.appName = pDocTemplate->GetDocString(DocTemplate::windowTitle);
            type.extension = pDocTemplate->GetDocString(DocTemplate::filterExt);
            type.typeId = pDocTemplate->GetDocString(DocTemplate::regFileTypeId);
            type.typeName = pDocTemplate->GetDocString(DocTemplate::regFileTypeName);
            type.mimeType = ShellFileType::DefaultMimeType(type.appName);
        }
        ConnectFileType(clsid, type, bMultiInstance);
    }
    void ConnectFileType(REFCLSID clsid, const ShellFileType& type, BOOL bMultiInstance);
    const ShellFileType& GetFileType() const { return m_fileType; }
    // Where the desktop entry starts the program; empty takes the running program.
    void SetProgramPath(const CString& path) { m_fileType.program = path; }

    // Writes (bRegister) or removes the desktop's record of the server's file type. The extra
    // entries of the other platforms' registration have no place here and are ignored.
    BOOL UpdateRegistry(OLE_APPTYPE nAppType = OAT_INPLACE_SERVER, LPCTSTR const* rglpszRegister = nullptr,
                        LPCTSTR const* rglpszOverwrite = nullptr, BOOL bRegister = TRUE);
    // Whether UpdateRegistry could write the record (ShellRegistration::CanWrite).
    BOOL CanUpdateRegistry() const;

private:
    ShellFileType m_fileType;
};

// A document that serves embedding is any document here.
using COleServerDoc = CDocument;

// What a document keeps that is not itself: the base of its items.
class CDocItem : public CCmdTarget {
    DECLARE_DYNAMIC(CDocItem)
public:
    CDocItem() = default;
};

// The item that stands for an embedded (or linked) document in its container.
class COleServerItem : public CDocItem {
    DECLARE_DYNAMIC(COleServerItem)
public:
    // With bAutoDelete the item belongs to the framework, which deletes it when it is done.
    COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete);

    COleServerDoc* GetDocument() const { return m_pDocument; }
    // Items are embedded unless they were made for a link.
    BOOL IsLinkedItem() const { return m_bLinked; }
    void SetLinkedItem(BOOL bLinked) { m_bLinked = bLinked; }

    // The item's size in HIMETRIC; the base knows none.
    virtual BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize);
    virtual BOOL OnDraw(CDC* pDC, CSize& rSize) = 0;

    BOOL m_bAutoDelete;

private:
    COleServerDoc* m_pDocument;
    BOOL m_bLinked = FALSE;
};

// The bar with the handles that resize an item active in place.
class COleResizeBar : public CWnd {
    DECLARE_DYNAMIC(COleResizeBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_RESIZE_BAR);
    using CWnd::Create;
};

// The frame around a document active in place in a container.
class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(COleIPFrameWnd)
public:
    // The container's frame and the document frame for the server's bars; the base has none.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) { return CFrameWnd::OnCreate(lpCreateStruct); }
};
