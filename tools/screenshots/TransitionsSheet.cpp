/*
 * Renders each transition between the same two photos in a slideshow of its own and lays three
 * frames per transition out in a grid. A new show and engine are made on every pass, so neither
 * carries state from one type to the next. A show that does not open ends the run at once, before
 * the picture is written.
 */
#include "tools/screenshots/TransitionsSheet.h"

#include <QImage>
#include <QPainter>

#include <cstdio>

#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowRenderEngine.h"
#include "tests/support/TestFolder.h"

namespace {

constexpr int kWidth = 320, kHeight = 240, kLabel = 110;
const char* const kNames[] = {"Cross Fade", "Linear Wipe", "Clock Wipe", "Push", "Slide", "Colour Fade",
                              "Cross Zoom", "Iris Wipe", "Squeeze", "Spiral", "Spin"};

} // namespace

int SaveTransitionsSheet(const std::filesystem::path& folder)
{
    CStringArray files;
    files.Add(CString::FromUtf8((TestSupport::FixturePhotos() / "Bush-dog.jpg").string()));
    files.Add(CString::FromUtf8((TestSupport::FixturePhotos() / "DSCN0614_small.jpg").string()));
    // Comes to 1070 by 2640 pixels: the label column and three frames across, eleven rows down.
    QImage sheet(kLabel + 3 * kWidth, 11 * kHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int type = 1; type <= 11; ++type) {
        Kernel::CPtr<SlideShow> show(new SlideShow);
        show->Set(u"Transitions", files, FALSE, 5, type, 1, FALSE, FALSE, u"", FALSE, FALSE, OrvelAV::CTPos(), 0);
        SlideShowRenderEngine engine;
        if (!engine.Open({show.GetPtr()}, {std::vector<O2DLtGeneral>(2)}, CRect(0, 0, kWidth, kHeight))) {
            std::printf("FAILED the transition show %d did not open\n", type);
            return 1;
        }
        // Types count from 1 but rows and names from 0, so type 3 starts at 480.
        const int top = (type - 1) * kHeight;
        painter.drawText(QRect(4, top, kLabel - 8, kHeight), Qt::AlignVCenter | Qt::TextWordWrap, kNames[type - 1]);
        for (int column = 0; column < 3; ++column) {
            // The transition runs from 5000 to 6000 ms: a quarter, half and three quarters in.
            OrvelAV::Frame frame;
            engine.GetRenderEngine()->RenderVideoFrame(OrvelAV::CTBase::FromMilliseconds(5250 + 250 * column), frame);
            // This QImage refers to the frame's pixels without copying them, so the frame has to
            // live until drawImage is done.
            const QImage picture(reinterpret_cast<const uchar*>(frame.pixels.data()), frame.width, frame.height,
                                 frame.width * 4, QImage::Format_ARGB32);
            painter.drawImage(kLabel + column * kWidth, top, picture);
        }
    }
    // Painting is finished before the image is saved.
    painter.end();
    const std::string path = (folder / "transitions.png").string();
    if (!sheet.save(QString::fromStdString(path))) {
        std::printf("FAILED %s\n", path.c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    return 0;
}
