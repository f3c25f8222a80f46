#pragma once
// COleDataObject, the reading side: the data on the clipboard, in a drop, or of a data source.
#include "platform/ole/ClipboardFormats.h"

#include <vector>

class COleDataSource;
class QMimeData;

class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject() = default;
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Reads what the clipboard holds now; FALSE without a clipboard (no GUI application).
    BOOL AttachClipboard();
    // Reads a data source of this process directly; the source must outlive the attachment.
    void Attach(COleDataSource* source);
    // Reads mime data, for example a drop's; it must outlive the attachment.
    void AttachMimeData(const QMimeData* mimeData);
    void Release();

    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
    // A new block with the format's data, which the caller frees; nullptr when it is not there.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
    // The same in a medium; FALSE when it is not there.
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr) const;

    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

private:
    std::vector<CLIPFORMAT> Formats() const;

    COleDataSource* m_source = nullptr;
    const QMimeData* m_mime = nullptr;
    std::vector<CLIPFORMAT> m_enumeration;
    std::size_t m_next = 0;
};
