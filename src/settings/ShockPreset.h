#pragma once
// The Flash gallery styles: ShockPresetCustomParam, one value a style's description template
// asks for through a "[{type|label|default|minimum|maximum}]" placeholder, and ShockPreset, one
// installed style (name.swf, name.xml and name.png in the galleries folder) with its template
// and the parameters its placeholders declare, in the order they stand.
#include "platform/archive/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "src/base/RefCount.h"

#include <vector>

enum ShockParamType { ShockParamNone = 0, ShockParamInt = 1, ShockParamMusic = 2, ShockParamBool = 3, ShockParamColour = 4 };

// The code of a parameter's type text, letter case ignored; ShockParamNone for any other text.
ShockParamType TypeCodeFromText(const CString& text);

class ShockPresetCustomParam : public CObject {
    DECLARE_SERIAL(ShockPresetCustomParam)
public:
    ShockPresetCustomParam() = default;
    ShockPresetCustomParam(const ShockPresetCustomParam& other) : CObject() { Assign(&other); }
    ShockPresetCustomParam& operator=(const ShockPresetCustomParam& other)
    {
        Assign(&other);
        return *this;
    }

    // FALSE, changing nothing, for a type of no known code; the value starts as the default.
    BOOL Init(const CString& type, const CString& label, const CString& defaultValue, const CString& minimum,
              const CString& maximum);
    virtual void Assign(const ShockPresetCustomParam* other);
    // All six texts equal, letter case counted.
    virtual BOOL IsEqual(const ShockPresetCustomParam* other) const;

    ShockParamType GetTypeCode() const { return TypeCodeFromText(m_type); }
    const CString& GetType() const { return m_type; }
    const CString& GetLabel() const { return m_label; }
    const CString& GetDefault() const { return m_default; }
    const CString& GetMinimum() const { return m_minimum; }
    const CString& GetMaximum() const { return m_maximum; }
    const CString& GetValue() const { return m_value; }

    // Each works on its own type only, else FALSE and nothing changes.
    BOOL GetIntRange(long& minimum, long& maximum) const;
    BOOL GetIntValue(long& value) const;
    BOOL SetIntValue(long value);
    BOOL GetMusic(CString& name) const;
    BOOL SetMusic(const CString& name);
    // FALSE also for a value other than "true" or "false".
    BOOL GetBool(bool& value) const;
    BOOL SetBool(bool value);

    // Where the placeholder these five fields make first stands in the text, letter case
    // ignored: start at its "[{", end at the first "]" after it.
    BOOL FindPlaceholder(const CString& text, int& start, int& end) const;
    // Replaces that placeholder by the value; FALSE when the text does not hold it.
    BOOL ApplyTo(CString& text) const;

    void Serialize(CArchive& ar) override;

private:
    CString m_type;
    CString m_label;
    CString m_default;
    CString m_minimum;
    CString m_maximum;
    CString m_value;
};

class ShockPreset : public RefCount {
public:
    // Templates are a few kilobytes; a larger file is no template.
    static constexpr long MaxTemplateBytes = 1 << 20;

    ShockPreset() = default;
    // The source must exist.
    explicit ShockPreset(const ShockPreset* source) { Assign(source); }
    ShockPreset(const ShockPreset&) = delete;
    ShockPreset& operator=(const ShockPreset&) = delete;
    ~ShockPreset() override = default;

    // The installed folders every preset's files are found in; LocalMachine sets them when it
    // lists the presets.
    static void SetFolders(const CString& galleries, const CString& music);
    static const CString& GetGalleriesFolder();
    static const CString& GetMusicFolder();

    void Clear();
    // FALSE when one of name.swf, name.xml and name.png is missing, or the template cannot be
    // read as UTF-8 text of at most MaxTemplateBytes.
    BOOL LoadFromFolder(const CString& folder, const CString& name);
    virtual void Assign(const ShockPreset* source);
    // Name, template and every parameter equal.
    virtual BOOL IsEqual(const ShockPreset* other) const;

    const CString& GetName() const { return m_name; }
    const CString& GetTemplate() const { return m_template; }
    // Sets the template and parses its parameters afresh.
    void SetTemplate(const CString& name, const CString& text);

    int GetParamCount() const { return static_cast<int>(m_params.size()); }
    BOOL GetParam(int index, ShockPresetCustomParam& out) const;
    BOOL SetParam(int index, const ShockPresetCustomParam& in);
    // The first parameter of that type whose label matches, letter case ignored.
    BOOL FindParam(const CString& label, ShockParamType type, int& index) const;
    void FindParamsOfType(ShockParamType type, std::vector<ShockPresetCustomParam>& out) const;
    // The template with each parameter's value where its placeholder stood.
    CString GetXmlWithParams() const;
    // The style's movie and preview picture in the galleries folder.
    CString GetSwfPath() const;
    CString GetThumbnailPath() const;

protected:
    void ParseParams();
    // The archive form of the name, the template and the parameters around a derived class's
    // own fields.
    std::vector<ShockPresetCustomParam>& Params() { return m_params; }
    void SetNameAndTemplate(const CString& name, const CString& text)
    {
        m_name = name;
        m_template = text;
    }

private:
    CString m_name;
    CString m_template;
    std::vector<ShockPresetCustomParam> m_params;
};
