#pragma once
// The numbers of the program's bitmap resources and of its private commands: the one place they are written.
// The resource scripts and the code both include this file, so it holds plain #defines that the resource compiler
// reads too.

// ---- Bitmaps (drawn by "kwtool bitmaps resources" and committed as they come out).
#define IDB_SKIN_GLYPHS 133      // the skin's glyph strip
#define IDB_MENU_GLYPHS 157      // the menu bar's and the preview's button glyphs, six in a row
#define IDB_PAGE_ICONS 191       // the wizard's page icons, nine in a row
#define IDB_MENU_BUTTON 194      // the wizard's menu button, normal and pressed
#define IDB_STEP_PICTURES 196    // the menu bar's step pictures
#define IDB_INTRO 202            // the start panel's picture
#define IDB_RESIZE_WIDTH 207     // the resize page's mode pictures ...
#define IDB_RESIZE_HEIGHT 212
#define IDB_RESIZE_BOTH 216
#define IDB_RESIZE_LONGER 219
#define IDB_RESIZE_SHORTER 221
#define IDB_ROTATE 223           // the rotate page's picture
#define IDB_RESIZE_KEEP 225      // ... the first of which is "keep the size"
#define IDB_SPLASH 1299          // the splash picture, also the about box's banner

// ---- Private commands: posted to the main window as WM_COMMAND by the program's own threads.
#define ID_BATCH_FINISHED 32776    // the batch worker has ended its run
#define ID_UPDATE_AVAILABLE 32978  // the update check found a newer version
// Further private commands take numbers from this range, which no identifier of the id table uses.
#define ID_PRIVATE_COMMAND_FIRST 33100
#define ID_PRIVATE_COMMAND_LAST 33199
