// The window system's resource format: plain aggregates that the program's resources (and the
// small resource sets of the platform's tests) are written in as static constant tables. Texts are Shift-JIS literals
// (sources compiled with the code page 932 execution character set). Nothing here knows Qt: the
// window layer turns these tables into windows, menus and images.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/os/types.h"
#include "platform/pm/pmstyles.h"

// A view of a constant array; `of(array)` makes one from a static table.
template <typename T>
struct ResourceList {
  const T* items = nullptr;
  std::size_t count = 0;

  const T* begin() const { return items; }
  const T* end() const { return items + count; }
  bool empty() const { return count == 0; }
  const T& operator[](std::size_t i) const { return items[i]; }
};

template <typename T, std::size_t N>
constexpr ResourceList<T> of(const T (&array)[N]) {
  return ResourceList<T>{array, N};
}

// --- string table ---

struct StringEntry {
  ULONG id;
  const char* text;  // NUL-terminated Shift-JIS
};

// --- menus ---

struct MenuTemplate;

// One item of a menu bar or pop-up menu. A separator has id 0, no text and MIS_SEPARATOR;
// a submenu item has MIS_SUBMENU and points at its pop-up. Texts keep "~" before the mnemonic
// letter and a tab before the key hint.
struct MenuItemTemplate {
  ULONG id;
  const char* text;
  ULONG style = MIS_TEXT;  // MIS_*
  ULONG attribute = 0;     // MIA_* at load time
  const MenuTemplate* submenu = nullptr;
};

struct MenuTemplate {
  ULONG id;  // resource id of a top-level menu; the submenu item's id for a pop-up
  ResourceList<MenuItemTemplate> items;
};

// --- accelerator tables ---

// key is a VK_* value with AF_VIRTUALKEY, a character code (case as listed) with AF_CHAR.
struct AccelEntry {
  ULONG flags;  // AF_*
  ULONG key;
  ULONG command;
};

struct AccelTableTemplate {
  ULONG id;
  ULONG codePage = 932;
  ResourceList<AccelEntry> entries;
};

// --- dialog templates ---

// The window class of a control in a template. Custom names a class registered by the program.
enum class ControlClass : USHORT {
  Static,         // SS_*, DT_* (text, group box, icon, bitmap)
  Button,         // BS_* (push button, check box, radio button)
  EntryField,     // ES_*
  MultiLineEdit,  // MLS_*
  ListBox,        // LS_*
  ComboBox,       // CBS_*
  SpinButton,     // SPBS_*
  Slider,         // SLS_* (the progress indicator too), with SliderData
  Notebook,       // BKS_*
  Canvas,         // plain child window that draws nothing of its own
  Frame,          // a nested frame
  Custom,         // className names it
};

// Control data of a slider: increments and spacing (0 = the slider's choice) of its two scales.
struct SliderData {
  USHORT scale1Increments;
  USHORT scale1Spacing;
  USHORT scale2Increments;
  USHORT scale2Spacing;
};

// A presentation parameter: PP_FONTNAMESIZE takes text ("8.Helv" form), the colour ones take
// rgb (0xRRGGBB).
struct PresParam {
  ULONG id;  // PP_*
  const char* text = nullptr;
  ULONG rgb = 0;
};

// One control. Positions and sizes are dialog units, origin at the bottom left of the dialog,
// y upwards. For a static icon or bitmap, text is null and imageId names the image resource.
struct ControlTemplate {
  ControlClass controlClass;
  ULONG id;  // 0: no id of its own
  const char* text;
  ULONG style;  // WS_* | class style bits
  SHORT x, y, cx, cy;
  ULONG imageId = 0;
  const SliderData* slider = nullptr;
  ResourceList<PresParam> presParams = {};
  const char* className = nullptr;  // for ControlClass::Custom
};

// A dialog: its frame, then its controls in template order (which is also the tab order).
// frameFlags are the frame's decorations (FCF_TITLEBAR, FCF_SYSMENU, FCF_DLGBORDER ...);
// style holds WS_VISIBLE when the dialog is shown as it loads.
struct DialogTemplate {
  ULONG id;
  const char* title;
  ULONG frameFlags;  // FCF_*
  ULONG style;       // WS_*
  SHORT x, y, cx, cy;
  ResourceList<ControlTemplate> controls;
  ResourceList<PresParam> presParams = {};
  ULONG codePage = 932;
};

// --- bitmaps, icons and pointers ---

enum class ImageKind : USHORT {
  Bitmap,   // a bitmap resource (tool buttons)
  Pointer,  // a pointer/icon resource (frame icon, static icons)
};

// A palette image: `pixels` holds width * height characters, top row first, each a key of the
// palette. Key ' ' is transparent unless the palette gives it a colour.
struct PaletteEntry {
  char key;
  std::uint32_t argb;  // 0xAARRGGBB
};

struct ImageResource {
  ULONG id;
  ImageKind kind;
  USHORT width;
  USHORT height;
  const char* pixels;
  ResourceList<PaletteEntry> palette;
};

// --- help tables ---

// A help subtable: which help panel belongs to an item (a menu command or a control id).
struct HelpSubtableEntry {
  ULONG itemId;
  ULONG panel;
};

struct HelpSubtableTemplate {
  ULONG id;
  ResourceList<HelpSubtableEntry> entries;
};

// A help table entry: a window (frame id), its subtable and its extended help panel.
struct HelpTableEntry {
  ULONG windowId;
  ULONG subtableId;
  ULONG extendedHelpPanel;
};

struct HelpTableTemplate {
  ULONG id;
  ResourceList<HelpTableEntry> entries;
};
