// File dialogs with a caller's panel: the panel is made from its template inside the dialog's
// window, hears the dialog's changes in order (from the hook or from the dialog's own controls),
// may refuse a name or end the dialog itself, asks the window for the folder and the names, and
// is placed around the room stc32 keeps.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>
#include <QThread>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/ui/ResourceTable.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/host/QtHost.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/TestFolder.h"

namespace {

// The call matters more than the value: it runs in the static initialisation of this file, which
// also registers the tests, so the Qt host is chosen before gtest starts the first of them.
const bool g_qt = TestSupport::UseQtHost();

// kWithRoom and kBelow are resource ids; the other three must equal the control numbers written in
// the template texts below, because the tests look the controls up with GetDlgItem.
constexpr UINT kWithRoom = 250, kBelow = 251, kButton = 1078, kCheck = 1027, kFrame = 1077;

// Control 1119 is stc32, the hidden placeholder whose rectangle marks the room for the dialog's
// own controls. It ends at x 170 and the others start at 175 or more, so they count as right of
// it. The template below has no such control.
const char kWithRoomTemplate[] = "DIALOG 0 0 276 133 \"\"\n"
                                 "STYLE WS_CHILD DS_CONTROL\n"
                                 "CONTROL 1119 Static \"\" 0 0 170 130 NOT WS_VISIBLE\n"
                                 "CONTROL 1077 Static \"\" 180 28 82 64 NOT WS_VISIBLE\n"
                                 "CONTROL 1078 Button \"Get &Photos\" 175 100 60 14 WS_TABSTOP\n"
                                 "CONTROL 1027 Button \"&Sub Directories\" 176 117 64 10 BS_AUTOCHECKBOX WS_TABSTOP\n"
                                 "END\n";
const char kBelowTemplate[] = "DIALOG 0 0 200 30 \"\"\n"
                              "STYLE WS_CHILD DS_CONTROL\n"
                              "CONTROL 1078 Button \"Get\" 5 5 60 14 WS_TABSTOP\n"
                              "END\n";

HINSTANCE TemplateModule()
{
    // The data, the table and the module are static because the table points into the data and the
    // registered module is used by each later dialog. sizeof counts the closing zero of a literal,
    // so 1 is taken off to leave only the template's text.
    static const ResourceData data[] = {
        {u"DIALOG", kWithRoom, reinterpret_cast<const unsigned char*>(kWithRoomTemplate), sizeof kWithRoomTemplate - 1},
        {u"DIALOG", kBelow, reinterpret_cast<const unsigned char*>(kBelowTemplate), sizeof kBelowTemplate - 1},
    };
    static const ResourceTable table{0, nullptr, 2, data, 0, nullptr, 0, 0};
    static HINSTANCE module = RegisterResourceTable(&table);
    return module;
}

CString Text(HWND dialog, UINT message)
{
    // The message gets the buffer's capacity in wParam and the buffer in lParam, as CDM_GETSPEC
    // and its relatives expect. A result of zero or less gives an empty string, whatever the
    // buffer holds.
    TCHAR buffer[512] = {};
    const auto length = ::SendMessage(dialog, message, 512, reinterpret_cast<LPARAM>(buffer));
    return length > 0 ? CString(buffer) : CString();
}

// Qt's file dialog in the dialog's window, which stands for the dialog's own controls.
QFileDialog* StandardControls(const CommonDialogRequest& request)
{
    // The panel is a child of the dialog's window, so its parent is where the search starts. The
    // result is null when that window has no widget or no QFileDialog below it.
    QWidget* window = GetHostWidget(::GetParent(request.templateWindow));
    return window != nullptr ? window->findChild<QFileDialog*>() : nullptr;
}

// A panel that writes down what it hears, as the import dialogs' panels use it.
class PanelDialog : public CFileDialog {
public:
    // The filter has two entries, so m_ofn.nFilterIndex, which counts from 1, is 2 for "All
    // Files".
    PanelDialog(UINT templateId, DWORD flags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST)
        : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | flags, u"Pictures|*.jpg;*.png|All Files (*.*)|*.*||")
    {
        // OFN_ENABLETEMPLATE makes the dialog look for lpTemplateName in hInstance, so the three
        // settings belong together and must be in place before DoModal.
        m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLESIZING;
        m_ofn.hInstance = TemplateModule();
        m_ofn.lpTemplateName = MAKEINTRESOURCE(templateId);
    }

