#pragma once
// The two texts a saved disc project is kept in: its content (the chapters: where each begins,
// its title, its poster frame and its menu progress) and its disc settings (format, length,
// shortest chapter). Both are XML of our own, written and read through the XML layer, so titles
// are escaped like any other attribute value.
//
//   <discContent version="1"><chapter position="0" posterFrame="1000" progress="0" title="..."/>...</discContent>
//   <discSettings version="1" format="5" endTime="12000" minChapterLength="2000"/>
//
// Times are in milliseconds.
#include "outside/burn/BurnInfo.h"

namespace BurnProjectXml {

CString WriteContent(const ChapterPointList& chapters);
CString WriteSettings(const BurnInfo& info);
// FALSE, leaving the output as it was, for a text that is not a project's content.
BOOL ReadContent(const CString& xml, ChapterPointList& chapters);
// Takes the format (when it is one), the end and the shortest chapter into info; FALSE, with
// nothing changed, for a text that is not a project's settings.
BOOL ReadSettings(const CString& xml, BurnInfo& info);

} // namespace BurnProjectXml
