// The studio's Save As: the corrected photo written to the new file the user chose, with the
// source's metadata carrying the album's values, and that file added to the album as a new item
// that inherits the source item's properties, all one undo step; the studio's edit then lands
// on the new item and the source stays as it was.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "platform/uihost/host/ModalPump.h"
#include "resources/ResourceIds.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/base/FileHelpers.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/commands/CmdAlbumItemText.h"
#include "src/commands/CmdAlbumItemTransform.h"
#include "src/commands/CmdItemDateTime.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/ImportSession.h"
#include "src/import/ImportSessionInfo.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/FileType.h"
#include "src/items/ItemSaves.h"
#include "src/metadata/MetaDataCollection.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"

#include <algorithm>
#include <functional>

namespace {

// The raster format a new file of the type is encoded in; 0 for a type Save As does not offer.
int EncodingFormatOf(const FileType& type)
{
    switch (type.GetTypeNumber()) {
    case 0: return FILE_BMP;
    case 1: return 98;
    case 2: return FILE_PNG;
    case 4: return FILE_TIF;
    default: return 0;
    }
}

BOOL HasFormatCode(const FileType& type, int code)
{
    CArray<int> codes;
    type.GetFormatCodes(codes);
    for (INT_PTR i = 0; i < codes.GetSize(); ++i)
        if (codes[i] == code)
            return TRUE;
    return FALSE;
}

// The source's metadata with the album's values written into it and the picture upright.
BOOL NewFileMetaData(AlbumItem* source, const CString& sourcePath, ImageMetaData::MetaDataCollection& collection)
{
    collection.Create(sourcePath);
    MetaDataSyncItem values;
    if (!values.Init(source, MetaDataSyncItem::AllFields))
        return FALSE;
    ImageMetaData::XmpMetaData xmp = collection.GetXmpMetaData();
    ImageMetaData::IptcMetaData iptc = collection.GetIptcMetaData();
    ImageMetaData::ExifMetaData exif = collection.GetExifMetaData();
    values.SetKeys(xmp, iptc, exif);
    collection.SetXmpMetaData(xmp);
    collection.SetIptcMetaData(iptc);
    collection.SetExifMetaData(exif);
    ResetExifOrientation(collection);
    return TRUE;
}

// Runs the command now and keeps it in the session, whose own Do then repeats none of them.
void RunInto(CmdSession& session, Cmd* made)
{
    const Kernel::CPtr<Cmd> command(made);
    command->Do();
    session.Add(command.GetPtr(), FALSE);
}

// The property commands that give the new item what the source item has, each run at once.
void CopyProperties(CmdSession& session, AlbumItem* source, const CPtrArray& one)
{
    CArray<O2DLtGeneral, O2DLtGeneral> transforms;
    transforms.Add(source->GetDisplayTransform());
    RunInto(session, new CmdAlbumItemTransform(IDS_TRANSFORM_PHOTOS, TRUE, one, transforms, FALSE, TRUE));
    const COleDateTime date = source->GetStatus()->GetDate(0);
    RunInto(session, new CmdItemExifTime(IDS_SET_EXIF_TIME, TRUE, one, date));
    RunInto(session, new CmdItemExifDate(IDS_FILE_EXIF_DATE, TRUE, one, date));
    const AlbumItemRating* rating = source->GetRating();
    RunInto(session, new CmdAlbumItemRating(IDS_ALBUM_ITEM_RATING, TRUE, one,
                                            rating != nullptr && rating->HasRating() ? rating->GetValue() : 0, FALSE));
    RunInto(session, new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, one, source->GetTitle(), FALSE));
    RunInto(session, new CmdAlbumItemSubject(IDS_SET_ITEM_SUBJECT, TRUE, one, source->GetSubject(), FALSE));
    CStringArray authors;
    if (const AlbumItemAuthors* list = source->GetAuthors())
        authors.Append(list->GetList());
    RunInto(session, new CmdAlbumItemAuthors(IDS_SET_ITEM_AUTHORS, TRUE, one, authors, FALSE));
    RunInto(session, new CmdAlbumItemCopyright(IDS_SET_ITEM_COPYRIGHT, TRUE, one, source->GetCopyright(), FALSE));
    const AlbumItemNotes* notes = source->GetNotes();
    RunInto(session, new CmdAlbumItemNotes(IDS_ALBUM_ITEM_COMMENT, TRUE, one, notes ? notes->GetText() : CString(), FALSE));
    CPtrArray tags, kept;
    source->GetTags(tags);
    for (INT_PTR i = 0; i < tags.GetSize(); ++i) {
        const auto* tag = static_cast<const AlbumItemTag*>(tags[i]);
        if (!tag->IsSmart() && !tag->IsUnassigned())
            kept.Add(tags[i]);
    }
    RunInto(session, new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, one, kept, FALSE, FALSE));
}

