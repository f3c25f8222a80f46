#pragma once
// Looks over each window the screenshot program draws: a window with a caption that does not lie
// inside the screen, or a list column narrower than its heading or cut by its list's edge, is a fault. The
// last drawing of a window counts, which is the one its picture was taken from; the report
// lists every window with its faults, one line each.
#include <QObject>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class QWidget;

class WindowLooks : public QObject {
public:
    WindowLooks() = default;

    // Writes the report; the number of windows with a fault.
    int Write(const std::filesystem::path& report);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Seen {
        std::string name;
        std::vector<std::string> faults;
    };
    static Seen Look(QWidget& window);

    std::map<const QObject*, Seen> m_shown;
    std::vector<Seen> m_gone;
};
