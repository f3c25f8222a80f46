#pragma once
// CRefColour: a fill's colour, a value with an optional own name, an optional reference to a
// named colour of the current colour table and a tint; CColourTable: an owned list of them. The
// current colour table is process-wide, none until one is installed.
#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

#include <memory>
#include <vector>

class CArchive;
class CColourTable;

class CRefColour : public CObject {
    DECLARE_SERIAL(CRefColour)
public:
    enum Kind { kBlack = 0, kWhite = 1 };

    explicit CRefColour(int kind = kBlack) : m_colour(kind == kWhite ? RGB(255, 255, 255) : RGB(0, 0, 0)) {}
    CRefColour(COLORREF colour, const CString& name) : m_name(name), m_colour(colour & 0xFFFFFF) {}
    CRefColour(const CRefColour& other) = default;
    CRefColour& operator=(const CRefColour& other) = default;

    // Name, reference name, colour and tint.
    void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const CRefColour& other) { *this = other; }
    virtual bool IsEqual(const CRefColour& other) const;
    virtual bool IsDifferent(const CRefColour& other) const { return !IsEqual(other); }

    // t < 0 darkens each channel to c (t + 100) / 100, t > 0 lightens it to
    // 255 - (255 - c)(100 - t) / 100.
    static COLORREF Tint(COLORREF colour, int percent);
    // The value through the reference chain of the current colour table, tinted.
    COLORREF GetColour() const;
    // The resolved value, untinted and unnamed from now on.
    void Detach();
    bool RefersTo(const CString& name) const;
    void RenameColour(const CString& oldName, const CString& newName);

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    const CString& GetReferenceName() const { return m_referenceName; }
    void SetReferenceName(const CString& name) { m_referenceName = name; }
    COLORREF GetValue() const { return m_colour; }
    void SetValue(COLORREF colour) { m_colour = colour & 0xFFFFFF; }
    int GetTint() const { return m_tint; }
    void SetTint(int percent) { m_tint = percent; }

private:
    COLORREF ResolveAtDepth(int depth) const;

    CString m_name;
    CString m_referenceName;
    COLORREF m_colour = 0;
    int m_tint = 0;
};

class CColourTable : public CObject {
    DECLARE_SERIAL(CColourTable)
public:
    CColourTable() = default;
    CColourTable(const CColourTable&) = delete;
    CColourTable& operator=(const CColourTable&) = delete;

    // The colours as an object array; a loaded entry of any other class rejects the record.
    void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const CColourTable& other);

    // The index of the first colour whose own name matches, ignoring case; -1 for none.
    int Find(const CString& name) const;
    // Black for a name not in the table.
    COLORREF ColourOf(const CString& name) const;
    void RemoveAll() { m_colours.clear(); }
    void Add(const CRefColour& colour) { m_colours.push_back(std::make_unique<CRefColour>(colour)); }
    int GetCount() const { return int(m_colours.size()); }
    const CRefColour& GetAt(int index) const { return *m_colours[std::size_t(index)]; }

    static CColourTable* GetCurrent();
    // The table colour resolution consults; not owned.
    static void SetCurrent(CColourTable* table);

private:
    std::vector<std::unique_ptr<CRefColour>> m_colours;
};
