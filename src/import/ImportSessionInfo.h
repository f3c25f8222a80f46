#pragma once
// ImportSessionInfo: the description of one import (when, from where, and whether a disc's
// files were added where they lie) that the import dialogs fill in and the session stores.
#include "platform/archive/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/Object.h"

enum ImportSourceKind { ImportSourceCopied = 0, ImportSourceDiscInPlace = 1 };

class ImportSessionInfo : public CObject {
    DECLARE_SERIAL(ImportSessionInfo)

public:
    ImportSessionInfo();
    ImportSessionInfo(const ImportSessionInfo& other) : CObject() { *this = other; }
    ImportSessionInfo& operator=(const ImportSessionInfo& other);
    ~ImportSessionInfo() override = default;

    void Serialize(CArchive& ar) override;

    // One trailing backslash or slash is dropped from the text.
    void SetSource(const CString& source, int kind);

    const COleDateTime& GetDate() const { return m_date; }
    void SetDate(const COleDateTime& date) { m_date = date; }
    const CString& GetSource() const { return m_source; }
    int GetSourceKind() const { return m_sourceKind; }

private:
    COleDateTime m_date;
    CString m_source;
    int m_sourceKind = ImportSourceCopied;
};
