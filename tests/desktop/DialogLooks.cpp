#include "tests/desktop/DialogLooks.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace Desktop {
namespace {

// A window manager may round a centred place by its frame; more than this is not centred.
constexpr int kCentreSlack = 12;
// A heading drawn closer than this to its column's edge has run into it.
constexpr int kHeadingMargin = 3;
// Pixels this much darker than their neighbour draw a line; this dark, the text.
constexpr int kLineContrast = 8;
constexpr int kInk = 170;
// A column separator spans the header's height, which is more than a letter's.
constexpr int kShortestHeader = 12, kTallestHeader = 40;

int Grey(const QImage& picture, int x, int y)
{
    return qGray(picture.pixel(x, y));
}

// A pixel of a one-pixel vertical line: darker than both of its neighbours.
bool OnLine(const QImage& picture, int x, int y)
{
    return x > 0 && x + 1 < picture.width() && Grey(picture, x, y) + kLineContrast < Grey(picture, x - 1, y) &&
           Grey(picture, x, y) + kLineContrast < Grey(picture, x + 1, y);
}

// An edge darker than the pixels left of it (the list's right frame) or right of it (its left one).
bool EdgeAt(const QImage& picture, int x, int top, int bottom, int side)
{
    for (int y = top; y < bottom; ++y)
        if (Grey(picture, x, y) + kLineContrast >= Grey(picture, x + side, y))
            return false;
    return true;
}

struct Band {
    int top = 0;
    int bottom = 0;
    std::vector<int> separators;
};

// The band of rows that the most vertical lines of a header's height span together.
Band FindHeader(const QImage& picture)
{
    std::map<std::pair<int, int>, std::vector<int>> runs;
    for (int x = 1; x + 1 < picture.width(); ++x)
        for (int y = 0; y < picture.height();) {
            int end = y;
            while (end < picture.height() && OnLine(picture, x, end))
                ++end;
            if (end - y >= kShortestHeader && end - y <= kTallestHeader)
                runs[{y, end}].push_back(x);
            y = end + 1;
        }
    Band best;
    for (const auto& [rows, xs] : runs)
        if (xs.size() > best.separators.size())
            best = Band{rows.first, rows.second, xs};
    return best;
}

} // namespace

std::string PlacementFaults(const WindowInfo& dialog, const WindowInfo& owner)
{
    std::ostringstream faults;
    const ScreenRect frame = dialog.Frame(), area = WorkArea();
    if (!area.Contains(frame))
        faults << "the dialog " << frame.Describe() << " is not inside the work area " << area.Describe() << "\n";
    const ScreenRect around = owner.Frame();
    const int wantedX = std::clamp(around.x + (around.width - frame.width) / 2, area.x, area.Right() - frame.width);
    const int wantedY = std::clamp(around.y + (around.height - frame.height) / 2, area.y, area.Bottom() - frame.height);
    if (std::abs(frame.x - wantedX) > kCentreSlack || std::abs(frame.y - wantedY) > kCentreSlack)
        faults << "the dialog " << frame.Describe() << " is not centred on its owner " << around.Describe()
               << " (it would stand at " << wantedX << "," << wantedY << ")\n";
    return faults.str();
}

std::string HeadingFaults(const QImage& picture, int columns)
{
    const Band band = FindHeader(picture);
    if (band.separators.empty())
        return "no list header found\n";
    // The columns' edges: the separators, then the list's own right edge past the last one.
    std::vector<int> edges = band.separators;
    for (int x = edges.back() + 1; x + 1 < picture.width(); ++x)
        if (EdgeAt(picture, x, band.top, band.bottom, -1)) {
            edges.push_back(x);
            break;
        }
    int left = 0;
    for (int x = edges.front() - 1; x > 0; --x)
        if (EdgeAt(picture, x, band.top, band.bottom, 1)) {
            left = x;
            break;
        }
    std::ostringstream faults;
    int headings = 0;
    for (const int right : edges) {
        // The heading's marks, one run of columns each, left to right.
        std::vector<std::pair<int, int>> marks;
        int markTop = band.bottom, markBottom = band.top, lastTall = 0;
        for (int x = left + 1; x < right; ++x) {
            bool ink = false;
            for (int y = band.top; y < band.bottom; ++y)
                if (Grey(picture, x, y) < kInk) {
                    ink = true;
                    markTop = std::min(markTop, y);
                    markBottom = std::max(markBottom, y + 1);
                }
            if (ink && (marks.empty() || marks.back().second != x))
                marks.emplace_back(x, x + 1);
            else if (ink)
                marks.back().second = x + 1;
            if (!ink && !marks.empty() && marks.back().second == x) {
                lastTall = markBottom - markTop;
                markTop = band.bottom;
                markBottom = band.top;
            }
        }
        if (!marks.empty() && marks.back().second == right)
            lastTall = markBottom - markTop;
        if (!marks.empty()) {
            ++headings;
            const auto [from, to] = marks.back();
            if (right - to < kHeadingMargin)
                faults << "the heading of the column from x " << left << " to " << right << " runs to its edge\n";
            // An elided heading ends in three dots, each a mark no taller or wider than a few pixels.
            if (marks.size() >= 3 && to - from <= 3 && lastTall <= 3)
                faults << "the heading of the column from x " << left << " to " << right << " ends in dots\n";
        }
        left = right;
    }
    if (headings < columns)
        faults << "the header shows " << headings << " headings, not " << columns << "\n";
    return faults.str();
}

std::string FileDialogFaults(const WindowInfo& dialog, const WindowInfo& owner)
{
    const std::optional<WindowInfo> settled = WaitUntilSettled(dialog.id);
    if (!settled)
        return "the dialog did not stand still\n";
    std::string headings = HeadingFaults(Grab(settled->client), 4);
    for (const auto giveUp = std::chrono::steady_clock::now() + 10s;
         !headings.empty() && std::chrono::steady_clock::now() < giveUp;
         headings = HeadingFaults(Grab(settled->client), 4))
        std::this_thread::sleep_for(200ms);
    return PlacementFaults(*settled, owner) + headings;
}

} // namespace Desktop
