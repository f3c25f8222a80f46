// "Choose Icon" on a whole photo of 4000 x 3000 pixels: the icon made from its largest square,
// averaging every source pixel (expected at most 30 ms), and the editor's paint of the picture
// fitted into 400 x 300 with averaging of at most 4 x 4 pixels (at most 16 ms) and without, as
// while the crop square is dragged (at most 8 ms).
#include "bench/PhotowellBench.h"
#include "src/dialogs/AlbumItemTagIconDlg.h"
#include "src/dialogs/TagIconBitmapWnd.h"
#include "src/dialogs/TagIconSelTool.h"

namespace {

LtUserMemBitmapPtr Photo(int bits)
{
    LtUserMemBitmapPtr picture(new LtUserMemBitmap);
    picture->Create(CSize(4000, 3000), bits, Kernel::kColourOrderBGR, 1);
    // A gradient, so that the averages are not of one repeated value.
    for (int y = 0; y < picture->GetHeight(); ++y) {
        BYTE* row = picture->GetScanLine(y);
        for (int x = 0; x < picture->GetWidth(); ++x) {
            BYTE* pixel = row + x * (bits / 8);
            pixel[0] = BYTE(x);
            pixel[1] = BYTE(y);
            pixel[2] = BYTE(x + y);
            if (bits == 32)
                pixel[3] = 255;
        }
    }
    return picture;
}

class Target : public TagIconCropTarget {
public:
    void SetCropRect(const CRect&) override {}
    void RebuildIcon() override {}
};

struct EditorScene {
    EditorScene()
    {
        frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 500,
                       nullptr, nullptr);
        editor.Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &frame, 1889);
        auto* tool = new TagIconSelTool(&target, &editor);
        editor.SetCurrentTool(tool);
        editor.SetBitmap(picture.GetPtr());
        editor.ZoomToFit();
        tool->SetCrop(CRect(500, 0, 3500, 3000));
        PhotowellBench::Pump();
    }

    LtUserMemBitmapPtr picture = Photo(32);
    Target target;
    CWnd frame;
    TagIconBitmapWnd editor;
};

void MakeIconBitmap(benchmark::State& state)
{
    const LtUserMemBitmapPtr picture = Photo(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(AlbumItemTagIconDlg::MakeIconBitmap(picture.GetPtr(), CRect(500, 0, 3500, 3000)));
}
BENCHMARK(MakeIconBitmap)->Arg(32)->Arg(24)->Unit(benchmark::kMillisecond);

void EditorPaint(benchmark::State& state)
{
    EditorScene& scene = PhotowellBench::SharedScene<EditorScene>();
    scene.editor.SetMaxFilterSize(static_cast<int>(state.range(0)));
    CRect client;
    scene.editor.GetClientRect(&client);
    LtUserMemBitmap* buffer = scene.editor.GetBackBuffer();
    for (auto _ : state) {
        scene.editor.DrawBackground(buffer, client);
        scene.editor.DrawBitmap(buffer, client);
        scene.editor.DrawTool(buffer, client);
        benchmark::DoNotOptimize(buffer->GetScanLine(150));
    }
    state.counters["zoom%"] = scene.editor.GetZoom() * 100.0;
}
BENCHMARK(EditorPaint)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return PhotowellBench::RunInQtHost(argc, argv);
}
