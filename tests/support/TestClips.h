#pragma once
// Small clips written by the tests themselves: MPEG-4 video and 16-bit sound in the container
// that the file name's extension picks (".mkv", ".avi", ".wav").
#include <string>

struct TestClipShape {
    int width = 64;
    int height = 48;
    int framesPerSecond = 10;
    int frames = 10;           // 0 writes no video
    double soundSeconds = 0;   // 0 writes no sound
    // The file cut where its samples begin: an MP4 (written with its sample table first) whose
    // table points past its end, an AVI or Matroska file whose header promises frames it lacks.
    bool samplesCut = false;
};

// FALSE when the clip could not be written.
bool WriteTestClip(const std::string& path, const TestClipShape& shape);
