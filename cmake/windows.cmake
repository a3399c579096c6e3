# The Windows tree: cross-built with mingw-w64 against the Windows SDK (its toolchain file finds
# Qt and libxlsxwriter there), its test programs run under Wine. Included from the top
# CMakeLists.txt before anything is found; tools/windows/build.sh configures it.

# The header-only libraries are Debian's own; only their headers are taken into the Windows
# build, never /usr/include as a whole, whose C library is not mingw's.
set(sorvel_windows_headers ${CMAKE_BINARY_DIR}/windows-headers)
file(MAKE_DIRECTORY ${sorvel_windows_headers})
foreach(folder CLI nlohmann)
  if(NOT EXISTS ${sorvel_windows_headers}/${folder})
    file(COPY /usr/include/${folder} DESTINATION ${sorvel_windows_headers})
  endif()
endforeach()
# find_package(CLI11 CONFIG) and find_package(nlohmann_json CONFIG) find these.
foreach(package CLI11 nlohmann_json)
  set(config ${CMAKE_BINARY_DIR}/windows-packages/${package})
  if(package STREQUAL CLI11)
    set(target CLI11::CLI11)
  else()
    set(target nlohmann_json::nlohmann_json)
  endif()
  file(WRITE ${config}/${package}Config.cmake
    "if(NOT TARGET ${target})\n"
    "  add_library(${target} INTERFACE IMPORTED)\n"
    "  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "
    "\"${sorvel_windows_headers}\")\n"
    "endif()\n")
  set(${package}_DIR ${config} CACHE PATH "Debian's ${package} headers for Windows" FORCE)
endforeach()

# zlib (Debian's libz-mingw-w64-dev) linked in, so that no zlib DLL is shipped.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

get_filename_component(SORVEL_WINDOWS_SDK_DIR ${CMAKE_TOOLCHAIN_FILE} DIRECTORY)

# The compilers' runtime DLLs, which the Qt DLLs need too, ship beside the programs.
set(SORVEL_MINGW_RUNTIME_DLLS
  /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++-6.dll
  /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc_s_seh-1.dll
  /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)

# Debian's rcc compresses with zstd, which the SDK's Qt cannot read; zlib it is.
set(SORVEL_RCC_OPTIONS --no-zstd)
set(CMAKE_AUTORCC_OPTIONS ${SORVEL_RCC_OPTIONS})

# Windows has no DejaVu faces, which the documents are drawn in: they ship in fonts/ beside
# the programs (window_text::useBundledFonts), in the build tree as in the installed one.
set(SORVEL_WINDOWS_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf)
file(COPY ${SORVEL_WINDOWS_FONTS} DESTINATION ${CMAKE_BINARY_DIR}/bin/fonts)

