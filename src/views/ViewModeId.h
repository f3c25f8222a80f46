#pragma once
// The view mode ids: one bit a mode, so that a set of modes fits in one integer (the mode masks
// of hints, the dock farm's arrangements). 1 is no mode at all.
struct ViewModeId {
    enum : int {
        None = 1,
        Photowell = 2,
        Year = 4,
        Month = 8,
        Timeline = 16,
        TimelineDate = 32,
        PhotowellInfo = 64,
        PhotowellInfoSwatch = 128,
        Folder = 256,
        PhotowellSwatch = 512,
        USBThumbnail = 1024,
        RevertHistory = 2048,
        SlideShowSwatch = 4096,
        XmlDesignSwatch = 8192,
        PrintJobSwatch = 0x4000,
        FlashSlideShowSwatch = 0x8000,
    };
};
