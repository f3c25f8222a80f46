#pragma once
// The stored values of CurrentUser, one line each: accessor name (the value name unless given)
// and default. These lists make the members, their accessors and the load and save table at once.

// 32-bit integers (counts, sizes in pixels, indexes, enumerations that their owners interpret).
#define LUMIVAULT_USER_INTS(X)                                                                                   \
    X(LastAppMode, 64)                                                                                           \
    X(PhotowellInfoAreaType, 0)                                                                                  \
    X(PhotowellModeLoD, 2)                                                                                       \
    X(PhotowellSort, 0)                                                                                          \
    X(FullScreenLayout, 0)                                                                                       \
    X(PhotowellModeItemDimX, 135)                                                                                \
    X(PhotowellModeItemDimY, 135)                                                                                \
    X(TimelineDateModeItemDimX, 95)                                                                              \
    X(TimelineDateModeItemDimY, 95)                                                                              \
    X(PhotowellSwatchModeItemDimX, 95)                                                                           \
    X(PhotowellSwatchModeItemDimY, 95)                                                                           \
    X(SlideShowSlideDuration, 5)                                                                                 \
    X(SlideShowTransitionType, 1)                                                                                \
    X(SlideShowTransitionDuration, 1)                                                                            \
    X(SlideShowRectL, 0)                                                                                         \
    X(SlideShowRectT, 0)                                                                                         \
    X(SlideShowRectR, 0)                                                                                         \
    X(SlideShowRectB, 0)                                                                                         \
    X(SlideShowExportWidth, 352)                                                                                 \
    X(SlideShowExportHeight, 288)                                                                                \
    X(SlideShowUploadWidth, 480)                                                                                 \
    X(SlideShowUploadHeight, 360)                                                                                \
    X(MovieSlideshowExportFilter, 1)                                                                             \
    X(EmailSizeType, 1)                                                                                          \
    X(EmailSize, 600)                                                                                            \
    X(EmailFileType, 1)                                                                                          \
    X(EmailOutputType, 0)                                                                                        \
    X(SendToMobileSizeType, 1)                                                                                   \
    X(SendToMobileSize, 120)                                                                                     \
    X(RenderedPrintImageDPIX, 300)                                                                               \
    X(RenderedPrintImageDPIY, 300)                                                                               \
    X(PrintOutputUnits, 2)                                                                                       \
    X(PrintStyle, 1)                                                                                             \
    X(ContactSheetPrintRows, 4)                                                                                  \
    X(ContactSheetPrintCols, 3)                                                                                  \
    X(TemplatePrintCategory, 0)                                                                                  \
    X(TemplatePrintCategoryItem, 0)                                                                              \
    X(ImportFilter, 1)                                                                                           \
    X(ImportAlbumFilter, 1)                                                                                      \
    X(AutoSaveInterval, 5)                                                                                       \
    X(HoverPreviewDelay, 2)                                                                                      \
    X(FileTypeSaveFilter, 1)                                                                                     \
    X(YouTubeUploadCategory, 0)                                                                                  \
    X(FlickrSizeType, 0)                                                                                         \
    X(FlickrSize, 800)                                                                                           \
    X(AutoArchiveInterval, 10)                                                                                   \
    X(InitialFixPhotoFilterType, 3)                                                                              \
    X(InitialRadaDodiFilterType, 20)                                                                             \
    X(InitialDezavirArovudFilterType, 19)                                                                        \
    X(HistogramOutput, 0)                                                                                        \
    X(DesktopWallpaperLayout, 0)                                                                                 \
    X(RadaDodiSmoothSkinBrushSize, 25)                                                                           \
    X(RadaDodiSmoothSkinBlurSize, 5)                                                                             \
    X(RadaDodiSmoothSkinOpacity, 50)                                                                             \
    X(RadaDodiBlemishRemovalBrushSize, 20)                                                                       \
    X(RadaDodiDarkCircleRemovalBrushSize, 20)                                                                    \
    X(RadaDodiDarkCircleRemovalOpacity, 20)                                                                      \
    X(RadaDodiSunTanBrushSize, 64)                                                                               \
    X(RadaDodiSunTanOpacity, 50)                                                                                 \
    X(RadaDodiBrightenEyesBrushSize, 15)                                                                         \
    X(RadaDodiBrightenEyesOpacity, 50)                                                                           \
    X(RadaDodiWhitenTeethBrushSize, 15)                                                                          \
    X(RadaDodiWhitenTeethOpacity, 50)                                                                            \
    X(DezavirArovudStainGlassCellSize, 40)                                                                       \
    X(DezavirArovudStainGlassBorderThickness, 5)                                                                 \
    X(DezavirArovudComicBookLevels, 3)                                                                           \
    X(DezavirArovudBlackWhiteType, 0)                                                                            \
    X(DezavirArovudBlackWhiteBWContrast, 0)                                                                      \
    X(DezavirArovudBlackWhiteColourSaturation, 0)                                                                \
    X(DezavirArovudBlackWhiteSepiaHue, 40)                                                                       \
    X(DezavirArovudExpressionistBrushSize, 3)                                                                    \
    X(DezavirArovudExpressionistColourJitter, 50)                                                                \
    X(DezavirArovudImpressionistColourStrength, 50)                                                              \
    X(DezavirArovudImpressionistScale, 3)                                                                        \
    X(DezavirArovudSwirlistColourStrength, 150)                                                                  \
    X(DezavirArovudSwirlistBrushSize, 6)                                                                         \
    X(DezavirArovudOilAccuracy, 96)                                                                              \
    X(DezavirArovudOilBrushSize, 4)                                                                              \
    X(DezavirArovudPencilEdgeStrength, 20)                                                                       \
    X(DezavirArovudPencilContrast, 64)                                                                           \
    X(DezavirArovudPencilLeaveGaps, 1)                                                                           \
    X(DezavirArovudPointillistDotSize, 6)                                                                        \
    X(DezavirArovudPointillistColourJitter, 50)                                                                  \
    X(DezavirArovudWaterColour1Detail, 70)

