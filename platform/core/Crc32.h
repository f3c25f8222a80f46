#pragma once
// The CRC-32 checksum of the ZIP and PNG formats. Blocks chain: the checksum of a block given the
// checksum of all before it is that of the whole; start from 0.
#include "platform/core/WinTypes.h"

DWORD RtlComputeCrc32(DWORD initial, const BYTE* data, INT length);
