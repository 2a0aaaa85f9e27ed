// The numbers of the programs' private window messages, each named once.
#pragma once

// The numbers stay as the programs have always used them; a number may mean different things to different
// windows (1040, 1155), because each message goes only to the windows that expect it.
namespace WindowMessages {

// The editor's start-up and single-instance window.
constexpr int WM_HANDOVER_FILE = 1040;
constexpr int WM_DEFERRED_START = 1154;
constexpr int WM_SHUTDOWN_APP = 1155;

// The editor window.
constexpr int WM_REBUILD_NAV_TABS = 1036;
constexpr int WM_TRAY_CALLBACK = 1041;
constexpr int WM_SELECT_PARAGRAPHS = 7825;

// The drawing editor.
constexpr int WM_VIEWER_UPDATE = 2369;

// A dialog that posts to itself to gather its statistics after it has shown.
constexpr int WM_DEFERRED_STATS = 1155;

// The eBook reader.
constexpr int WM_READER_HANDOVER = 1040;
constexpr int WM_READER_DEFERRED_START = 1153;
constexpr int WM_MAGNET_UNHOOK = 1325;
constexpr int WM_MAGNET_TOPMOST = 14946;

} // namespace WindowMessages
