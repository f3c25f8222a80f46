#pragma once
// ImportAlbumCommand: "Import Album", which brings the photos of another album or of another
// program's catalogue (through the plug-in filters) into the open album as one undo step, or
// only the catalogue's tags when none of its photos can be reached.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "src/import/XMLFilterLoader.h"
#include "src/import/XmlLumivaultDoc.h"

class CmdInsertXmlDoc;
class ImportSessionInfo;
class OCFileDialog;

// A copy of the catalogue (its tag hierarchy shared) with copies of the photos on discs.
XmlLumivaultDoc SplitCatalogueCDItems(const XmlLumivaultDoc& catalogue);
// A copy with the photos that exist on drives neither removable nor discs.
XmlLumivaultDoc SplitCatalogueDiskItems(const XmlLumivaultDoc& catalogue);

class ImportAlbumCommand {
public:
    // The plug-ins of the machine settings, or the libraries given.
    ImportAlbumCommand();
    explicit ImportAlbumCommand(const CStringArray& libraries);
    virtual ~ImportAlbumCommand() = default;

    // The whole command: the open dialog, then Import of the chosen file.
    void Run();
    // The chosen file turned into a catalogue and imported; FALSE, the album unchanged, when the
    // file could not be read (the user was told).
    BOOL Import(const CString& file);
    // A loaded catalogue's photos as one undo step of an add for the disk part (its source the
    // folder of file) and one for the disc part, or, with neither, its tags alone.
    void ImportCatalogue(XmlLumivaultDoc& catalogue, const CString& file);

    // The open dialog's entries: album documents, each plug-in's file type, all files.
    void AddFilters(OCFileDialog& dialog) const;

protected:
    // The add of one part; the import runs it inside its undo step.
    virtual CmdInsertXmlDoc* MakeInsert(const XmlLumivaultDoc& part, const ImportSessionInfo& info);

private:
    // The catalogue of the file in xmlPath, made inside a fresh temporary folder of ours
    // (folder), which the caller deletes with all it holds.
    BOOL MakeCatalogue(const CString& file, CString& xmlPath, CString& folder);
    static BOOL WriteAlbumCatalogue(const CString& album, const CString& xmlPath);

    XMLFilterLoader m_loader;
};
