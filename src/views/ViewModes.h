#pragma once
// The view mode classes that commands and panes name by type, declared ahead of their own code
// with their place in the family; each is filled in when its mode joins the program.
#include "src/views/AlbumViewMode.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/swatch/PhotowellInfoMode.h"
#include "src/views/timeline/TimelineMode.h"
#include "src/views/swatch/PhotowellSwatchMode.h"
#include "src/views/swatch/SelectItemSwatchMode.h"
#include "src/views/swatch/USBThumbnailMode.h"
#include "src/views/month/MonthMode.h"

