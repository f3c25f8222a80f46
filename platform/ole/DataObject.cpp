#include "platform/ole/DataObject.h"

#include "platform/ole/DataSource.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ole/MimeData.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

#include <algorithm>

namespace {

// The standard formats that mime data from anywhere can carry.
std::vector<CLIPFORMAT> ForeignFormats(const QMimeData& mime)
{
    std::vector<CLIPFORMAT> formats;
    const QList<QUrl> urls = mime.urls();
    if (std::any_of(urls.cbegin(), urls.cend(), [](const QUrl& url) { return url.isLocalFile(); }))
        formats.push_back(CF_HDROP);
    if (mime.hasImage())
        formats.push_back(CF_DIB);
    if (mime.hasText())
        formats.push_back(CF_UNICODETEXT);
    return formats;
}

QByteArray ForeignBlock(const QMimeData& mime, CLIPFORMAT format)
{
    switch (format) {
    case CF_HDROP: {
        CStringArray paths;
        for (const QUrl& url : mime.urls())
            if (url.isLocalFile()) {
                const QString path = url.toLocalFile();
                paths.Add(CString(std::u16string(reinterpret_cast<const char16_t*>(path.utf16()), path.size())));
            }
        HGLOBAL block = BuildDropFilesBlock(paths);
        if (!block)
            return {};
        QByteArray bytes(static_cast<const char*>(GlobalLock(block)), static_cast<qsizetype>(GlobalSize(block)));
        GlobalUnlock(block);
        GlobalFree(block);
        return bytes;
    }
    case CF_DIB:
        return ImageToDibBlock(qvariant_cast<QImage>(mime.imageData()));
    case CF_UNICODETEXT: {
        const QString text = mime.text();
        QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        bytes.append(2, '\0');
        return bytes;
    }
    default:
        return {};
    }
}

} // namespace

BOOL COleDataObject::AttachClipboard()
{
    Release();
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return FALSE;
    m_mime = app->clipboard()->mimeData();
    return m_mime != nullptr;
}

void COleDataObject::Attach(COleDataSource* source)
{
    Release();
    m_source = source;
}

void COleDataObject::AttachMimeData(const QMimeData* mimeData)
{
    Release();
    m_mime = mimeData;
}

void COleDataObject::Release()
{
    m_source = nullptr;
    m_mime = nullptr;
    m_enumeration.clear();
    m_next = 0;
}

std::vector<CLIPFORMAT> COleDataObject::Formats() const
{
    std::vector<CLIPFORMAT> formats;
    if (m_source) {
        for (int i = 0; i < m_source->GetFormatCount(); ++i)
            formats.push_back(m_source->GetFormat(i).cfFormat);
    } else if (const auto* own = dynamic_cast<const DataSourceMimeData*>(m_mime)) {
        for (const auto& [format, block] : own->Blocks())
            formats.push_back(format.cfFormat);
    } else if (m_mime) {
        formats = ForeignFormats(*m_mime);
    }
    return formats;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC) const
{
    const std::vector<CLIPFORMAT> formats = Formats();
    return std::find(formats.begin(), formats.end(), cfFormat) != formats.end();
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) const
{
    if (m_source)
        return GlobalDuplicate(m_source->GetCachedGlobal(cfFormat));
    if (const auto* own = dynamic_cast<const DataSourceMimeData*>(m_mime)) {
        const QByteArray* block = own->Block(cfFormat);
        return block ? GlobalAllocCopy(block->constData(), static_cast<SIZE_T>(block->size())) : nullptr;
    }
    if (!m_mime || !IsDataAvailable(cfFormat, lpFormatEtc))
        return nullptr;
    const QByteArray block = ForeignBlock(*m_mime, cfFormat);
    return block.isEmpty() ? nullptr : GlobalAllocCopy(block.constData(), static_cast<SIZE_T>(block.size()));
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc) const
{
    if (!lpStgMedium)
        return FALSE;
    *lpStgMedium = STGMEDIUM{};
    HGLOBAL block = GetGlobalData(cfFormat, lpFormatEtc);
    if (!block)
        return FALSE;
    lpStgMedium->tymed = TYMED_HGLOBAL;
    lpStgMedium->hGlobal = block;
    return TRUE;
}

void COleDataObject::BeginEnumFormats()
{
    m_enumeration = Formats();
    m_next = 0;
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (!lpFormatEtc || m_next >= m_enumeration.size())
        return FALSE;
    const CLIPFORMAT format = m_enumeration[m_next++];
    *lpFormatEtc = FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (m_source)
        for (int i = 0; i < m_source->GetFormatCount(); ++i)
            if (m_source->GetFormat(i).cfFormat == format)
                *lpFormatEtc = m_source->GetFormat(i);
    return TRUE;
}
