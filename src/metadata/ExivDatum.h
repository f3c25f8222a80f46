/*
 * Declares two parallel layers, datums that own an Exiv2 entry and records that own a datum, each
 * with an abstract base and an EXIF and an IPTC class. The bases do the copying and freeing and
 * ask the derived class for the clone through CloneDatum. A typical path is CreateEmpty with a
 * key, SetValue on the datum inside the record, then handing the record to a metadata object.
 */
#pragma once
// One EXIF or IPTC entry (key and typed value) carried across the library's interface as a deep
// copy, and the record that owns one datum.
#include <exiv2/exiv2.hpp>

#include "platform/core/CString.h"
#include "src/metadata/ImageMetaDataApi.h"

namespace ImageMetaData {

class IMAGEMETADATA_API ExivDatum {
public:
    // Numbered consecutively from 0, so TypeAscii is 2 and TypeLangAlt 20. A value inserted in the
    // middle would shift the later ones for code built against the old header.
    enum Type {
        TypeInvalid = 0, TypeByte, TypeAscii, TypeShort, TypeLong, TypeRational, TypeSByte, TypeUndefined,
        TypeSShort, TypeSLong, TypeSRational, TypeString, TypeDate, TypeTime, TypeComment, TypeDirectory,
        TypeXmpText, TypeXmpAlt, TypeXmpBag, TypeXmpSeq, TypeLangAlt, TypeUnknown
    };

    ExivDatum();
    ExivDatum(const ExivDatum& other) = delete;
    virtual ~ExivDatum();

    // Replaces the held entry by a copy of the given one and returns 1; null or the wrong kind
    // empties the datum and returns 0.
    virtual int Create(const Exiv2::Metadatum* entry);
    virtual ExivDatum& operator=(const ExivDatum& other);

    int GetKey(CString& out) const;
    int GetValue(CString& out) const;
    int GetValue(long& out) const;
    int GetValue(float& out) const;
    int SetValue(const CString& text);
    int SetValue(long number);
    int GetType(Type& out) const;

protected:
    // Returns a new object owned by the caller, or null when the entry is not of the class's own
    // kind.
    virtual Exiv2::Metadatum* CloneDatum(const Exiv2::Metadatum* entry) const = 0;
    void TidyDatum();

    // Owned; null while the datum is empty, a state in which the getters and setters return 0.
    Exiv2::Metadatum* m_entry = nullptr;
};

class IMAGEMETADATA_API ExifDatum : public ExivDatum {
public:
    ExifDatum();
    ExifDatum(const ExifDatum& other);
    ~ExifDatum() override;
    ExifDatum& operator=(const ExifDatum& other);
    using ExivDatum::operator=;

    const Exiv2::Exifdatum* GetDatum() const;
    // Makes an entry with a key but no value; returns 0 when Exiv2 rejects the key.
    virtual int CreateEmpty(const CString& key);

protected:
    Exiv2::Metadatum* CloneDatum(const Exiv2::Metadatum* entry) const override;
};

class IMAGEMETADATA_API IptcDatum : public ExivDatum {
public:
    IptcDatum();
    IptcDatum(const IptcDatum& other);
    ~IptcDatum() override;
    IptcDatum& operator=(const IptcDatum& other);
    using ExivDatum::operator=;

    const Exiv2::Iptcdatum* GetDatum() const;
    virtual int CreateEmpty(const CString& key);

protected:
    Exiv2::Metadatum* CloneDatum(const Exiv2::Metadatum* entry) const override;
};

class IMAGEMETADATA_API ExivRecord {
public:
    ExivRecord();
    ExivRecord(const ExivRecord& other) = delete;
    virtual ~ExivRecord();

    // Copies the datum; null, the wrong kind or a datum without an entry leaves the record empty.
    virtual int Create(const ExivDatum* datum);
    virtual ExivRecord& operator=(const ExivRecord& other);

protected:
    virtual ExivDatum* CloneDatum(const ExivDatum* datum) const = 0;
    void TidyDatum();

    // Owned, and null while the record is empty.
    ExivDatum* m_datum = nullptr;
};

class IMAGEMETADATA_API ExifRecord : public ExivRecord {
public:
    ExifRecord();
    ExifRecord(const ExifRecord& other);
    ~ExifRecord() override;
    ExifRecord& operator=(const ExifRecord& other);
    using ExivRecord::operator=;

    const ExifDatum* GetDatum() const;
    ExifDatum* GetDatum();
    virtual int CreateEmpty(const CString& key);

protected:
    ExivDatum* CloneDatum(const ExivDatum* datum) const override;
};

class IMAGEMETADATA_API IptcRecord : public ExivRecord {
public:
    IptcRecord();
    IptcRecord(const IptcRecord& other);
    ~IptcRecord() override;
    IptcRecord& operator=(const IptcRecord& other);
    using ExivRecord::operator=;

    const IptcDatum* GetDatum() const;
    IptcDatum* GetDatum();
    virtual int CreateEmpty(const CString& key);

protected:
    ExivDatum* CloneDatum(const ExivDatum* datum) const override;
};

} // namespace ImageMetaData