// Integers that the thumbnail caches' worker threads read while the interface may change them.
#define LUMIVAULT_USER_SHARED_INTS(X)                                                                            \
    X(NewCompressedBitmapCacheMaxDimX, 80)                                                                       \
    X(NewCompressedBitmapCacheMaxDimY, 80)                                                                       \
    X(LowResCacheJPGSaveQuality, 80)                                                                             \
    X(ContiguousDefragLimitCheck, 1)                                                                             \
    X(LargestContiguousDefragLimit, 40)                                                                          \
    X(JPGSaveQuality, 90)

// Switches kept as 0 or 1.
#define LUMIVAULT_USER_BOOLS(X)                                                                                  \
    X(PhotowellModeMaximised, 0)                                                                                 \
    X(TimelineDateModeMaximised, 0)                                                                              \
    X(PhotowellModeAscending, 1)                                                                                 \
    X(PhotowellModeANDSearch, 0)                                                                                 \
    X(AutoStatusUpdate, 1)                                                                                       \
    X(DevMode, 0)                                                                                                \
    X(SlideShowStretchToFit, 0)                                                                                  \
    X(SlideShowPlaySlideAudio, 1)                                                                                \
    X(SlideShowPlayBackgroundMusic, 0)                                                                           \
    X(SlideShowPauseOnStart, 0)                                                                                  \
    X(SlideShowRepeat, 0)                                                                                        \
    X(SlideShowImportMovie, 0)                                                                                   \
    X(SlideshowCreateItemOnFinish, 1)                                                                            \
    X(SlideshowUpdateItemOnFinish, 1)                                                                            \
    X(SlideshowViewOnFinish, 1)                                                                                  \
    X(FlashSlideshowCreateItemOnFinish, 1)                                                                       \
    X(FlashSlideshowUpdateItemOnFinish, 1)                                                                       \
    X(ResizeRenderedPrintImage, 1)                                                                               \
    X(SendPrintJob, 1)                                                                                           \
    X(PrintFinishCreateJob, 1)                                                                                   \
    X(PrintFinishUpdateJob, 1)                                                                                   \
    X(PrintScaleUp, 1)                                                                                           \
    X(PrintAutoRotate, 1)                                                                                        \
    X(ContactSheetPrintDate, 1)                                                                                  \
    X(ContactSheetPrintTitle, 1)                                                                                 \
    X(ContactSheetPrintShadow, 1)                                                                                \
    X(ShowBuyPrintsBlurb, 1)                                                                                     \
    X(ShowBuyStampsBlurb, 1)                                                                                     \
    X(ImportSubDirs, 1)                                                                                          \
    X(AutoSave, 1)                                                                                               \
    X(HoverPreview, 1)                                                                                           \
    X(PostImportSearch, 1)                                                                                       \
    X(CDImportRename, 0)                                                                                         \
    X(CDImportCopyToHardDrive, 0)                                                                                \
    X(USBTwainCDImportRename, 1)                                                                                 \
    X(FacebookDefaultAlbum, 1)                                                                                   \
    X(UploadRememberPassword, 1)                                                                                 \
    X(TimeZoneRelative, 0)                                                                                       \
    X(TimeZoneRelativeAdd, 1)                                                                                    \
    X(AutoArchiveEnabled, 1)                                                                                     \
    X(ModifiedStudioWarning, 1)

