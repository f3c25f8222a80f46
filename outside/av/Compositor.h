#pragma once
// The CPU compositor: pictures drawn through their placements into 32-bit frames of the output
// size, and two placed frames joined by a transition. Frames are 0xAARRGGBB, rows top down.
#include "outside/av/Compositors.h"
#include "outside/av/Params.h"
#include "platform/media/MediaReader.h"

namespace OrvelAV {

using Frame = Media::VideoFrame;

// Where the frame's pixels go in the output: the frame is fitted into the output (enlarged or
// reduced, centred), and the placement's transform takes the fitted rectangle on from there.
O2DLtGeneral FrameToOutput(CSize frameSize, CSize output, const CMotionParams* placement);
// The rectangle a frame of that size is fitted to in the output, keeping its aspect ratio.
void FitFrame(CSize frameSize, CSize output, double& left, double& top, double& width, double& height);

class CCompositor {
public:
    // A black, opaque frame of the size.
    static void Clear(Frame& frame, int width, int height);
    // Draws picture, which stands for a frame of frameSize (it may have been loaded smaller),
    // through the placement into out, a black frame of the output size.
    static void Place(const Frame& picture, CSize frameSize, const CMotionParams* placement, CSize output, Frame& out);
    // The transition's picture at progress (0 shows from, 1 shows to); both are of out's size.
    static void Join(const CCompositorParams& params, const Frame& from, const Frame& to, double progress, Frame& out);
};

} // namespace OrvelAV
