#pragma once
// FixPhotoFilterType: the counted descriptor that lists the step types a studio offers, in the
// order of its tool buttons, with each type's icon and caption. The base lists the fix-photo
// steps; the other studios' descriptors list theirs.
#include "platform/core/CString.h"
#include "src/base/RefCount.h"

#include <span>
#include <vector>

class FixPhotoDlg;
class FixPhotoFilterDialog;

class FixPhotoFilterType : public RefCount {
public:
    // The steps and panes of the three studios; the values key panes, tools, commands and the
    // saved settings.
    enum Type : int {
        TypeCrop = 1,
        TypeStraighten = 2,
        TypeAuto = 3,
        TypeBrightnessContrast = 4,
        TypeDarkenLighten = 5,
        TypeColourCast = 6,
        TypeSaturation = 7,
        TypeSharpen = 8,
        TypeRedEye = 9,
        TypeStainedGlass = 10,
        TypeComicBook = 11,
        TypeBlackAndWhite = 12,
        TypeExpressionist = 13,
        TypeSwirlist = 14,
        TypeImpressionist = 15,
        TypeOil = 16,
        TypePencil = 17,
        TypePointillist = 18,
        TypeWaterColour = 19,
        TypeWhitenTeeth = 20,
        TypeSunTan = 21,
        TypeDarkCircles = 22,
        TypeBrightenEyes = 23,
        TypeBlemishRemoval = 24,
        TypeSmoothSkin = 25,
    };

    // A type's tool button: its icon and the string ids of its two caption lines.
    struct Look {
        Type type;
        UINT icon;
        UINT line1;
        UINT line2;
    };

    // The fix-photo types 1 to 9.
    FixPhotoFilterType();
    FixPhotoFilterType(const FixPhotoFilterType& other);
    ~FixPhotoFilterType() override = default;

    int GetCount() const { return static_cast<int>(m_types.size()); }
    // FALSE, with type untouched, outside 0 to count - 1.
    BOOL GetAt(int index, Type& type) const;
    // The first position of the type; index is -1 and the answer FALSE when it is absent.
    BOOL Find(Type type, int& index) const;

    // The PNG resource of the type's tool button; 0 for a type this descriptor does not know.
    virtual UINT GetIconId(Type type) const;
    // The two lines of the tool button's caption; both empty for a type it does not know.
    virtual void GetCaption(Type type, CString& line1, CString& line2) const;
    // A new settings pane of the type for the studio, its window not made yet; null for a type
    // this descriptor does not know.
    virtual FixPhotoFilterDialog* CreateFilterDialog(Type type, FixPhotoDlg* owner) const;
    virtual FixPhotoFilterType& Assign(const FixPhotoFilterType& other);

protected:
    // The list becomes the table's types, in its order.
    void SetTypes(std::span<const Look> looks);
    static UINT IconOf(std::span<const Look> looks, Type type);
    static void CaptionOf(std::span<const Look> looks, Type type, CString& line1, CString& line2);

    std::vector<Type> m_types;
};
