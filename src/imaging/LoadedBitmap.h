#pragma once
// Bringing a freshly decoded bitmap into the form its caller asked for, and three measures of a
// bitmap's pixels: channel counts, the average colour of a rectangle and a CRC-32 checksum.
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ImageFileInfo.h"

bool IsEventSignalled(HANDLE event);
bool MakeTopDown(LtUserMemBitmap* bitmap);
bool ResizeBitmap(LtUserMemBitmap* bitmap, CSize size, BOOL quality);
bool ConvertToAlpha32(const ImageFileInfo& info, LtUserMemBitmap* bitmap);
int PrepareLoadedBitmap(LtUserMemBitmap* bitmap, BOOL topDown, BOOL alpha, const ImageFileInfo& info, BOOL resize,
                        CSize targetSize, BOOL quality, BOOL reduce, BOOL reduceIfOpaque, BOOL reduceIfTransparent,
                        HANDLE cancelEvent);
int CountChannels(const LtUserMemBitmap* bitmap, int* redCounts, int* greenCounts, int* blueCounts,
                  HANDLE cancelEvent);
COLORREF GetAverageColour(LtUserMemBitmap* bitmap, const CRect& rect);
int GetBitmapCRC(LtUserMemBitmap* bitmap, DWORD& checksum);
