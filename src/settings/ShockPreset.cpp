#include "src/settings/ShockPreset.h"

#include "outside/common/FileName.h"
#include "outside/common/SerializeSchema.h"
#include "platform/core/RegularFile.h"

#include <cstdlib>

IMPLEMENT_SERIAL(ShockPresetCustomParam, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

CString g_galleriesFolder;
CString g_musicFolder;

// The C run time's reading: leading blanks skipped, digits up to the first other character, 0
// when nothing converts.
long ToLong(const CString& text) { return std::strtol(text.ToUtf8().c_str(), nullptr, 10); }

// The folder value as the files are found under it: no blanks around, no trailing separator.
CString FolderPrefix(CString folder)
{
    folder.Trim();
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == u'/')
        folder = folder.Left(folder.GetLength() - 1);
    return folder + u"/";
}

// One field of a placeholder's text: up to the first "|", which is taken off with it; the
// whole text stays when it holds no "|" and the field is empty.
CString TakeField(CString& fields)
{
    const int bar = fields.Find(u'|');
    if (bar < 0)
        return CString();
    CString field = fields.Left(bar);
    fields = fields.Mid(bar + 1);
    return field;
}

} // namespace

ShockParamType TypeCodeFromText(const CString& text)
{
    static const struct {
        const char16_t* text;
        ShockParamType code;
    } types[] = {{u"int", ShockParamInt}, {u"music", ShockParamMusic}, {u"bool", ShockParamBool}, {u"colour", ShockParamColour}};
    for (const auto& type : types)
        if (text.CompareNoCase(type.text) == 0)
            return type.code;
    return ShockParamNone;
}

BOOL ShockPresetCustomParam::Init(const CString& type, const CString& label, const CString& defaultValue,
                                  const CString& minimum, const CString& maximum)
{
    if (TypeCodeFromText(type) == ShockParamNone)
        return FALSE;
    m_type = type;
    m_label = label;
    m_default = defaultValue;
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = defaultValue;
    return TRUE;
}

void ShockPresetCustomParam::Assign(const ShockPresetCustomParam* other)
{
    m_type = other->m_type;
    m_label = other->m_label;
    m_default = other->m_default;
    m_minimum = other->m_minimum;
    m_maximum = other->m_maximum;
    m_value = other->m_value;
}

BOOL ShockPresetCustomParam::IsEqual(const ShockPresetCustomParam* other) const
{
    return m_type == other->m_type && m_label == other->m_label && m_default == other->m_default &&
           m_minimum == other->m_minimum && m_maximum == other->m_maximum && m_value == other->m_value;
}

BOOL ShockPresetCustomParam::GetIntRange(long& minimum, long& maximum) const
{
    if (GetTypeCode() != ShockParamInt)
        return FALSE;
    minimum = ToLong(m_minimum);
    maximum = ToLong(m_maximum);
    return TRUE;
}

BOOL ShockPresetCustomParam::GetIntValue(long& value) const
{
    if (GetTypeCode() != ShockParamInt)
        return FALSE;
    value = ToLong(m_value);
    return TRUE;
}

BOOL ShockPresetCustomParam::SetIntValue(long value)
{
    if (GetTypeCode() != ShockParamInt)
        return FALSE;
    m_value.Format(u"%li", value);
    return TRUE;
}

BOOL ShockPresetCustomParam::GetMusic(CString& name) const
{
    if (GetTypeCode() != ShockParamMusic)
        return FALSE;
    name = m_value;
    return TRUE;
}

BOOL ShockPresetCustomParam::SetMusic(const CString& name)
{
    if (GetTypeCode() != ShockParamMusic)
        return FALSE;
    m_value = name;
    return TRUE;
}

BOOL ShockPresetCustomParam::GetBool(bool& value) const
{
    if (GetTypeCode() != ShockParamBool)
        return FALSE;
    if (m_value.CompareNoCase(u"true") == 0)
        value = true;
    else if (m_value.CompareNoCase(u"false") == 0)
        value = false;
    else
        return FALSE;
    return TRUE;
}

BOOL ShockPresetCustomParam::SetBool(bool value)
{
    if (GetTypeCode() != ShockParamBool)
        return FALSE;
    m_value = value ? u"true" : u"false";
    return TRUE;
}

BOOL ShockPresetCustomParam::FindPlaceholder(const CString& text, int& start, int& end) const
{
    CString key = u"[{" + m_type + u"|" + m_label + u"|" + m_default + u"|" + m_minimum + u"|" + m_maximum + u"}]";
    key.MakeLower();
    CString lower = text;
    lower.MakeLower();
    start = lower.Find(key);
    if (start < 0)
        return FALSE;
    end = text.Find(u']', start);
    return end >= 0;
}

