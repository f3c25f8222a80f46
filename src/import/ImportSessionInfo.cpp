/*
 * Stores and loads the description of an import, dated at its construction unless SetDate or
 * loading replaces the date.
 */
#include "src/import/ImportSessionInfo.h"

#include "outside/common/SerializeSchema.h"

IMPLEMENT_SERIAL(ImportSessionInfo, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

constexpr UINT InfoSchema = 2;

} // namespace

ImportSessionInfo::ImportSessionInfo() : m_date(COleDateTime::GetCurrentTime()) {}

ImportSessionInfo& ImportSessionInfo::operator=(const ImportSessionInfo& other)
{
    m_date = other.m_date;
    m_source = other.m_source;
    m_sourceKind = other.m_sourceKind;
    return *this;
}

void ImportSessionInfo::SetSource(const CString& source, int kind)
{
    m_source = source;
    // "C:\Photos\" has length 10 and is cut to 9 characters; the length test keeps an empty text
    // from being indexed at -1.
    const int length = m_source.GetLength();
    // The root folder "/" keeps its one character, as a drive root keeps its letter.
    if (length > 0 && (m_source[length - 1] == u'\\' || (m_source[length - 1] == u'/' && length > 1)))
        m_source = m_source.Left(length - 1);
    m_sourceKind = kind;
}

void ImportSessionInfo::Serialize(CArchive& ar)
{
    const UINT schema = OCFF::SerializeSchema(ar, InfoSchema);
    if (ar.IsStoring()) {
        ar << m_date << m_source << m_sourceKind;
        return;
    }
    // Schema 1 archives hold no kind, so the default is set before reading; otherwise a reused
    // object would keep its earlier kind.
    m_sourceKind = ImportSourceCopied;
    ar >> m_date >> m_source;
    if (schema > 1)
        ar >> m_sourceKind;
}
