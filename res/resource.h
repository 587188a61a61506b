/*
 * Gives every dialog, control, command and string the number by which the tables and the code
 * refer to it. The shared number is what ties a command together: ID_FILE_OPEN stands in the menu,
 * the accelerators, the toolbar and the string table. Commands must therefore differ from each
 * other, and none may be 0, which marks a separator in the menu and toolbar tables.
 */
#pragma once
// Resource and control identifiers, shared by the resource tables and the code.

// Resources
#define IDR_MAINFRAME                   128 // menu, accelerators, toolbar, icon, document string
#define IDD_ABOUTBOX                    100
#define IDD_DIALOG_MATRIX_INPUT         130

// Dialog 130 controls
#define IDC_EDIT_CONSTRAINTS            1001
#define IDC_EDIT_OBJECTIVES             1003
#define IDC_EDIT_TECH                   1004
#define IDC_EDIT_COST                   1005
#define IDC_EDIT_VARIABLES              1006
#define IDC_LIST_CONSTRAINT             1008
#define IDC_LIST_TECH                   1010
#define IDC_LIST_OBJECTIVE              1011
#define IDC_LIST_COST                   1012
#define IDC_EDIT_WEIGHT                 1016
#define IDC_RADIO_WEIGHT                1020
#define IDC_LIST_WEIGHT                 1022
#define IDC_STATIC_COST                 1026
#define IDC_LIST_SENSE                  1027
#define IDC_LIST_RELATION               1028
#define IDC_LIST_RHS                    1029
#define IDC_STATIC_TECH                 1031
#define IDC_LIST_OBJECTIVE_SET          1032
#define IDC_LIST_CONSTRAINT_SET         1035
#define IDC_EDIT_RHS                    1036
#define IDC_STATIC_RHS                  1037
#define IDC_EDIT_STRETCH                1038
#define IDC_LIST_STRETCH                1039
#define IDC_LIST_OBJ_STRETCH            1040
#define IDC_EDIT_OBJ_STRETCH            1041
#define IDC_STATIC_STRETCH              1042
#define IDC_STATIC_NONNEGATIVE          1043
// The three radio buttons have the ids 1020, 1044 and 1049, with other controls in between, so
// they cannot be handled as a range of ids.
#define IDC_RADIO_DEFAULT               1044
#define IDC_RADIO_OBJ_STRETCH           1049
#define IDC_STATIC_WEIGHT               1050
#define IDC_STATIC_OBJ_STRETCH          1051
#define IDC_LIST_PARAM                  1053
// Shared by the controls that need no lookup. The parentheses keep the minus sign with the number
// wherever the macro is expanded.
#define IDC_STATIC                      (-1)

// Dialog buttons
#define IDOK_BUTTON                     1
// 1 and 2 are also the values Windows gives its OK and Cancel buttons.
#define IDCANCEL_BUTTON                 2

// Commands of the program
#define ID_INPUT_DATA                   32771
#define ID_MODIFY_DATA                  32773
#define ID_HELP_TOPICS                  32775
#define ID_OPEN_PROBLEM                 32784
#define ID_SAVE_PROBLEM                 32785
#define ID_RESULT_ANALYSIS              32780
#define ID_INTERACTIVE_TRADEOFF         32786

// Standard commands
#define ID_FILE_NEW                     57600
// The standard commands have the same values as in MFC, where they start at 57600 (0xE100).
#define ID_FILE_OPEN                    57601
#define ID_FILE_SAVE                    57603
#define ID_FILE_SAVE_AS                 57604
#define ID_FILE_PRINT_SETUP             57606
#define ID_FILE_PRINT                   57607
#define ID_FILE_PRINT_DIRECT            57608
#define ID_FILE_PRINT_PREVIEW           57609
// First of a run: MFC numbers its recent files from here up to 57631, so keep the values after it
// free of other commands.
#define ID_FILE_MRU_FILE1               57616
#define ID_EDIT_COPY                    57634
#define ID_EDIT_CUT                     57635
#define ID_EDIT_PASTE                   57637
#define ID_EDIT_UNDO                    57643
#define ID_APP_ABOUT                    57664
#define ID_APP_EXIT                     57665
// Reached by F6, and ID_PREV_PANE by Shift+F6; neither has a menu item or a string-table entry.
#define ID_NEXT_PANE                    57680
#define ID_PREV_PANE                    57681
#define ID_VIEW_TOOLBAR                 59392
#define ID_VIEW_STATUS_BAR              59393
#define ID_INDICATOR_CAPS               59137
#define ID_INDICATOR_NUM                59138
#define ID_INDICATOR_SCRL               59139

// String table
#define AFX_IDS_APP_TITLE               57344
#define AFX_IDS_IDLEMESSAGE             57345
#define AFX_IDS_UNTITLED                61443