# The test programs run under Wine, in a prefix of this tree per locale that
# tools/windows/wine-run.sh makes, under a lock, for the first program that needs it.
if(SORVEL_BUILD_TESTS)
  set(SORVEL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
  set(sorvel_windows_sdk ${SORVEL_WINDOWS_SDK_DIR})
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/tools/windows/wine-run.sh ${SORVEL_WINE_PREFIX} ${sorvel_windows_sdk})
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# Tests that read what the programs wrote with a tool of the building machine (pdftotext, unzip,
# file, python3 with openpyxl) do not run under Wine: Wine starts a Linux program but hands it
# Windows paths and loses its exit status. The Linux tree runs them on the same code.
set(sorvel_tests_needing_host_tools
  CliReportDocuments.PdfOdtAndXlsxHoldTheReportAndItsTitleBlock
  CliSummaryDocuments.WorkbookPagesAndCsvHoldEveryCase
  StreamedWorkbook.NumbersReadBackExactlyWhateverTheirSize
  StreamedWorkbook.TextsKeepEveryCharacterInlineOrShared
  StreamedWorkbook.CellsAndRowsLeftOutLeaveTheOthersInTheirPlaces
  StreamedWorkbook.StylesSheetsPanesFilterAndPagesAreWhatSpreadsheetsRead
  ReportWorkbook.EveryNumberIsANumericCellEqualToTheReports
  SummaryWorkbook.OneRowPerCaseUnderAFrozenFilteredHead
  SummaryWorkbook.AFilteredSummaryHoldsTheShownRowsInTheirOrderAndSaysSo
  SummaryWorkbook.TheDetailsSheetCarriesTheApprovalAndTheSignatures
  Workbook.ALongPageHeadingIsCutBetweenCharacters
  ZipStream.EntriesOfEverySizeReadBackWholeInTheirOrder
  ReportDocumentTest.ALongTableEndsWithTwoRowsAtLeastOnItsLastPage
  ReportDocumentTest.AParagraphRunsOnAcrossPagesWithEachLineOnce
  ReportDocumentTest.ALongTableBeginsWithTwoRowsAtLeastOnItsFirstPage
  ReportDocumentTest.BundledExamplePdfHoldsTitleBlockTablesAndVerdictInEmbeddedFonts
  ReportDocumentTest.LongestReportKeepsRowsWholeAndHeadingsWithTheirText
  ReportDocumentTest.NoPageEndsWithAHeadingWhereverTheHeadingsFall
  ReportDocumentTest.OdtHoldsTheTablesAsTablesAndThePageStyle
  ReportDocumentTest.PrintedToPdfMatchesTheExport
  ReportDocumentTest.AnExportLeavesADocumentHeldElsewhereAsItWas
  ReportDocumentTest.ExportsReplaceAnExistingFileWholeAndLeaveNothingElse
  SummaryPages.FilteredPdfSaysWhatItShowsWithHeadsAndNamesWhole
  SummaryPages.CarriesTheApprovalOnItsFirstPageAndTheSignaturesAfterItsLastRow
  conventions.CliBatch.CalcAndSummaryOfSeveralFiles
  conventions.CliBatch.SummaryGivesEachFileItCannotUseARowThatSaysWhy
  # Sorvel2's windows: their documents read back by pdftotext, openpyxl and LibreOffice, and
  # compared with sorvel2-cli's
  DocumentCommandsTest.PrintPreviewOfBundledExample
  DocumentCommandsTest.CommandLineDocumentsSayWhatTheWindowsSay
  DocumentCommandsTest.ExportsInEveryFormatHoldTheReportUnwrapped
  DocumentCommandsTest.DetailsTypedIntoTheDialogReachTheDocuments
  DocumentCommandsTest.ExportAsksBeforeReplacing
  DocumentCommandsTest.DocumentNamesTheReportedCase
  SummaryWindowTest.PdfAndPrintoutHoldTheShownRows
  SummaryWindowTest.WorkbookHoldsTheShownRowsAsNumbers
  SummaryWindowTest.ExportNamedAsAnotherFormatIsAskedAgain
  # man renders the Linux pages and runs the Linux tools' --help
  man_pages
  man_pages_see_what_is_missing
  OdtWriterTest.IsAPackageWithItsTypeStoredFirstAndEveryPartDeflated
  OdtWriterTest.EveryStyleTheTextNamesIsDefined
  OdtWriterTest.HeadingsAreHeadingsWithTheirOutlineLevels
  OdtWriterTest.LibreOfficeShowsEveryTableCellApartFromItsNeighbours
  ReportDocumentTest.LibreOfficeReadsTheOdtsTablesCellByCell)
# POSIX's own files: symbolic and hard links, which Windows users do not make (and which need
# privileges there), and /dev/null as an output.
set(sorvel_tests_of_posix_files
  CliExportImport.ImportThroughALinkWritesItsFileAndKeepsTheLink
  common.AtomicFile.SavingThroughSymbolicLinksWritesTheirFile
  common.AtomicFile.SavingAFileWithHardLinksKeepsEveryName
  common.AtomicFile.ALoopOfLinksIsRefusedAndANewFileNeverGoesThroughALink
  conventions.CliConventions.EveryCommandOfSorvel2Cli
  conventions.CliConventions.NoDocumentToATerminal  # a pseudo-terminal
  # A file removed while open stays listed until it is closed, under Wine as on Windows
  # before 10 (1903); the test looks at the folder in between. Nothing is left in the end.
  common.AtomicFile.AnInterruptionRemovesOnlyTheTemporaryFilesBeingWritten
  # Sorvel2's windows saving through links, a device named as the default database, and a
  # full disk made by standing in for the POSIX save calls
  ReportCommandsTest.SaveReportNeverWritesThroughALink
  Each/DatabaseCommandsEditSavesThroughLinksTest.EditSavesThroughLinks/symbolic_link
  Each/DatabaseCommandsEditSavesThroughLinksTest.EditSavesThroughLinks/hard_link
  Each/DocumentCommandsExportsThroughLinksWriteTheirFileTest.ExportsThroughLinksWriteTheirFile/pdf_symbolic_link
  Each/DocumentCommandsExportsThroughLinksWriteTheirFileTest.ExportsThroughLinksWriteTheirFile/odt_symbolic_link
  Each/DocumentCommandsExportsThroughLinksWriteTheirFileTest.ExportsThroughLinksWriteTheirFile/xlsx_symbolic_link
  Each/DocumentCommandsExportsThroughLinksWriteTheirFileTest.ExportsThroughLinksWriteTheirFile/txt_symbolic_link
  Each/SummaryWindowExportsThroughLinksWriteTheirFileTest.ExportsThroughLinksWriteTheirFile/csv_symbolic_link
  Each/SummaryWindowExportsThroughLinksWriteTheirFileTest.ExportsThroughLinksWriteTheirFile/xlsx_symbolic_link
  Each/SummaryWindowExportsThroughLinksWriteTheirFileTest.ExportsThroughLinksWriteTheirFile/pdf_symbolic_link
  Each/SummaryWindowExportsThroughLinksWriteTheirFileTest.ExportsThroughLinksWriteTheirFile/png_symbolic_link
  Each/SummaryWindowExportsThroughLinksWriteTheirFileTest.ExportsThroughLinksWriteTheirFile/svg_symbolic_link
  Each/TMForm1StartWithOddSettingsFileTest.StartWithOddSettingsFile/names_a_device
  DatabaseCommandsTest.EditSaveFailureKeepsDatabase)
