#pragma once
// CmdFixPhotoFilter: one change of a studio setting. It keeps the whole filter before and after
// the change, but installs only the settings of its own step into the studio's filter as it is
// then, so undoing a brightness change keeps a later saturation change; a run of changes of
// one step merges into one undo step.
#include "src/fixphoto/commands/CmdFixPhoto.h"
#include "src/fixphoto/filters/FixPhotoFilter.h"

class CmdFixPhotoFilter : public CmdFixPhoto {
    DECLARE_DYNAMIC(CmdFixPhotoFilter)

public:
    CmdFixPhotoFilter(FixPhotoDlg* dlg, UINT textId, BOOL modifies, Kernel::CPtr<FixPhotoFilter> filter,
                      FixPhotoFilterType::Type type);

    void Do() override;
    void Undo() override;
    void Redo() override;
    BOOL MergeWith(Cmd* newer) override;
    // The settings of the command's step, from source into target.
    virtual void CopyParameters(Kernel::CPtr<FixPhotoFilter> target, Kernel::CPtr<FixPhotoFilter> source);

    FixPhotoFilterType::Type GetType() const { return m_type; }
    Kernel::CPtr<FixPhotoFilter> GetAfterFilter() const { return m_after; }
    Kernel::CPtr<FixPhotoFilter> GetBeforeFilter() const { return m_before; }

protected:
    // Installs the stored settings of the step into a copy of the studio's filter and says so.
    void Apply(const Kernel::CPtr<FixPhotoFilter>& stored, int step);
    void SetAfterFilter(const Kernel::CPtr<FixPhotoFilter>& filter) { m_after = filter; }

private:
    FixPhotoFilterType::Type m_type;
    Kernel::CPtr<FixPhotoFilter> m_after;
    Kernel::CPtr<FixPhotoFilter> m_before;
};
