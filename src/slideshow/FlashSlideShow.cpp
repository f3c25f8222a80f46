/*
 * Keeps, compares and archives a slideshow's style, parameter values and name.
 */
#include "src/slideshow/FlashSlideShow.h"

#include "outside/common/SerializeSchema.h"
#include "src/frame/MainFrame.h"
#include "src/settings/CurrentUser.h"

IMPLEMENT_SERIAL(FlashSlideShow, CObject, VERSIONABLE_SCHEMA | 1)

FlashSlideShow::FlashSlideShow()
{
    if (const CurrentUser* user = MainFrame::GetAppSeam().GetCurrentUser())
        Name = user->GetFlashSlideShowName();
}

// The delegated constructor fills in the user's last name first; Assign then replaces it. Assign
// reads through source, so null is not allowed.
FlashSlideShow::FlashSlideShow(const FlashSlideShow* source) : FlashSlideShow() { Assign(source); }

void FlashSlideShow::Assign(const FlashSlideShow* source)
{
    ShockPreset::Assign(source);
    Name = source->Name;
}

BOOL FlashSlideShow::IsEqual(const FlashSlideShow* other) const
{
    return ShockPreset::IsEqual(other) && Name == other->Name;
}

void FlashSlideShow::Serialize(CArchive& ar)
{
    // Loading must read the fields in the order they are stored here, since the archive does not
    // mark which is which.
    OCFF::SerializeSchema(ar, 1);
    std::vector<ShockPresetCustomParam>& params = Params();
    if (ar.IsStoring()) {
        ar << GetName() << GetTemplate() << Name;
        ar << static_cast<int>(params.size());
        for (ShockPresetCustomParam& param : params)
            param.Serialize(ar);
        return;
    }
    CString name;
    CString text;
    int count = 0;
    ar >> name >> text >> Name >> count;
    SetNameAndTemplate(name, text);
    // Old parameters go first, or loading into a used object would append to them. A count of zero
    // or less leaves none.
    params.clear();
    // The count is not trusted to size anything: parameters are added as each is read whole.
    for (int i = 0; i < count; ++i) {
        ShockPresetCustomParam param;
        param.Serialize(ar);
        params.push_back(param);
    }
}
