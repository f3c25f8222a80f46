#pragma once
// The program started on an album, its main frame sized and given the focus: the set-up that
// most cases of the suite share, with the steps they take next (a view shown by its key, a
// command chosen from the menu bar).
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/support/TestFolder.h"

namespace Desktop {

class AlbumProgram {
public:
    using MakeAlbum = std::function<PhotoAlbum(const TestSupport::TestFolder&)>;

    // The album of the fixture photos, or the one `make` writes into the case's folder.
    explicit AlbumProgram(const MakeAlbum& make = MakePhotoAlbum);

    // Starts the program on the album and gives its frame the client size; false, with a failure
    // added, when the album was not made or the frame did not come up. `started` runs as soon as
    // the process is, before the program has looked around its home.
    bool Start(int width, int height, const std::function<void(RunningProgram&)>& started = {});

    // Shows a view by its key ("F2" the Album view ... "F5" the Date view) and gives the first
    // picture of the client area that passes the test (the last one when none does in time).
    QImage ShowView(const std::string& key, const std::function<bool(const QImage&)>& shown);
    // Clicks a row of a menu of the menu bar (negative counts from the end); false, with a
    // failure added, when the menu or its row was not there.
    bool ChooseFromMenuBar(int menu, int row);
    // Right-clicks a cell of the Album view (the first, or with a negative `cell` that many from
    // the end) and clicks a row of its menu, or, with a submenu row, that row of the row's
    // submenu, saving a shot of the submenu when named; false, with a failure added, when a menu
    // or a row was not there.
    bool ChooseFromPhotoMenu(int row, int submenuRow = -1, const std::string& submenuShot = {}, int cell = 0);
    // The frame's client area where it is now.
    ScreenRect Client() const;
    // The frame read again, after a move or a resize.
    const WindowInfo& Frame();

    const PhotoAlbum& Album() const { return m_album; }
    const TestSupport::TestFolder& Folder() const { return m_folder; }
    RunningProgram& Program() { return *m_program; }
    std::string Diagnostics() { return m_program ? m_program->Diagnostics() : m_album.diagnostics; }

private:
    TestSupport::TestFolder m_folder;
    PhotoAlbum m_album;
    std::unique_ptr<RunningProgram> m_program;
    std::optional<WindowInfo> m_frame;
};

// The folder picker that opened with this title: the folder typed into its name field, a shot of
// it saved under `shot`, and Enter.
::testing::AssertionResult PickFolder(RunningProgram& program, const std::string& title,
                                      const std::filesystem::path& folder, const std::string& shot);

} // namespace Desktop