    // One line for each call the panel gets, in order. Tests compare the whole list, so an extra,
    // missing or swapped call fails them.
    std::vector<std::string> heard;
    // How many names are still to be refused. It is counted down with each question: with 1, the
    // first name is refused and the second is taken.
    int refusals = 0;

protected:
    BOOL OnInitDialog() override
    {
        CFileDialog::OnInitDialog();
        heard.push_back(std::string("init parent=") + (GetParent() != nullptr ? "yes" : "no"));
        // The panel is only a child window, so the visible title is its parent's. The first test
        // reads the title back from there.
        GetParent()->SetWindowText(u"Add Photos");
        return TRUE;
    }
    void OnInitDone() override { heard.push_back("init done"); }
    void OnFolderChange() override { heard.push_back("folder " + Utf8(GetFolderPath())); }
    void OnFileNameChange() override { heard.push_back("names " + Utf8(GetFileName())); }
    void OnTypeChange() override { heard.push_back("type " + std::to_string(m_ofn.nFilterIndex)); }
    BOOL OnFileNameOK() override
    {
        heard.push_back("ok? " + Utf8(GetPathName()));
        // TRUE refuses the name and keeps the dialog open, and FALSE takes it. The comparison uses
        // the value before the decrement.
        return refusals-- > 0;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kButton && HIWORD(wParam) == BN_CLICKED) {
            // Ends the whole dialog as if OK was pressed.
            dynamic_cast<CDialog*>(GetParent())->EndDialog(IDOK);
            return TRUE;
        }
        return CFileDialog::OnCommand(wParam, lParam);
    }

private:
    // ASCII is kept and each other UTF-16 unit becomes one '?'. The expected strings come straight
    // from folder.Path(), so they match only while the test folder's path is plain ASCII.
    static std::string Utf8(const CString& text)
    {
        std::string out;
        for (int i = 0; i < text.GetLength(); ++i)
            out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
        return out;
    }
};

using Answers = TestSupport::DialogAnswers;

using TestSupport::Chosen;

class FileDialogTemplate : public ::testing::Test {
protected:
    // The answer function captures this fixture, so it is taken away before the fixture is
    // destroyed.
    void TearDown() override { SetMessageBoxAnswer(nullptr); }
    void SetUp() override
    {
        // A message box would wait for a user; each one is written down and answered.
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
        // The folder's top level holds exactly three entries: a.jpg, b.jpg and sub. The tests that
        // wait for the view to fill count on that number; sub/c.jpg lies one level lower and does
        // not add to it.
        folder.Write("a.jpg", "a");
        folder.Write("b.jpg", "b");
        std::filesystem::create_directory(folder / "sub");
        folder.Write("sub/c.jpg", "c");
        base = CString(folder.Path().u16string());
    }
    TestSupport::TestFolder folder;
    CString base;
    // The text of each message box shown during a test, in order; empty means that the dialog had
    // nothing to complain about.
    std::vector<CString> boxes;
};

