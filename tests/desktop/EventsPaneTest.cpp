// The Events pane's dialog and the event dialog on a real display: a click on the New Event
// picture button opens the dialog, the name typed into its description comes out as typed, the
// Repeat box ticks with a click, and OK's event joins the list.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

ScreenRect ReadRect(const std::string& fields)
{
    std::istringstream in(fields);
    ScreenRect rect;
    in >> rect.x >> rect.y >> rect.width >> rect.height;
    return rect;
}

void ClickCentre(const WindowInfo& window, const ScreenRect& rect)
{
    Click(window.client.x + rect.x + rect.width / 2, window.client.y + rect.y + rect.height / 2);
}

TEST(EventsPane, NewEventTypesItsNameInOrderAndJoinsTheList)
{
    RunningProgram program(LUMIVAULT_EVENTS_SAMPLE, {}, true);
    const std::optional<WindowInfo> pane = program.WaitForWindow(TitleIs("Events"));
    ASSERT_TRUE(pane) << "the pane did not come up\n" << program.Diagnostics();
    const std::optional<std::string> button = program.Process().WaitForLine(std::regex("^button "), 5000ms);
    ASSERT_TRUE(button) << program.Diagnostics();
    ASSERT_TRUE(Activate(*pane)) << program.Diagnostics();
    const std::optional<WindowInfo> settledPane = WaitUntilSettled(pane->id);
    ASSERT_TRUE(settledPane) << program.Diagnostics();
    ClickCentre(*settledPane, ReadRect(button->substr(7)));

    const std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("Event"));
    ASSERT_TRUE(dialog) << "New Event did not open the event dialog\n" << program.Diagnostics();
    std::map<std::string, ScreenRect> fields;
    for (int i = 0; i < 3; ++i) {
        const std::optional<std::string> line = program.Process().WaitForLine(std::regex("^field "), 5000ms);
        ASSERT_TRUE(line) << program.Diagnostics();
        std::istringstream in(line->substr(6));
        std::string name;
        in >> name;
        std::string rest;
        std::getline(in, rest);
        fields[name] = ReadRect(rest);
    }
    ASSERT_TRUE(Activate(*dialog)) << program.Diagnostics();
    const std::optional<WindowInfo> settled = WaitUntilSettled(dialog->id);
    ASSERT_TRUE(settled) << program.Diagnostics();

    // Every key refreshes the dialog's sentences from its fields, which must not move the caret.
    ClickCentre(*settled, fields["description"]);
    PressKeys({"End"});
    for (int i = 0; i < 10; ++i)
        PressKeys({"BackSpace"});
    TypeText("Picnic");
    ClickCentre(*settled, ScreenRect{fields["repeat"].x, fields["repeat"].y, 12, fields["repeat"].height});
    ClickCentre(*settled, fields["ok"]);

    EXPECT_EQ(program.Process().WaitForLine(std::regex("^result "), 10000ms), std::optional<std::string>("result ok"))
        << program.Diagnostics();
    EXPECT_EQ(program.Process().WaitForLine(std::regex("^event "), 5000ms), std::optional<std::string>("event Picnic 1 0"))
        << program.Diagnostics();
    std::vector<std::string> names;
    for (std::optional<std::string> line; (line = program.Process().WaitForLine(std::regex("^line "), 3000ms));)
        names.push_back(line->substr(5, line->find('\t') - 5));
    EXPECT_EQ(names, (std::vector<std::string>{"Dentist", "Picnic", "Birthday"})) << "by day: the 3rd, 12th and 17th";
}

} // namespace
} // namespace Desktop