# Window tests that measure layouts in the faces Linux's fontconfig gives: Qt's offscreen
# platform on Windows has no font database of its own (only the bundled DejaVu faces), so
# sizes and the fixed-pitch face of the report differ. They run on Linux; under Wine every other
# window test runs offscreen.
set(sorvel_tests_measuring_linux_faces
  # Sorvel2: the memo's fixed-pitch face and its columns, the case dialog's notes, the caption
  # strip's font, and the pages of a printout
  TMForm1Test.WindowAtStart
  ReportCommandsTest.SavedReportMatchesWorkedExample
  ReportCommandsTest.SavedReportHoldsDisplayedLines
  Each/CaseDlg1LongNotesShowWholeTest.LongNotesShowWhole/short_name_two_elements
  Each/CaseDlg1LongNotesShowWholeTest.LongNotesShowWhole/24_characters_18_elements
  Each/CaseDlg1LongNotesShowWholeTest.LongNotesShowWhole/24_characters_one_word
  Each/CaseDlg1LongNotesShowWholeTest.LongNotesShowWhole/short_name_18_elements
  Each/ReportCommandsCaptionFitsItsStripTest.CaptionFitsItsStrip/short_name
  Each/ReportCommandsCaptionFitsItsStripTest.CaptionFitsItsStrip/24_characters
  SummaryWindowTest.PrintoutOfThousandsOfRowsIsConfirmed)
# Sorvel2's window tests that expect the POSIX rule for the settings file: a working folder
# holding the catalogue keeps Sorvely.ini beside it, made there at the first change. On Windows
# only a folder that already holds Sorvely.ini is portable, so those settings go to the user's
# folder instead; both rules are checked on every system by AppPathsResolve*.
set(sorvel_tests_of_the_posix_settings_rule
  DatabaseCommandsTest.CreateYesWithoutLoadedDatabaseMakesItUsable
  DatabaseCommandsTest.CreateYesWhenSettingsCannotBeWritten
  DocumentCommandsTest.DetailsDialogCancelledChangesNothing
  TMForm1Test.LoadCommand
  TMForm1Test.LoadWithUnwritableSettingsFile
  Each/DesktopConventionsFirstStartInAPortableFolderSaysSoAndOffersTheExampleTest.FirstStartInAPortableFolderSaysSoAndOffersTheExample/yes)
# sorvel's window cases that cannot run under Wine; the rest of their suites do:
set(sorvel_window_suites_wine_cannot_run
  # read the PDFs back with pdftotext (a host tool)
  DocumentCommands.ExportFigureMenuWritesTheShownZone
  DocumentCommands.ReportIsSavedFromTheMenu
  DocumentCommands.ReportPreviewSavesAPdf
  DocumentCommands.ReportSaysWhichBoxChanged
  # Qt's Russian translations, which the Windows tree has only in its installed copy
  DesktopConventions.FileDialogsSpeakRussian)
# CTest leaves out the whole tests named here; a test program leaves out the cases named here
# (tests/CMakeLists.txt, sorvel_gtest_cases; tests/sorvel/CMakeLists.txt, add_gtest_suites).
set(SORVEL_NOT_UNDER_WINE ${sorvel_tests_needing_host_tools} ${sorvel_tests_of_posix_files}
                          ${sorvel_tests_measuring_linux_faces}
                          ${sorvel_tests_of_the_posix_settings_rule}
                          ${sorvel_window_suites_wine_cannot_run})
string(REPLACE ";" "\" \"" sorvel_ignored "${SORVEL_NOT_UNDER_WINE}")
file(WRITE ${CMAKE_BINARY_DIR}/CTestCustom.cmake
  "set(CTEST_CUSTOM_TESTS_IGNORE \"${sorvel_ignored}\")\n")
