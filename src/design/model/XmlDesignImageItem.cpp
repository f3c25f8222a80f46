/*
 * Adds a picture name and a placeholder flag to the placement and size kept by XmlDesignItemRoot,
 * and carries both in the archive and in the XML element. Each step runs the base class first and
 * ends if it fails. The item's GUID is made at construction and written to neither form, so a
 * loaded item has a new one. A copy or clone takes over the GUID of its source through operator=.
 */
#include "src/design/model/XmlDesignImageItem.h"

#include "outside/common/SerializeSchema.h"
#include "src/design/model/DesignAttributes.h"

namespace {

constexpr UINT kSchema = 1;

} // namespace

IMPLEMENT_SERIAL(XmlDesignImageItem, XmlDesignItemRoot, VERSIONABLE_SCHEMA | kSchema)

XmlDesignImageItem::XmlDesignImageItem() : m_itemId(CreateGuid()) {}

XmlDesignImageItem::~XmlDesignImageItem()
{
    XmlDesignImageItem::TidyUp();
}

void XmlDesignImageItem::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlDesignItemRoot::Serialize(ar);
    // The order of the two fields is the archive format, so both branches must change together.
    if (ar.IsStoring())
        ar << m_image << m_photoPlaceholder;
    else
        ar >> m_image >> m_photoPlaceholder;
}

XmlObject* XmlDesignImageItem::Clone() const
{
    return new XmlDesignImageItem(*this);
}

BOOL XmlDesignImageItem::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    if (!XmlDesignItemRoot::Load(loader, node))
        return FALSE;
    const XmlLoaderNode& attributes = *loader->GetNode(node);
    DesignAttributes::ReadString(attributes, u"Image", m_image);
    DesignAttributes::ReadBoolean(attributes, u"PhotoPlaceholder", m_photoPlaceholder);
    return TRUE;
}

BOOL XmlDesignImageItem::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlDesignItemRoot::Save(document, node, saveType))
        return FALSE;
    // A derived class that overrides ValidSaveType can turn a save type down here; the base part
    // is then already written and the save still succeeds.
    if (!ValidSaveType(saveType))
        return TRUE;
    // With SaveGeometry the picture name is left out, but the placeholder flag is still written.
    return SaveImage(document, node, saveType) && DesignAttributes::WriteBoolean(node, u"PhotoPlaceholder", m_photoPlaceholder)
               ? TRUE
               : FALSE;
}

BOOL XmlDesignImageItem::ValidSaveType(int saveType) const
{
    (void)saveType;
    return TRUE;
}

void XmlDesignImageItem::TidyUp()
{
    XmlDesignItemRoot::TidyUp();
    m_image.Empty();
    m_photoPlaceholder = 0;
    // The photo and its nudge are dropped, while m_itemId stays, so the emptied object is still
    // the same item.
    m_photoItemId = GUID_NULL;
    m_nudge = PhotoNudgeTransform();
}

XmlDesignImageItem& XmlDesignImageItem::operator=(const XmlDesignImageItem& other)
{
    XmlDesignItemRoot::operator=(other);
    m_itemId = other.m_itemId;
    m_image = other.m_image;
    m_photoPlaceholder = other.m_photoPlaceholder;
    m_photoItemId = other.m_photoItemId;
    m_nudge = other.m_nudge;
    return *this;
}

bool XmlDesignImageItem::SaveImage(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    (void)document;
    return saveType == SaveGeometry || DesignAttributes::WriteString(node, u"Image", m_image);
}
