#pragma once
// RadaDodiFilterType: the descriptor of the Radadodi studio, listing its six brushes (whiten
// teeth, sun tan, dark circles, brighten eyes, blemishes, smooth skin) in the order of their tool
// buttons.
#include "src/fixphoto/filters/FixPhotoFilterType.h"

class RadaDodiFilterType : public FixPhotoFilterType {
public:
    // The types 20 to 25.
    RadaDodiFilterType();
    ~RadaDodiFilterType() override = default;

    UINT GetIconId(Type type) const override;
    void GetCaption(Type type, CString& line1, CString& line2) const override;
    // The brushes' panes come with the studio's windows; until then there is none to make.
    FixPhotoFilterDialog* CreateFilterDialog(Type type, FixPhotoDlg* owner) const override;
    using FixPhotoFilterType::Assign;
    virtual RadaDodiFilterType& Assign(const RadaDodiFilterType& other);
};
