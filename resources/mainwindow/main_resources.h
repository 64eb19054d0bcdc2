// Resource ids of Morvane2.exe, shared by its .rc file and its windows. The
// toolbar, menu and list pictures come with the artwork (art/artwork_ids.h).
#pragma once

#define IDI_MAIN 1