BOOL ShockPresetCustomParam::ApplyTo(CString& text) const
{
    int start = 0;
    int end = 0;
    if (!FindPlaceholder(text, start, end))
        return FALSE;
    text = text.Left(start) + m_value + text.Mid(end + 1);
    return TRUE;
}

void ShockPresetCustomParam::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, 1);
    if (ar.IsStoring())
        ar << m_type << m_label << m_default << m_minimum << m_maximum << m_value;
    else
        ar >> m_type >> m_label >> m_default >> m_minimum >> m_maximum >> m_value;
}

void ShockPreset::SetFolders(const CString& galleries, const CString& music)
{
    g_galleriesFolder = galleries;
    g_musicFolder = music;
}

const CString& ShockPreset::GetGalleriesFolder() { return g_galleriesFolder; }

const CString& ShockPreset::GetMusicFolder() { return g_musicFolder; }

void ShockPreset::Clear()
{
    m_name.Empty();
    m_template.Empty();
    m_params.clear();
}

BOOL ShockPreset::LoadFromFolder(const CString& folder, const CString& name)
{
    Clear();
    const CString base = FolderPrefix(folder) + name;
    for (const char16_t* extension : {u".swf", u".xml", u".png"})
        if (!OCFileName::Exists(base + extension))
            return FALSE;
    m_name = name;
    std::string bytes;
    if (!RegularFile::ReadStart((base + u".xml").ToUtf8(), static_cast<std::size_t>(MaxTemplateBytes) + 1, bytes)
        || bytes.size() > static_cast<std::size_t>(MaxTemplateBytes))
        return FALSE;
    // The text ends at its first zero byte.
    bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
    m_template = CString::FromUtf8(bytes);
    ParseParams();
    return TRUE;
}

void ShockPreset::SetTemplate(const CString& name, const CString& text)
{
    Clear();
    m_name = name;
    m_template = text;
    ParseParams();
}

void ShockPreset::Assign(const ShockPreset* source)
{
    m_name = source->m_name;
    m_template = source->m_template;
    m_params = source->m_params;
}

BOOL ShockPreset::IsEqual(const ShockPreset* other) const
{
    if (m_name != other->m_name || m_template != other->m_template || m_params.size() != other->m_params.size())
        return FALSE;
    for (std::size_t i = 0; i < m_params.size(); ++i)
        if (!m_params[i].IsEqual(&other->m_params[i]))
            return FALSE;
    return TRUE;
}

BOOL ShockPreset::GetParam(int index, ShockPresetCustomParam& out) const
{
    if (index < 0 || index >= GetParamCount())
        return FALSE;
    out.Assign(&m_params[static_cast<std::size_t>(index)]);
    return TRUE;
}

BOOL ShockPreset::SetParam(int index, const ShockPresetCustomParam& in)
{
    if (index < 0 || index >= GetParamCount())
        return FALSE;
    m_params[static_cast<std::size_t>(index)].Assign(&in);
    return TRUE;
}

BOOL ShockPreset::FindParam(const CString& label, ShockParamType type, int& index) const
{
    for (int i = 0; i < GetParamCount(); ++i) {
        const ShockPresetCustomParam& param = m_params[static_cast<std::size_t>(i)];
        if (param.GetTypeCode() == type && param.GetLabel().CompareNoCase(label) == 0) {
            index = i;
            return TRUE;
        }
    }
    return FALSE;
}

void ShockPreset::FindParamsOfType(ShockParamType type, std::vector<ShockPresetCustomParam>& out) const
{
    for (const ShockPresetCustomParam& param : m_params)
        if (param.GetTypeCode() == type)
            out.push_back(param);
}

CString ShockPreset::GetXmlWithParams() const
{
    CString text = m_template;
    for (const ShockPresetCustomParam& param : m_params)
        param.ApplyTo(text);
    return text;
}

CString ShockPreset::GetSwfPath() const { return FolderPrefix(g_galleriesFolder) + m_name + u".swf"; }

CString ShockPreset::GetThumbnailPath() const { return FolderPrefix(g_galleriesFolder) + m_name + u".png"; }

void ShockPreset::ParseParams()
{
    CString rest = m_template;
    for (int open = rest.Find(u"[{"); open >= 0; open = rest.Find(u"[{")) {
        const int close = rest.Find(u"}]");
        const int length = close - open - 2;
        CString fields = length > 0 ? rest.Mid(open + 2, length) : CString();
        const CString type = TakeField(fields);
        const CString label = TakeField(fields);
        const CString defaultValue = TakeField(fields);
        const CString minimum = TakeField(fields);
        ShockPresetCustomParam param;
        if (param.Init(type, label, defaultValue, minimum, fields))
            m_params.push_back(param);
        rest = close >= 0 ? rest.Mid(close + 2) : rest.Mid(1);
    }
}
