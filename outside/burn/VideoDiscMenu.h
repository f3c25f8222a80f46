#pragma once
// VideoDiscMenu: the menu page of a DVD: the chapters' poster frames in a grid inside the
// frame's title-safe area, each with its title below it, and the highlight picture that frames
// the chosen poster. The poster frames are read back from the rendered disc movie.
#include "outside/burn/VideoDiscAuthoring.h"
#include "platform/media/MediaReader.h"

namespace VideoDiscMenu {

// The picture of the movie at each time; a black frame of the movie's size where none decodes.
std::vector<Media::VideoFrame> ReadPosterFrames(const CString& movie, const std::vector<double>& seconds);

// The page of the frame size with one button a poster, in the posters' order.
VideoDiscAuthoring::MenuPage BuildMenuPage(int width, int height, const std::vector<Media::VideoFrame>& posters,
                                           const std::vector<CString>& titles);

} // namespace VideoDiscMenu