TEST_F(FileDialogTemplate, ThePanelHearsTheChoiceInOrderAndMayRefuseAName)
{
    PanelDialog dialog(kWithRoom);
    dialog.m_ofn.lpstrInitialDir = base;
    // With one refusal the first answer is turned down and the second is taken, so DoModal has to
    // go through both answers before it returns IDOK.
    dialog.refusals = 1;
    HWND panel = nullptr, frame = nullptr;
    CString folderAsked, titleSeen;
    // Names are relative to the folder last shown, whole paths are taken as they are.
    Answers answers({Chosen({u"sub/c.jpg"}), Chosen({u"../a.jpg", base + u"/b.jpg"}, 1)}, [&](const CommonDialogRequest& request) {
        panel = request.templateWindow;
        frame = ::GetParent(panel);
        // This callback runs once for each request. Only the first one still shows the starting
        // folder; by the second the dialog has moved to sub, so a later value would not equal
        // base.
        if (folderAsked.IsEmpty())
            folderAsked = Text(frame, CDM_GETFOLDERPATH);
        TCHAR title[64] = {};
        ::GetWindowText(frame, title, 64);
        titleSeen = title;
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(boxes.empty());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(folderAsked, base);
    EXPECT_EQ(titleSeen, CString(u"Add Photos"));
    EXPECT_EQ(answers.requests.size(), 2u) << "a refused name is asked for again";
    const std::string sub = folder.Path().string() + "/sub";
    // The first answer moves from base to sub and is refused there. The second answer picks filter
    // index 1 counted from 0, heard as type 2, and "../a.jpg" leads from sub back to base, which
    // is a new folder change. With two names GetPathName gives the folder followed by the quoted
    // list, not a path that can be opened.
    const std::vector<std::string> expected = {
        "init parent=yes",
        "init done",
        "folder " + sub,
        "names c.jpg",
        "ok? " + sub + "/c.jpg",
        "type 2",
        "folder " + folder.Path().string(),
        "names \"a.jpg\" \"b.jpg\"",
        "ok? " + folder.Path().string() + "/\"a.jpg\" \"b.jpg\"",
    };
    EXPECT_EQ(dialog.heard, expected);
    // With several files the whole paths come from this walk, and each call moves pos on, so the
    // two checks below depend on their order.
    POSITION pos = dialog.GetStartPosition();
    EXPECT_EQ(dialog.GetNextPathName(pos), base + u"/a.jpg");
    EXPECT_EQ(dialog.GetNextPathName(pos), base + u"/b.jpg");
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
    EXPECT_FALSE(::IsWindow(panel)) << "the panel goes with the dialog";
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(FileDialogTemplate, ThePanelCanNameTheFileAndEndTheDialog)
{
    PanelDialog dialog(kBelow);
    dialog.m_ofn.lpstrInitialDir = base;
    CString names, path;
    std::vector<CString> chosenMeanwhile;
    LRESULT needed = 0;
    // The answer is an empty one, which cancels. The panel's button ends the dialog with IDOK
    // while this callback is still running, and that earlier result has to win.
    Answers answers({CommonDialogAnswer{}}, [&](const CommonDialogRequest& request) {
        HWND frame = ::GetParent(request.templateWindow);
        EXPECT_EQ(dialog.GetStartPosition(), nullptr) << "nothing chosen yet";
        CommDlg_OpenSave_SetControlText(frame, edt1, u"\"a.jpg\" \"b.jpg\"");
        names = Text(frame, CDM_GETSPEC);
        // The walk takes place while the dialog is still open, so it must follow what the name box
        // holds now and not a result stored at the end.
        POSITION pos = dialog.GetStartPosition();
        while (pos != nullptr)
            chosenMeanwhile.push_back(dialog.GetNextPathName(pos));
        // One name replaces the two, so the path read next and the path left after DoModal both
        // have to be b.jpg in base.
        CommDlg_OpenSave_SetControlText(frame, edt1, u"b.jpg");
        CommDlg_OpenSave_HideControl(frame, stc2);
        path = Text(frame, CDM_GETFILEPATH);
        // Room for two characters cannot hold the path, so the call must return the length needed,
        // closing zero included: a path of 20 characters gives 21.
        TCHAR tiny[2];
        needed = CommDlg_OpenSave_GetFilePath(frame, tiny, 2);
        ::SendMessage(request.templateWindow, WM_COMMAND, MAKEWPARAM(kButton, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(request.templateWindow, kButton)));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK) << "the hook's cancel comes after the panel ended the dialog";
    EXPECT_EQ(names, CString(u"\"a.jpg\" \"b.jpg\""));
    EXPECT_EQ(chosenMeanwhile, (std::vector<CString>{base + u"/a.jpg", base + u"/b.jpg"}));
    EXPECT_EQ(path, base + u"/b.jpg");
    EXPECT_EQ(needed, path.GetLength() + 1) << "too small a buffer gives the size wanted";
    EXPECT_EQ(dialog.GetPathName(), base + u"/b.jpg");
}

TEST_F(FileDialogTemplate, ThePanelSitsAroundTheRoomOfTheDialogsControls)
{
    // The frame is its client rectangle, the panel is measured from the frame's client corner, and
    // the controls are measured from the panel's client corner. The numbers therefore do not
    // depend on where the window stands on the screen.
    struct Seen {
        RECT panel{}, frame{}, button{}, check{}, preview{}, room{};
    };
    auto look = [](UINT id) {
        Seen seen;
        PanelDialog dialog(id);
        Answers answers({CommonDialogAnswer{}}, [&](const CommonDialogRequest& request) {
            HWND panel = request.templateWindow;
            ::GetClientRect(::GetParent(panel), &seen.frame);
            ::GetWindowRect(panel, &seen.panel);
            // GetWindowRect gives screen coordinates, so the screen position of the frame's client
            // corner is subtracted. A panel at screen y 440 in a client area that starts at 110
            // has its top at 330.
            POINT origin{0, 0};
            ::ClientToScreen(::GetParent(panel), &origin);
            ::OffsetRect(&seen.panel, -origin.x, -origin.y);
            auto rect = [&](int control, RECT& out) {
                // A control that the template lacks leaves its rectangle all zero; with kBelow
                // that is so for each control but the button.
                if (HWND child = ::GetDlgItem(panel, control)) {
                    ::GetWindowRect(child, &out);
                    POINT at{0, 0};
                    ::ClientToScreen(panel, &at);
                    ::OffsetRect(&out, -at.x, -at.y);
                }
            };
            rect(kButton, seen.button);
            rect(kCheck, seen.check);
            rect(kFrame, seen.preview);
            rect(stc32, seen.room);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        return seen;
    };

    const Seen room = look(kWithRoom);
    EXPECT_EQ(room.panel.left, 0);
    EXPECT_EQ(room.panel.top, 0);
    EXPECT_EQ(room.panel.right, room.frame.right) << "the panel fills the window";
    EXPECT_EQ(room.panel.bottom, room.frame.bottom);
    // 560 by 330 is the least size kept for the dialog's own controls, and the checks below use
    // the same two numbers as the edges of that area.
    EXPECT_GE(room.frame.right, 560);
    EXPECT_GE(room.frame.bottom, 330);
    EXPECT_GE(room.button.left, 560) << "what was right of the room is right of the dialog's controls";
    EXPECT_GE(room.preview.left, 560);
    EXPECT_EQ(room.button.left - room.preview.left, room.check.left - room.preview.left - (room.check.left - room.button.left))
        << "they keep their places among themselves";
    // The button starts at 100 dialog units, above the room's lower edge at 130, so it must stay
    // beside the controls and not drop below them.
    EXPECT_LT(room.button.top, 330) << "what was beside the room stays beside it";

    const Seen below = look(kBelow);
    EXPECT_EQ(below.panel.top, 330) << "without a room the panel goes below the dialog's controls";
    EXPECT_EQ(below.frame.bottom, 330 + (below.panel.bottom - below.panel.top));
    EXPECT_GE(below.frame.right, 560);
}

TEST_F(FileDialogTemplate, ResizingTheWindowGrowsTheRoomAndMovesThePanel)
{
    struct Case {
        UINT id;
        // The shifts expected when the window grows by 100 across and 60 down. buttonDy is
        // measured against the panel's own top, so it stays 0 when the button merely travels with
        // the panel.
        int buttonDx, buttonDy, panelTopDy;
    };
    // With a room the panel fills the window: its top stays and its button moves right by 100.
    // Without one the panel lies below the controls and moves down by 60, while the button keeps
    // its place inside it.
    for (const Case c : {Case{kWithRoom, 100, 0, 0}, Case{kBelow, 0, 0, 60}}) {
        SCOPED_TRACE(c.id);
        PanelDialog dialog(c.id);
        RECT before{}, after{}, panelBefore{}, panelAfter{};
        QRect roomBefore, roomAfter;
        Answers answers({CommonDialogAnswer{}}, [&](const CommonDialogRequest& request) {
            HWND panel = request.templateWindow, frame = ::GetParent(panel);
            HWND button = ::GetDlgItem(panel, kButton);
            QFileDialog* controls = StandardControls(request);
            ::GetWindowRect(button, &before);
            ::GetWindowRect(panel, &panelBefore);
            // Both geometries are read within this one callback, so the new layout must be in
            // place as soon as SetWindowPos returns.
            roomBefore = controls->geometry();
            RECT window{};
            ::GetWindowRect(frame, &window);
            ::SetWindowPos(frame, nullptr, 0, 0, window.right - window.left + 100, window.bottom - window.top + 60,
                           SWP_NOMOVE | SWP_NOZORDER);
            ::GetWindowRect(button, &after);
            ::GetWindowRect(panel, &panelAfter);
            roomAfter = controls->geometry();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(roomAfter.width(), roomBefore.width() + 100) << "the dialog's controls take the new room";
        EXPECT_EQ(roomAfter.height(), roomBefore.height() + 60);
        EXPECT_EQ(after.left - before.left, c.buttonDx);
        // For kBelow the button moves 60 on the screen and the panel's top moves 60 too, which
        // leaves 0.
        EXPECT_EQ(after.top - before.top - (panelAfter.top - panelBefore.top), c.buttonDy);
        EXPECT_EQ(panelAfter.top - panelBefore.top, c.panelTopDy);
        EXPECT_EQ(panelAfter.right - panelAfter.left, panelBefore.right - panelBefore.left + 100);
    }
}

TEST_F(FileDialogTemplate, TheHookProcedureSeesThePanelsMessagesFirst)
{
    // lpfnHook is a plain function pointer, so the lambda assigned to it cannot capture anything;
    // static locals can be used without a capture. They outlive the test, which is why both are
    // set again before use.
    static std::vector<std::string> seen;
    static UINT_PTR refuse = 1;
    seen.clear();
    refuse = 1;
    CFileDialog dialog(TRUE);
    dialog.m_ofn.Flags |= OFN_ENABLETEMPLATE | OFN_ENABLEHOOK;
    dialog.m_ofn.hInstance = TemplateModule();
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(kBelow);
    dialog.m_ofn.lpstrInitialDir = base;
    dialog.m_ofn.lpfnHook = [](HWND, UINT message, WPARAM, LPARAM lParam) -> UINT_PTR {
        if (message == WM_INITDIALOG) {
            // For WM_INITDIALOG lParam carries the OPENFILENAME, while for WM_NOTIFY it points to
            // a notification that begins with an NMHDR, so the message must be checked before the
            // cast.
            seen.push_back(reinterpret_cast<OPENFILENAME*>(lParam) != nullptr ? "init" : "init without data");
            return 0;
        }
        if (message != WM_NOTIFY)
            return 0;
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        seen.push_back(code == CDN_INITDONE       ? "init done"
                       : code == CDN_SELCHANGE    ? "selection"
                       : code == CDN_FOLDERCHANGE ? "folder"
                       : code == CDN_FILEOK       ? "file ok"
                                                  : "other");
        // A nonzero result refuses the name. refuse starts at 1, so a.jpg is refused and b.jpg,
        // which meets 0, is taken.
        return code == CDN_FILEOK ? refuse-- : 0;
    };
    Answers answers({Chosen({u"a.jpg"}), Chosen({u"b.jpg"})});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Both names lie in the starting folder, so no folder change is heard, and the refused name
    // brings a second pair of selection and file ok.
    EXPECT_EQ(seen, (std::vector<std::string>{"init", "init done", "selection", "file ok", "selection", "file ok"}));
    EXPECT_EQ(dialog.GetPathName(), base + u"/b.jpg");
}

TEST_F(FileDialogTemplate, MissingTemplatesAndCancelsEndTheDialog)
{
    // The module has no template with id 999, so DoModal must fail before it asks for any answer.
    PanelDialog missing(999);
    Answers answers({Chosen({u"a.jpg"})});
    EXPECT_EQ(missing.DoModal(), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_DIALOGFAILURE));
    EXPECT_TRUE(answers.requests.empty()) << "nothing was asked";

    // A choice that does not exist is refused and asked again, until the hook gives up.
    PanelDialog dialog(kWithRoom);
    dialog.m_ofn.lpstrInitialDir = base;
    // The first name is turned down because PanelDialog sets OFN_FILEMUSTEXIST by default; the
    // empty second answer then cancels, which ends the asking.
    Answers refused({Chosen({u"missing.jpg"}), CommonDialogAnswer{}});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u) << "the missing file was told";
    EXPECT_NE(boxes.front().Find(u"File not found"), -1);
    EXPECT_EQ(refused.requests.size(), 2u);
    // The check for an existing file has to come before OnFileNameOK, so no "ok?" line may appear
    // for this name.
    EXPECT_EQ(std::count(dialog.heard.begin(), dialog.heard.end(), std::string("ok? ") + folder.Path().string() + "/missing.jpg"), 0)
        << "the panel is not asked about a name the dialog refused";
}

} // namespace

namespace {

TEST_F(FileDialogTemplate, TheUsersChoiceInTheDialogsOwnControlsReachesThePanel)
{
    PanelDialog dialog(kWithRoom);
    dialog.m_ofn.lpstrInitialDir = base;
    bool found = false, labelHidden = false;
    QString acceptText;
    Answers answers({CommonDialogAnswer{}}, [&](const CommonDialogRequest& request) {
        QFileDialog* controls = StandardControls(request);
        found = controls != nullptr;
        if (!found)
            return;
        HWND frame = ::GetParent(request.templateWindow);
        CommDlg_OpenSave_HideControl(frame, stc2);
        CommDlg_OpenSave_SetControlText(frame, IDOK, u"Import");
        labelHidden = controls->findChild<QWidget*>(QStringLiteral("fileTypeLabel"))->isHidden();
        acceptText = controls->labelText(QFileDialog::Accept);
        // As the user enters a folder and types a name.
        controls->setDirectory(QString::fromStdString((folder.Path() / "sub").string()));
        controls->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("c.jpg"));
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual and still runs the file dialog's own version.
        static_cast<QDialog*>(controls)->accept(); // as its Open button does
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(found);
    EXPECT_TRUE(labelHidden);
    EXPECT_EQ(acceptText, QStringLiteral("Import"));
    EXPECT_EQ(dialog.GetPathName(), base + u"/sub/c.jpg");
    const std::string sub = folder.Path().string() + "/sub";
    // Changing the controls directly must give the same calls in the same order as an answer from
    // the hook does.
    EXPECT_EQ(dialog.heard, (std::vector<std::string>{"init parent=yes", "init done", "folder " + sub, "names c.jpg",
                                                       "ok? " + sub + "/c.jpg"}));
}

// Waits (within a bound) until Qt's view lists the folder's entries, which its model reads on a thread.
QAbstractItemView* LoadedView(QFileDialog& controls, int entries)
{
    auto* view = controls.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    // Each round handles events, so that what the model's thread has read can reach the view, and
    // then sleeps 10 ms; 500 rounds make about five seconds at least. When the time runs out the
    // view is returned all the same, so a caller that needs the full list must count the rows
    // itself.
    for (int round = 0; view != nullptr && round < 500 && view->model()->rowCount(view->rootIndex()) < entries; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return view;
}

TEST_F(FileDialogTemplate, ThePanelHearsEveryChangeOfTheViewsSelectionFoldersIncluded)
{
    PanelDialog dialog(kWithRoom);
    dialog.m_ofn.lpstrInitialDir = base;
    std::vector<std::vector<CString>> walked;
    bool loaded = false;
    Answers answers({CommonDialogAnswer{}}, [&](const CommonDialogRequest& request) {
        QFileDialog* controls = StandardControls(request);
        QAbstractItemView* view = controls != nullptr ? LoadedView(*controls, 3) : nullptr;
        loaded = view != nullptr && view->model()->rowCount(view->rootIndex()) == 3;
        if (!loaded)
            return;
        auto walk = [&] {
            std::vector<CString> paths;
            // GetNextPathName moves pos on and sets it to null after the last path, which ends the
            // loop.
            for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;)
                paths.push_back(dialog.GetNextPathName(pos));
            walked.push_back(paths);
        };
        // The calls from the opening of the dialog are dropped, so the two entries counted at the
        // end come from selectAll and clearSelection alone.
        dialog.heard.clear();
        // Because the current item does not change, a panel told only of changes to the current
        // item would miss this step.
        view->selectAll(); // as Ctrl+A does, the current item staying where it is
        walk();
        view->clearSelection();
        walk();
        // The panel's own button ends the dialog as OK with nothing chosen.
        ::SendMessage(request.templateWindow, WM_COMMAND, MAKEWPARAM(kButton, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(request.templateWindow, kButton)));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(walked.size(), 2u);
    std::vector<CString> all = walked[0];
    // The order in which the view lists its entries is not under test, so the paths are sorted
    // before they are compared.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<CString>{base + u"/a.jpg", base + u"/b.jpg", base + u"/sub"}));
    EXPECT_TRUE(walked[1].empty()) << "an emptied selection chooses nothing, whatever the name box holds";
    EXPECT_EQ(dialog.heard.size(), 2u) << "each change of the selection is heard once";
    EXPECT_EQ(dialog.GetStartPosition(), nullptr);
}

// However the dialog ends, Qt's dialog and the model that watches its folder are gone when
// DoModal returns, before any deferred deletion runs: left alive, the model keeps reading the
// folder's files on the program's main thread.
TEST_F(FileDialogTemplate, TheDialogsControlsAndTheirModelEndWithTheDialog)
{
    struct Ending {
        const char* name;
        INT_PTR result;
        // The lambdas in the table capture nothing and so convert to this function pointer; the
        // controls and the panel are passed in for each run.
        void (*end)(QFileDialog& controls, HWND panel);
    };
    const Ending endings[] = {
        {"open", IDOK,
         [](QFileDialog& controls, HWND) {
             controls.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("a.jpg"));
             static_cast<QDialog&>(controls).accept();
         }},
        {"cancel", IDCANCEL, [](QFileDialog& controls, HWND) { static_cast<QDialog&>(controls).reject(); }},
        {"the panel's button", IDOK,
         [](QFileDialog&, HWND panel) {
             ::SendMessage(panel, WM_COMMAND, MAKEWPARAM(kButton, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(panel, kButton)));
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        PanelDialog dialog(kWithRoom);
        dialog.m_ofn.lpstrInitialDir = base;
        // A QPointer becomes null when its object is destroyed, so both can be checked after
        // DoModal without touching freed memory. No events are handled between its return and the
        // checks, so a deletion left to the event loop would show up as a pointer that is still
        // set.
        QPointer<QFileDialog> controls;
        QPointer<QFileSystemModel> model;
        bool reached = false;
        Answers answers({CommonDialogAnswer{}}, [&](const CommonDialogRequest& request) {
            controls = StandardControls(request);
            if (controls == nullptr || LoadedView(*controls, 3) == nullptr)
                return;
            model = controls->findChild<QFileSystemModel*>();
            // Pointers that were never set would also be null at the end; this flag shows that the
            // dialog and its model did exist.
            reached = model != nullptr;
            ending.end(*controls, request.templateWindow);
        });
        ASSERT_EQ(dialog.DoModal(), ending.result);
        ASSERT_TRUE(reached) << "the folder was listed and its model found";
        EXPECT_TRUE(controls.isNull());
        EXPECT_TRUE(model.isNull());
    }
}

} // namespace

namespace {

// A save dialog that asks itself before a name is taken, as the program's own save dialogs do.
class AskingSaveDialog : public CFileDialog {
public:
    // FALSE makes it a save dialog. No template or hook flag is set, so OnFileNameOK has to be
    // reached without a panel.
    AskingSaveDialog() : CFileDialog(FALSE, nullptr, u"first.jpg", OFN_HIDEREADONLY) {}
    std::vector<CString> asked;

protected:
    BOOL OnFileNameOK() override
    {
        asked.push_back(GetPathName());
        // The path is stored before the size is compared, so the first question is refused and
        // each later one is taken.
        return asked.size() == 1;
    }
};

TEST_F(FileDialogTemplate, WithoutAPanelTheDialogStillAsksBeforeTakingAName)
{
    AskingSaveDialog dialog;
    dialog.m_ofn.lpstrInitialDir = base;
    Answers answers({Chosen({u"a.jpg"}), Chosen({u"new.jpg"})});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.asked, (std::vector<CString>{base + u"/a.jpg", base + u"/new.jpg"}));
    EXPECT_EQ(answers.requests.size(), 2u);
    EXPECT_EQ(dialog.GetPathName(), base + u"/new.jpg");

    // The only answer is refused and none is left, so the dialog ends as cancelled. The path must
    // then be the name given to the constructor again, without a folder and without a.jpg.
    AskingSaveDialog refused;
    refused.m_ofn.lpstrInitialDir = base;
    Answers once({Chosen({u"a.jpg"})});
    EXPECT_EQ(refused.DoModal(), IDCANCEL);
    EXPECT_EQ(refused.GetPathName(), CString(u"first.jpg")) << "a refused name does not stay";
}

} // namespace
