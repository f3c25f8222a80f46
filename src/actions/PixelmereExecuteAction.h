#pragma once
// PixelmereExecuteAction: "Edit in Pixelmere": the items' files, holding their pending changes,
// open in the photo editor through its link; when the link cannot connect the editor's program
// named by the machine settings is started with the first file.
#include "src/actions/PixelmereServer.h"
#include "src/actions/ShellExecuteAction.h"

#include <memory>

class LocalMachine;

class PixelmereExecuteAction : public ShellExecuteAction {
    DECLARE_DYNAMIC(PixelmereExecuteAction)

public:
    // Without a link of the caller's the program's own is made.
    PixelmereExecuteAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, const LocalMachine& machine,
                           std::unique_ptr<PixelmereServer> link = nullptr);
    ~PixelmereExecuteAction() override;

    void OpenFile(const CString&) override {}
    void OpenFiles(const CStringArray& paths) override;

private:
    const LocalMachine& m_machine;
    std::unique_ptr<PixelmereServer> m_link;
};
