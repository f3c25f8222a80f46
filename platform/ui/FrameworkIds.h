#pragma once
// The framework's own command and string ids: the standard commands its frames and documents
// handle, and the strings it looks up in the program's table. The program's resources name them
// by these names; the program's own ids are generated from its resources.

// The standard commands.
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_UPDATE 0xE10A
#define ID_FILE_SAVE_COPY_AS 0xE10B
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_UNDO 0xE12B
#define ID_EDIT_REDO 0xE12C
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
// The standard bar commands; each names the bar of the same id.
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801

// The string the application's name comes from when its constructor gives none.
#define AFX_IDS_APP_TITLE 0xE000
// The message line's text while nothing is being pointed at.
#define AFX_IDS_IDLEMESSAGE 0xE001
// The titles of the file dialogs that open and save documents.
#define AFX_IDS_OPENFILE 0xF000
#define AFX_IDS_SAVEFILE 0xF001
// The name of the file dialogs' entry of every file.
#define AFX_IDS_ALLFILTER 0xF002
// The message shown when a document cannot be opened, and the question before a changed one closes.
#define AFX_IDP_FAILED_TO_OPEN_DOC 0xF101
#define AFX_IDP_ASK_TO_SAVE 0xF103
// Messages of the data exchange.
#define AFX_IDP_PARSE_INT 61712
#define AFX_IDP_PARSE_REAL 61713
#define AFX_IDP_PARSE_INT_RANGE 61714
#define AFX_IDP_PARSE_REAL_RANGE 61715
#define AFX_IDP_PARSE_STRING_SIZE 61716
#define AFX_IDP_PARSE_RADIO_BUTTON 61717
#define AFX_IDP_PARSE_UINT 61719
