// Resource ids of Morvane_Jr.exe, shared by its .rc file and its window.
#pragma once

#define IDI_COMPANION 1
#define IDB_PIC_OK 101
#define IDB_PIC_BAD 102
#define IDB_RESET 103
#define IDB_MINIMIZE 104
#define IDB_SWITCH 105