// Questions the user may silence: 1 shows the question, 0 never asks it again.
#define LUMIVAULT_USER_WARNINGS(X)                                                                               \
    X(LowResCacheChangeWarning)                                                                                  \
    X(CheckURLLoginCancelWarning)                                                                                \
    X(VistapanWarning)                                                                                           \
    X(SyncPhotoWarning)                                                                                          \
    X(UploadYouTubeWarning)                                                                                      \
    X(UploadFlickrWarning)                                                                                       \
    X(UploadFacebookWarning)                                                                                     \
    X(PublishFlashWarning)                                                                                       \
    X(RenameFolderWarning)                                                                                       \
    X(DeleteFolderWarning)                                                                                       \
    X(FlashSlideShowWarning)                                                                                     \
    X(LosslessJpgDimWarning)                                                                                     \
    X(TimeDateClickReadOnlyWarning)                                                                              \
    X(XmlDesignApplyTemplateWarning)                                                                             \
    X(FullAlbumPhotoAlbumWarning)                                                                                \
    X(FullAlbumCalendarWarning)                                                                                  \
    X(FullAlbumPhotocardWarning)                                                                                 \
    X(FullAlbumPostcardWarning)                                                                                  \
    X(FullAlbumQuickPhotoDiscWarning)                                                                            \
    X(FullAlbumBuyPrintsWarning)                                                                                 \
    X(FullAlbumBuyStampsWarning)                                                                                 \
    X(FullAlbumScreenSaverWarning)                                                                               \
    X(FullAlbumBurnSlideShowWarning)                                                                             \
    X(FullAlbumCutWarning)                                                                                       \
    X(FullAlbumCopyWarning)                                                                                      \
    X(FullAlbumDeleteWarning)                                                                                    \
    X(FullAlbumOpenWarning)                                                                                      \
    X(FullAlbumRevertHistoryWarning)                                                                             \
    X(FullAlbumEqualizeWarning)                                                                                  \
    X(FullAlbumLevelsWarning)                                                                                    \
    X(FullAlbumContrastWarning)                                                                                  \
    X(FullAlbumEmailWarning)                                                                                     \
    X(FullAlbumSendToMobileWarning)                                                                              \
    X(FullAlbumSlideShowWarning)                                                                                 \
    X(FullAlbumRotateWarning)                                                                                    \
    X(FullAlbumFlipWarning)                                                                                      \
    X(FullAlbumPixelmereOpenWarning)                                                                             \
    X(FullAlbumPrintWarning)                                                                                     \
    X(CopyFileWarning)                                                                                           \
    X(MoveFileWarning)                                                                                           \
    X(ThoroughCheckWarning)                                                                                      \
    X(FixedSizePrintWarning)                                                                                     \
    X(CorrectedPhotoWarning)                                                                                     \
    X(CmdRunningWarning)

// Texts. The default is Empty, Documents, Pictures or Text with the text itself.
#define LUMIVAULT_USER_STRINGS(X)                                                                                \
    X(Document, Empty, nullptr)                                                                                  \
    X(SlideShowName, Text, u"My Slideshow")                                                                      \
    X(SlideShowBackgroundAudio, Empty, nullptr)                                                                  \
    X(FlashSlideShowName, Text, u"My Flash SlideShow")                                                           \
    X(FlashSlideShowHTMLDst, Documents, nullptr)                                                                 \
    X(EmailOutput, Documents, nullptr)                                                                           \
    X(LastPhotoStampSessionID, Empty, nullptr)                                                                   \
    X(ImportDir, Pictures, nullptr)                                                                              \
    X(ImportSearchDir, Pictures, nullptr)                                                                        \
    X(ImportAlbumDir, Empty, nullptr)                                                                            \
    X(CDImportLabel, Empty, nullptr)                                                                             \
    X(USBTwainCDImportPath, ImportCopyFolder, nullptr)                                                           \
    X(USBTwainImportSource, Empty, nullptr)                                                                      \
    X(USBTwainCDImportName, Text, u"Photo")                                                                      \
    X(OpenDir, Documents, nullptr)                                                                               \
    X(SaveDir, Documents, nullptr)                                                                               \
    X(ExportDir, Documents, nullptr)                                                                             \
    X(MoveCopyDir, Empty, nullptr)                                                                               \
    X(RepairBrowsePath, Documents, nullptr)                                                                      \
    X(FacebookAlbum, Empty, nullptr)                                                                             \
    X(YouTubeUploadTitle, Empty, nullptr)                                                                        \
    X(YouTubeDescription, Text, u"Uploaded using Orvel Lumivault")                                               \
    X(YouTubeUploadTags, Text, u"Orvel Lumivault")                                                               \
    X(PixManiaEmail, Empty, nullptr)                                                                             \
    X(YouTubeUserName, Empty, nullptr)                                                                           \
    X(ShutterflyEmail, Empty, nullptr)                                                                           \
    X(ImportCameraPorts, Empty, nullptr)

// Upload passwords: empty by default, stored only in their encoded form.
#define LUMIVAULT_USER_PASSWORDS(X)                                                                              \
    X(PixManiaPassword)                                                                                          \
    X(YouTubePassword)                                                                                           \
    X(ShutterflyPassword)

// Dates, each stored as six numbers. The default is Today (00:00), MonthStart or Now.
#define LUMIVAULT_USER_DATES(X)                                                                                  \
    X(MonthModeDate, Today)                                                                                      \
    X(MonthModeDateRangeFrom, Today)                                                                             \
    X(MonthModeDateRangeTo, Today)                                                                               \
    X(CalendarDate, MonthStart)                                                                                  \
    X(TimeZoneSpecificDate, Now)                                                                                 \
    X(AutoArchiveTime, Now)
