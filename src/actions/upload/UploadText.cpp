#include "src/actions/upload/UploadText.h"

#include "src/base/PathParts.h"

namespace UploadText {

namespace {

constexpr char Hex[] = "0123456789ABCDEF";

bool IsAlphanumeric(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

template <class Keep>
CString Encode(const CString& value, bool blankAsPlus, Keep keep)
{
    CString encoded;
    for (const char byte : value.ToUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if (IsAlphanumeric(c) || keep(c)) {
            encoded.AppendChar(static_cast<char16_t>(c));
        } else if (c == ' ' && blankAsPlus) {
            encoded.AppendChar(u'+');
        } else {
            encoded.AppendChar(u'%');
            encoded.AppendChar(static_cast<char16_t>(Hex[c >> 4]));
            encoded.AppendChar(static_cast<char16_t>(Hex[c & 0x0F]));
        }
    }
    return encoded;
}

} // namespace

CString FormEncode(const CString& value)
{
    return Encode(value, true, [](unsigned char c) { return c == '*' || c == '-' || c == '.' || c == '_'; });
}

CString PercentEncode(const CString& value)
{
    return Encode(value, false, [](unsigned char c) { return c == '-' || c == '.' || c == '_' || c == '~'; });
}

CString FormQuery(const CStringPairVector& pairs)
{
    CString query;
    for (const CStringPair& pair : pairs) {
        if (!query.IsEmpty())
            query += u'&';
        query += FormEncode(pair.first) + u"=" + FormEncode(pair.second);
    }
    return query;
}

CString Quoted(const CString& value)
{
    CString quoted(u'"');
    for (int i = 0; i < value.GetLength(); ++i) {
        switch (const char16_t c = value[i]) {
        case u'"': quoted += u"%22"; break;
        case u'\r': quoted += u"%0D"; break;
        case u'\n': quoted += u"%0A"; break;
        case u'\\': quoted += u"\\\\"; break;
        default: quoted.AppendChar(c);
        }
    }
    quoted.AppendChar(u'"');
    return quoted;
}

CString UploadFileName(const CString& filePath, const CString& namePath)
{
    return PathParts(namePath).name + PathParts(filePath).extension;
}

CString FormFieldParts(const CString& boundary, const CStringPairVector& fields)
{
    CString parts;
    for (const CStringPair& field : fields)
        parts += u"--" + boundary + u"\r\nContent-Disposition: form-data; name=" + Quoted(field.first) + u"\r\n\r\n" +
                 field.second + u"\r\n";
    return parts;
}

CString PhotoPartHead(const CString& boundary, const CString& disposition)
{
    return u"--" + boundary + u"\r\nContent-Disposition: form-data; " + disposition +
           u"\r\nContent-Type: image/jpg\r\n\r\n";
}

void Wipe(CString& secret)
{
    const int length = secret.GetLength();
    volatile char16_t* characters = secret.GetBuffer();
    for (int i = 0; i < length; ++i)
        characters[i] = 0;
    secret.ReleaseBuffer(0);
    secret.Empty();
}

} // namespace UploadText
