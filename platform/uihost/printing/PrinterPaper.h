#pragma once
// The platform's paper numbers as Qt's page sizes, shared by the print set-up dialog and the
// printer's device context.
#include <QPageSize>

#include "platform/uihost/dialogs/CommonDialogs.h"

namespace PrinterPaper {

struct Paper {
    short paper;
    QPageSize::PageSizeId size;
};

inline constexpr Paper kPapers[] = {{DMPAPER_LETTER, QPageSize::Letter},
                                    {DMPAPER_LEGAL, QPageSize::Legal},
                                    {DMPAPER_A3, QPageSize::A3},
                                    {DMPAPER_A4, QPageSize::A4},
                                    {DMPAPER_A5, QPageSize::A5}};

// A size without a paper number is taken as A4.
inline short PaperOf(QPageSize::PageSizeId size)
{
    for (const Paper& p : kPapers)
        if (p.size == size)
            return p.paper;
    return DMPAPER_A4;
}

inline QPageSize::PageSizeId SizeOf(short paper)
{
    for (const Paper& p : kPapers)
        if (p.paper == paper)
            return p.size;
    return QPageSize::A4;
}

} // namespace PrinterPaper
