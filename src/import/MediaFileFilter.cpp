/*
 * Turns the extension lists of FileType into the patterns and the filter text of the file dialogs.
 * BuildMediaFileFilter asks for the lists twice, first for the common pattern and then for the
 * separate kinds, and puts the five patterns into the resource string. SelectFilterPattern later
 * maps the chosen entry back to its pattern, so its cases must keep the order of the arguments in
 * that Format call.
 */
#include "src/import/MediaFileFilter.h"

#include "resources/ResourceIds.h"
#include "src/items/FileType.h"

CString JoinExtensionPattern(const CStringArray& extensions)
{
    CString pattern;
    for (const CString& extension : extensions)
        AppendPatternPart(pattern, CString(u"*.") + extension);
    return pattern;
}

void AppendPatternPart(CString& pattern, const CString& part)
{
    if (part.IsEmpty())
        return;
    // The separator goes in only between parts: "*.jpg" and "*.png" give "*.jpg;*.png", with no
    // ";" at either end.
    if (!pattern.IsEmpty())
        pattern += u";";
    pattern += part;
}

CString BuildMediaFileFilter(CString& common, CString& image, CString& audio, CString& video, CString& raw, int form)
{
    CStringArray images, audios, videos, projects, raws;
    FileType::GetCommonExtensionLists(&images, &audios, &videos, &projects, &raws);
    common = JoinExtensionPattern(images);
    AppendPatternPart(common, JoinExtensionPattern(projects));
    AppendPatternPart(common, JoinExtensionPattern(audios));
    AppendPatternPart(common, JoinExtensionPattern(videos));
    AppendPatternPart(common, JoinExtensionPattern(raws));

    // The arrays are used again, so they are emptied to keep the main extensions out of the second
    // set of patterns.
    images.RemoveAll();
    audios.RemoveAll();
    videos.RemoveAll();
    projects.RemoveAll();
    raws.RemoveAll();
    if (form == MediaExtensionsReadable)
        FileType::GetExtensionLists(&images, &audios, &videos, &projects, &raws);
    else
        FileType::GetOpenExtensionLists(&images, &audios, &videos, &projects, &raws);
    image = JoinExtensionPattern(images);
    // Projects have no filter entry of their own and are listed with the images.
    AppendPatternPart(image, JoinExtensionPattern(projects));
    raw = JoinExtensionPattern(raws);
    audio = JoinExtensionPattern(audios);
    video = JoinExtensionPattern(videos);

    CString filter;
    filter.Format(IDS_MEDIA_FILTER_WITH_AUDIO, common, image, raw, audio, video);
    return filter;
}

CString BuildMediaFileDialogFilter()
{
    CString common, image, audio, video, raw;
    return BuildMediaFileFilter(common, image, audio, video, raw, MediaExtensionsOpen);
}

CString SelectFilterPattern(int index, const CString& common, const CString& image, const CString& audio,
                            const CString& video, const CString& raw)
{
    switch (index) {
    case 1: return common;
    case 2: return image;
    case 3: return raw;
    case 4: return audio;
    case 5: return video;
    // Joined from the four separate patterns, not from common, which holds only the main
    // extensions. A kind without extensions leaves no stray ";".
    case 6: {
        CString all = image;
        AppendPatternPart(all, raw);
        AppendPatternPart(all, audio);
        AppendPatternPart(all, video);
        return all;
    }
    default: return CString();
    }
}
