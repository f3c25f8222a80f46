#pragma once
// The picture and sound formats a render engine is set up with, and the quality record.
namespace OrvelAV {

// A 32-bit picture format: width × height pixels of the given aspect; pixel format 1 is
// 0xAARRGGBB with rows top down, the only one the compositor makes.
class CDIBFormat {
public:
    CDIBFormat() = default;
    CDIBFormat(int width, int height, double pixelAspect, int pixelFormat)
        : m_width(width), m_height(height), m_pixelAspect(pixelAspect), m_pixelFormat(pixelFormat)
    {
    }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    double GetPixelAspect() const { return m_pixelAspect; }
    int GetPixelFormat() const { return m_pixelFormat; }
    bool operator==(const CDIBFormat& other) const = default;

private:
    int m_width = 320;
    int m_height = 240;
    double m_pixelAspect = 1.0;
    int m_pixelFormat = 1;
};

struct CVideoFormat {
    CDIBFormat picture;
    int interlacing = 0; // 0 progressive
    double frameRate = 25.0;
};

// Sound as interleaved little-endian PCM.
struct CAudioFormat {
    int sampleRate = 44100;
    int bitsPerSample = 16;
    int channels = 2;
};

// How carefully pictures are resampled and sound converted. The first part is the picture's,
// the second the sound's.
struct CAVQuality {
    struct Video {
        int resampleFilter = 1; // 0 nearest, 1 bilinear
        bool smoothTransitions = true;
    } video;
    struct Audio {
        int resampleQuality = 2;
        bool dither = false;
    } audio;
};

// Manufacture quality 0 is the quickest, 2 the finest.
void InitQuality(CAVQuality& quality, int manufactureQuality);

} // namespace OrvelAV
