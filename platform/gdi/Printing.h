#pragma once
// Printing on a device context: a document of pages, for contexts whose target is a printer.
// Drawing lands on the printer only between StartPage and EndPage.
#include "platform/gdi/DC.h"

#define SP_ERROR (-1)

struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    LPCTSTR lpszDocName = nullptr;
    LPCTSTR lpszOutput = nullptr; // a file to print into instead of the printer
    LPCTSTR lpszDatatype = nullptr;
    DWORD fwType = 0;
};
using LPDOCINFO = DOCINFO*;

// The target of a printer's context. The printing calls keep the document and page state and
// call the target only in the right order.
class PrintTarget : public DeviceContextTarget {
public:
    int GetTechnology() const override { return DT_RASPRINTER; }
    // Begins the document and its first page; output, when not empty, is a file to print into.
    virtual bool StartDocument(const CString& name, const CString& output) = 0;
    // Begins a page after the first.
    virtual bool NextPage() = 0;
    virtual bool EndDocument() = 0;
    virtual void AbortDocument() = 0;
    // How many times a document's pages are sent for that many copies: a printer that makes the
    // copies itself takes the count and wants the pages once.
    virtual int RepeatsForCopies(int copies) { return copies; }

    bool inDocument = false;
    bool inPage = false;
    int pagesEnded = 0;
};

// A job number above 0, or SP_ERROR: the context is no printer's, a document is already open,
// or the printer refused it.
int StartDoc(HDC dc, const DOCINFO* info);
// Above 0 on success, else SP_ERROR.
int StartPage(HDC dc);
int EndPage(HDC dc);
// Ends the document (and a page left open); above 0 on success.
int EndDoc(HDC dc);
// Drops the document; above 0 when there was one.
int AbortDoc(HDC dc);
// The times the pages of the next document go to the printer for that many copies (at least 1);
// 1 on a context that is no printer's.
int RepeatsForCopies(HDC dc, int copies);
