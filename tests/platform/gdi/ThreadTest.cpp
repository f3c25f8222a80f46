// Worker threads draw into bitmaps of their own while others create and delete objects.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/platform/gdi/GdiTestSupport.h"

// Runs four threads that repeatedly create, select and destroy their own canvas, font and pen, so
// that these object lifetimes overlap between threads. The atomic counter is all they share, and
// it is read after the joins, when 4 * 20 rounds must have counted.
TEST(Threads, EachWorkerDrawsItsOwnBitmap)
{
    std::atomic<int> inked{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&inked, t] {
            for (int round = 0; round < 20; ++round) {
                BitmapCanvas canvas(40, 20);
                CFont font;
                font.CreatePointFont(90 + 10 * t, u"Arial");
                CFont* previous = canvas.dc.SelectObject(&font);
                canvas.dc.SetBkMode(TRANSPARENT);
                canvas.dc.TextOut(1, 1, CString(u"Ab"));
                CPen pen(PS_SOLID, 1, RGB(t * 50, 0, 0));
                CPen* previousPen = canvas.dc.SelectObject(&pen);
                canvas.dc.Ellipse(0, 0, 40, 20);
                canvas.dc.SelectObject(previousPen);
                canvas.dc.SelectObject(previous);
                // The top middle of the ellipse; the text starts a row lower, so the outline
                // accounts for this pixel.
                if (canvas.Pixel(20, 0)[3] == 255)
                    inked++;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(inked.load(), 80);
}
