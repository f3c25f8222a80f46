/*
 * Wraps single Exiv2 entries in datums and single datums in records, each wrapper being the sole
 * owner of a heap copy behind one pointer. Create and assignment live in the two base classes and
 * obtain their copy from the virtual CloneDatum, so the concrete class decides which kind it
 * accepts; Create with the wrong kind, or with null, leaves the object empty. A record copies its
 * datum, which in turn copies its entry, so nothing is shared with the source. Text crosses to
 * Exiv2 as UTF-8. Exiv2 exceptions are caught in the creating, reading and setting methods, which
 * report through int results, 0 standing for nothing done or nothing held.
 */
#include "src/metadata/ExivDatum.h"

#include "src/metadata/TextConversion.h"

namespace ImageMetaData {

namespace {

// Exiv2 0.27 numbers its types differently from the interface; map them by meaning.
bool ToType(Exiv2::TypeId id, ExivDatum::Type& out)
{
    // A plain cast would mislabel values: a TIFF float is 11 in Exiv2, and 11 in the interface is
    // TypeString. out is written only on a match, so after false it keeps what the caller had in
    // it.
    switch (id) {
    case Exiv2::invalidTypeId: out = ExivDatum::TypeInvalid; return true;
    case Exiv2::unsignedByte: out = ExivDatum::TypeByte; return true;
    case Exiv2::asciiString: out = ExivDatum::TypeAscii; return true;
    case Exiv2::unsignedShort: out = ExivDatum::TypeShort; return true;
    case Exiv2::unsignedLong: out = ExivDatum::TypeLong; return true;
    case Exiv2::unsignedRational: out = ExivDatum::TypeRational; return true;
    case Exiv2::signedByte: out = ExivDatum::TypeSByte; return true;
    case Exiv2::undefined: out = ExivDatum::TypeUndefined; return true;
    case Exiv2::signedShort: out = ExivDatum::TypeSShort; return true;
    case Exiv2::signedLong: out = ExivDatum::TypeSLong; return true;
    case Exiv2::signedRational: out = ExivDatum::TypeSRational; return true;
    case Exiv2::string: out = ExivDatum::TypeString; return true;
    case Exiv2::date: out = ExivDatum::TypeDate; return true;
    case Exiv2::time: out = ExivDatum::TypeTime; return true;
    case Exiv2::comment: out = ExivDatum::TypeComment; return true;
    case Exiv2::directory: out = ExivDatum::TypeDirectory; return true;
    case Exiv2::xmpText: out = ExivDatum::TypeXmpText; return true;
    case Exiv2::xmpAlt: out = ExivDatum::TypeXmpAlt; return true;
    case Exiv2::xmpBag: out = ExivDatum::TypeXmpBag; return true;
    case Exiv2::xmpSeq: out = ExivDatum::TypeXmpSeq; return true;
    case Exiv2::langAlt: out = ExivDatum::TypeLangAlt; return true;
    case Exiv2::lastTypeId: out = ExivDatum::TypeUnknown; return true;
    // Types with no counterpart in the interface, such as TIFF float and double, end here, and
    // GetType then returns 0.
    default: return false;
    }
}

// Copies the entry only if it really is an Entry. A null pointer also fails the dynamic_cast and
// gives null. The caller owns the result.
template <typename Entry>
Exiv2::Metadatum* CloneAs(const Exiv2::Metadatum* entry)
{
    const auto* typed = dynamic_cast<const Entry*>(entry);
    return typed ? new Entry(*typed) : nullptr;
}

// Builds an entry with the key and no value; an unknown key gives 0 instead of an Exiv2 error.
template <typename Entry, typename Key>
int CreateEmptyEntry(ExivDatum& datum, const CString& key)
{
    try {
        // The Key constructor throws on an unknown key, before Create is reached, so the datum
        // then keeps the entry it had. On success the local entry is only a template that Create
        // clones.
        const Entry entry(Key(ToUtf8(key)));
        return datum.Create(&entry);
    } catch (const std::exception&) {
        return 0;
    }
}

// Gives null for a datum of the other kind and also for one that holds no entry, so Create never
// leaves a record owning an empty datum.
template <typename Record, typename Datum>
ExivDatum* CloneRecordDatum(const ExivDatum* datum)
{
    const auto* typed = dynamic_cast<const Datum*>(datum);
    if (!typed || !typed->GetDatum())
        return nullptr;
    auto* clone = new Datum;
    if (!clone->Create(typed->GetDatum())) {
        delete clone;
        return nullptr;
    }
    return clone;
}

template <typename Datum>
int CreateEmptyRecord(ExivRecord& record, const CString& key)
{
    Datum datum;
    // The result needs no check: after an unknown key the datum is still empty, CloneRecordDatum
    // refuses it, and record.Create returns 0. Unlike a datum in the same case, the record has
    // then lost what it held before.
    datum.CreateEmpty(key);
    return record.Create(&datum);
}

} // namespace

ExivDatum::ExivDatum() = default;

// TidyDatum is not virtual and calls no override, which matters here because the derived part is
// already destroyed.
ExivDatum::~ExivDatum() { TidyDatum(); }

void ExivDatum::TidyDatum()
{
    delete m_entry;
    m_entry = nullptr;
}

int ExivDatum::Create(const Exiv2::Metadatum* entry)
{
    // The clone is made before the old entry is freed, because entry may point at the very one
    // this object holds, as handed out by GetDatum. If cloning throws, the old entry also stays in
    // place.
    Exiv2::Metadatum* clone = entry ? CloneDatum(entry) : nullptr;
    TidyDatum();
    m_entry = clone;
    return m_entry ? 1 : 0;
}

ExivDatum& ExivDatum::operator=(const ExivDatum& other)
{
    if (this == &other)
        return *this;
    // The source makes the clone, so its class chooses the entry type. An empty source empties
    // this object.
    Exiv2::Metadatum* clone = other.m_entry ? other.CloneDatum(other.m_entry) : nullptr;
    TidyDatum();
    m_entry = clone;
    return *this;
}

int ExivDatum::GetKey(CString& out) const
{
    if (!m_entry)
        return 0;
    out = FromUtf8(m_entry->key());
    return 1;
}

int ExivDatum::GetValue(CString& out) const
{
    if (!m_entry)
        return 0;
    try {
        // An entry fresh from CreateEmpty has no value and answers 0 here, whereas a stored empty
        // string has a type and answers 1 with empty text.
        if (m_entry->typeId() == Exiv2::invalidTypeId && m_entry->count() == 0)
            return 0;
        out = FromUtf8(m_entry->toString());
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

int ExivDatum::GetValue(long& out) const
{
    if (!m_entry)
        return 0;
    try {
        // Only the first component is read, so a value of "3 7" gives 3. The result is 1 whenever
        // an entry is held; -1 stands for no value or one that cannot be converted, and cannot be
        // told from a stored -1.
        out = m_entry->count() > 0 ? m_entry->toLong(0) : -1;
    } catch (const std::exception&) {
        out = -1;
    }
    return 1;
}

int ExivDatum::GetValue(float& out) const
{
    if (!m_entry)
        return 0;
    try {
        // Follows the rules of the long overload; a rational 1/4 comes out as 0.25.
        out = m_entry->count() > 0 ? m_entry->toFloat(0) : -1.0f;
    } catch (const std::exception&) {
        out = -1.0f;
    }
    return 1;
}

int ExivDatum::SetValue(const CString& text)
{
    if (!m_entry)
        return 0;
    try {
        // Exiv2 parses the text by the type the entry already has, or by the key's default type
        // while it has no value. For a rational, "1/50" becomes numerator 1 and denominator 50.
        m_entry->setValue(ToUtf8(text));
    } catch (const std::exception&) {
    }
    return 1;
}

int ExivDatum::SetValue(long number)
{
    if (!m_entry)
        return 0;
    try {
        // The entry becomes a signed long whatever type it had; ExifMetaData::DataToWrite later
        // restores the standard integer type of the tag. Exiv2's signed long has 32 bits, so where
        // long is wider only the low 32 are kept: 4294967297 is stored as 1.
        Exiv2::Value::AutoPtr value = Exiv2::Value::create(Exiv2::signedLong);
        value->read(std::to_string(static_cast<int32_t>(number)));
        // setValue clones the value, so the AutoPtr still frees its own object.
        m_entry->setValue(value.get());
    } catch (const std::exception&) {
        return 0;
    }
    return 1;
}

int ExivDatum::GetType(Type& out) const
{
    if (!m_entry)
        return 0;
    // An entry without a value reports TypeInvalid with result 1; 0 means no entry or a type the
    // interface lacks.
    return ToType(m_entry->typeId(), out) ? 1 : 0;
}

ExifDatum::ExifDatum() = default;
// The base copy constructor is deleted, so the base starts empty and its assignment fills it. The
// clone comes from other, a complete object, so the virtual call works even during construction.
ExifDatum::ExifDatum(const ExifDatum& other) : ExivDatum() { ExivDatum::operator=(other); }
ExifDatum::~ExifDatum() = default;
ExifDatum& ExifDatum::operator=(const ExifDatum& other)
{
    ExivDatum::operator=(other);
    return *this;
}
// Null when the datum is empty or holds an entry of the other kind. The pointer stays owned by the
// datum and dies with the next Create, assignment or destruction.
const Exiv2::Exifdatum* ExifDatum::GetDatum() const { return dynamic_cast<const Exiv2::Exifdatum*>(m_entry); }
int ExifDatum::CreateEmpty(const CString& key) { return CreateEmptyEntry<Exiv2::Exifdatum, Exiv2::ExifKey>(*this, key); }
Exiv2::Metadatum* ExifDatum::CloneDatum(const Exiv2::Metadatum* entry) const { return CloneAs<Exiv2::Exifdatum>(entry); }

IptcDatum::IptcDatum() = default;
IptcDatum::IptcDatum(const IptcDatum& other) : ExivDatum() { ExivDatum::operator=(other); }
IptcDatum::~IptcDatum() = default;
IptcDatum& IptcDatum::operator=(const IptcDatum& other)
{
    ExivDatum::operator=(other);
    return *this;
}
const Exiv2::Iptcdatum* IptcDatum::GetDatum() const { return dynamic_cast<const Exiv2::Iptcdatum*>(m_entry); }
int IptcDatum::CreateEmpty(const CString& key) { return CreateEmptyEntry<Exiv2::Iptcdatum, Exiv2::IptcKey>(*this, key); }
Exiv2::Metadatum* IptcDatum::CloneDatum(const Exiv2::Metadatum* entry) const { return CloneAs<Exiv2::Iptcdatum>(entry); }

ExivRecord::ExivRecord() = default;

ExivRecord::~ExivRecord() { TidyDatum(); }

void ExivRecord::TidyDatum()
{
    delete m_datum;
    m_datum = nullptr;
}

int ExivRecord::Create(const ExivDatum* datum)
{
    // Cloned before the old datum is freed, for the same reason as in ExivDatum::Create: datum may
    // be the one this record owns.
    ExivDatum* clone = datum ? CloneDatum(datum) : nullptr;
    TidyDatum();
    m_datum = clone;
    return m_datum ? 1 : 0;
}

ExivRecord& ExivRecord::operator=(const ExivRecord& other)
{
    if (this == &other)
        return *this;
    ExivDatum* clone = other.m_datum ? other.CloneDatum(other.m_datum) : nullptr;
    TidyDatum();
    m_datum = clone;
    return *this;
}

ExifRecord::ExifRecord() = default;
ExifRecord::ExifRecord(const ExifRecord& other) : ExivRecord() { ExivRecord::operator=(other); }
ExifRecord::~ExifRecord() = default;
ExifRecord& ExifRecord::operator=(const ExifRecord& other)
{
    ExivRecord::operator=(other);
    return *this;
}
const ExifDatum* ExifRecord::GetDatum() const { return dynamic_cast<const ExifDatum*>(m_datum); }
// Lets a caller change the value inside the record. The metadata object the record was read from
// does not see this, since the record holds a copy.
ExifDatum* ExifRecord::GetDatum() { return dynamic_cast<ExifDatum*>(m_datum); }
int ExifRecord::CreateEmpty(const CString& key) { return CreateEmptyRecord<ExifDatum>(*this, key); }
ExivDatum* ExifRecord::CloneDatum(const ExivDatum* datum) const { return CloneRecordDatum<ExifRecord, ExifDatum>(datum); }

IptcRecord::IptcRecord() = default;
IptcRecord::IptcRecord(const IptcRecord& other) : ExivRecord() { ExivRecord::operator=(other); }
IptcRecord::~IptcRecord() = default;
IptcRecord& IptcRecord::operator=(const IptcRecord& other)
{
    ExivRecord::operator=(other);
    return *this;
}
const IptcDatum* IptcRecord::GetDatum() const { return dynamic_cast<const IptcDatum*>(m_datum); }
IptcDatum* IptcRecord::GetDatum() { return dynamic_cast<IptcDatum*>(m_datum); }
int IptcRecord::CreateEmpty(const CString& key) { return CreateEmptyRecord<IptcDatum>(*this, key); }
ExivDatum* IptcRecord::CloneDatum(const ExivDatum* datum) const { return CloneRecordDatum<IptcRecord, IptcDatum>(datum); }

} // namespace ImageMetaData
