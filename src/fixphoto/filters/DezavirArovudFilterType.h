#pragma once
// DezavirArovudFilterType: the descriptor of the effects studio, listing its ten effects
// (stained glass, comic book, black and white and the seven painterly styles) in the order of
// its effect buttons, each with its icon and two caption lines, and mapping the painterly
// effects to the indexes of their stored painting styles.
#include "src/fixphoto/filters/FixPhotoFilterType.h"

class DezavirArovudFilterType : public FixPhotoFilterType {
public:
    // The types 10 to 19, in place of the fix-photo steps.
    DezavirArovudFilterType();
    DezavirArovudFilterType(const DezavirArovudFilterType& other);
    ~DezavirArovudFilterType() override = default;

    UINT GetIconId(Type type) const override;
    void GetCaption(Type type, CString& line1, CString& line2) const override;
    // The effect's settings pane; null for a type outside the ten.
    FixPhotoFilterDialog* CreateFilterDialog(Type type, FixPhotoDlg* owner) const override;
    using FixPhotoFilterType::Assign;
    virtual DezavirArovudFilterType& Assign(const DezavirArovudFilterType& other);
    // The painterly rows: 0 for the icon, and the lines left as they are, for a type without a
    // painting style.
    virtual UINT GetPainterlyIconId(Type type) const;
    virtual void GetPainterlyCaption(Type type, CString& line1, CString& line2) const;
    virtual FixPhotoFilterDialog* CreatePainterlyDialog(Type type, FixPhotoDlg* owner) const;

    // The painting style index of a painterly effect type and back; FALSE, with the output left
    // as it was, for any value outside the seven.
    static BOOL TypeToStyle(Type type, int& style);
    static BOOL StyleToType(int style, Type& type);
};