// Runs the work of a large picture's file (seconds to compress or read at camera sizes) on a
// thread of its own: the windows keep painting meanwhile, and the main window takes no input
// that could change the album under it.
bool BesideMessages(const std::function<bool()>& work)
{
    CWnd* frame = MainFrame::GetMainFrame();
    const BOOL disable = frame != nullptr && frame->GetSafeHwnd() != nullptr && frame->IsWindowEnabled();
    if (disable)
        frame->EnableWindow(FALSE);
    const bool done = RunBesideMessages(work);
    if (disable)
        frame->EnableWindow(TRUE);
    return done;
}

} // namespace

int AlbumPhotowellModeCT::StudioQualityFactor(int formatCode, int percent)
{
    if (FileType::IsPngFileFormat(formatCode))
        return 0;
    if (FileType::IsJpegFileFormat(formatCode) || FileType::IsJ2kFileFormat(formatCode))
        return (100 - percent) * 253 / 100 + 2;
    return percent;
}

void AlbumPhotowellModeCT::SaveStudioResultAsNewItem(FixPhotoDlg& studio, AlbumItem*& item)
{
    FixPhotoMainBitmapWnd* main = studio.GetMainWnd();
    const Kernel::CPtr<FileType> type(main != nullptr ? main->GetSaveAsFileType() : nullptr);
    if (!type || item == nullptr || item->GetStatus() == nullptr || g_pAlbumDoc == nullptr)
        return;
    AlbumItem* source = item;
    const CString sourcePath = source->GetStatus()->GetFileName(FALSE);
    const CString target = main->GetSaveAsPath();
    item = nullptr;

    ImageMetaData::MetaDataCollection collection;
    BOOL written = FALSE;
    // The picture a lossless file was written from, whose pixels its decode gives back.
    LtUserMemBitmapPtr writtenFrom;
    {
        // The copy, its metadata and the new encoding are all the program's own writing.
        SuspendedFileWatch quiet(target);
        written = NewFileMetaData(source, sourcePath, collection);
        if (written && HasFormatCode(*type, source->GetStatus()->GetFileInfoCode())) {
            // The same format: the file is copied and the studio's edit then changes the copy.
            written = BesideMessages([&] {
                if (!CopyAlbumFile(sourcePath, target, FALSE, FALSE))
                    return false;
                collection.Save(target);
                return true;
            });
        } else if (written) {
            LtUserMemBitmapPtr bitmap = studio.GetResultBitmap();
            if (!bitmap)
                bitmap = main->GetSourceBitmap();
            const int format = EncodingFormatOf(*type);
            const CurrentUser* user = g_pAlbumDoc->GetUser();
            const int quality = StudioQualityFactor(format, user != nullptr ? user->GetJPGSaveQuality() : 90);
            const int bits = std::max(source->GetStatus()->GetBitDepth(), 24);
            written = format != 0 && BesideMessages([&] {
                return SaveBitmapWithMetaData(target, bitmap.GetPtr(), &collection, bits, format, quality, 250, 250,
                                              0) != FALSE;
            });
            if (bits == 24 && format != 98)
                writtenFrom = bitmap;
        }
    }
    CString text;
    if (!written) {
        text.Format(LoadResString(IDS_FIX_PHOTO_SAVE_AS_FAILED), static_cast<LPCTSTR>(target));
        ShowMessage(text, IDS_SAVE_AS, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const Kernel::CPtr<AlbumItem> added(new AlbumItem);
    // The new item's thumbnail comes from the picture the file was written from; a file copied or
    // written lossily is read.
    int setFile = 0;
    BesideMessages([&] {
        setFile = writtenFrom ? added->SetFileFromPicture(target, writtenFrom) : added->SetFile(target);
        return true;
    });
    if (setFile != AlbumItem::SetFileDone) {
        // The file stays where the user put it; the message names it so it can be found.
        text.Format(LoadResString(IDS_FIX_PHOTO_SAVE_AS_NOT_ADDED), static_cast<LPCTSTR>(target));
        ShowMessage(text, IDS_SAVE_AS, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CPtrArray one;
    one.Add(added.GetPtr());
    ImportSessionInfo info;
    info.SetDate(COleDateTime::GetCurrentTime());
    info.SetSource(target, 0);
    auto* session = new ImportSession;
    session->AddRef();
    g_pAlbumDoc->AddImportSession(session);
    session->SetResults(info, one, CPtrArray(), CPtrArray(), CPtrArray());
    session->Release();

    const Kernel::CPtr<CmdSession> step(new CmdSession(IDS_ALBUM_ITEMS));
    // The view stays as it is: the new photo joins it beside its original.
    RunInto(*step, new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, one, FALSE));
    CopyProperties(*step, source, one);
    item = added.GetPtr();
    ExecuteUndoable(step.GetPtr());
}
