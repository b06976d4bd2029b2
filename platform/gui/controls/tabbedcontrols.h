// Tab controls, segmented views and data browsers: theme controls (themecontrols.h) whose parts
// are tabs or segments, and a browser that shows its columns' headers and holds no rows.
//
// A tab control's tabs are its parts 1 to its maximum: part i names itself by its 'tabi' data
// and shows its 'cont' content; a click on an enabled tab is in the part of that tab. A
// segmented view's segments are its parts 1 to its segment count, one of them chosen at a time.
#pragma once

#include "platform/gui/controls/themecontrols.h"

enum : ResType {
  kControlTabInfoTag = fourcc("tabi"),
  kControlDataBrowserIncludesFrameAndFocusTag = fourcc("brdr"),
};
enum : OSStatus { errDataBrowserPropertyNotSupported = -4979 };

// Tab info ('tabi'): version 0, icon suite id, the tab's name (length-prefixed, Mac Roman).
struct ControlTabInfoRec {
  SInt16 version;
  SInt16 iconSuiteID;
  Str255 name;
};

// Variants 128 (tabs north), 130 (south), 132 (east), 134 (west), each plus 1 for small tabs
// (drawn at the control's font like the others): an invisible tab control, value 0, minimum 0,
// with `maximum` tabs; null when it cannot be made.
ControlRef NewTabControl(WindowRef window, const Rect* bounds, ConstStr255Param title, SInt16 maximum,
                         SInt16 variant);
// A disabled tab shows dimmed and is in no part.
OSErr SetTabEnabled(ControlRef tabs, SInt16 tab, Boolean enabled);

// Segmented views: segments (1-based) that are labels or images; with the radio behaviour a
// segment pressed becomes the one chosen. Their best rectangle (GetBestControlRect) fits the
// segments at their own widths.
enum : UInt32 { kSegmentBehaviorMomentary = 0, kSegmentBehaviorRadio = 2 };
OSStatus CreateSegmentedView(WindowRef window, const Rect* bounds, ControlRef* out);
OSStatus SetSegmentCount(ControlRef view, UInt32 count);
UInt32 GetSegmentCount(ControlRef view);
OSStatus SetSegmentEnabled(ControlRef view, UInt32 segment, Boolean enabled);
OSStatus SetSegmentLabel(ControlRef view, UInt32 segment, ConstStr255Param label);
// The view keeps the record; what it holds stays its maker's.
OSStatus SetSegmentImage(ControlRef view, UInt32 segment, const ControlButtonContentInfo* image);
OSStatus SetSegmentBehavior(ControlRef view, UInt32 segment, UInt32 behavior);
// What a segment is: enabled, its label (empty when none) and its image (kind 0 when none).
struct SegmentState {
  Boolean enabled;
  Str255 label;
  ControlButtonContentInfo image;
  UInt32 behavior;
};
OSStatus GetSegmentState(ControlRef view, UInt32 segment, SegmentState* state);

// Data browsers: a list view ('lstv') of header columns, or a column view ('clmv'); the 'brdr'
// data (1 byte) frames it. The engine gives it no rows.
enum : OSType { kDataBrowserListView = fourcc("lstv"), kDataBrowserColumnView = fourcc("clmv") };
using DataBrowserItemID = UInt32;
using DataBrowserPropertyID = UInt32;
using DragRef = void*;
struct DataBrowserPropertyDesc {
  DataBrowserPropertyID propertyID;
  OSType propertyType;
  UInt32 propertyFlags;
};
struct DataBrowserListViewHeaderDesc {
  UInt32 version;
  UInt16 minimumWidth;
  UInt16 maximumWidth;
  SInt16 titleOffset;
  Str255 titleString;  // Mac Roman
  ControlFontStyleRec btnFontStyle;
  ControlButtonContentInfo btnContentInfo;
};
struct DataBrowserListViewColumnDesc {
  DataBrowserPropertyDesc propertyDesc;
  DataBrowserListViewHeaderDesc headerBtnDesc;
};
enum : UInt32 { kDataBrowserListViewAppendColumn = 0xFFFFFFFF };

struct DataBrowserCallbacks {
  OSStatus (*itemDataCallback)(ControlRef, DataBrowserItemID, DataBrowserPropertyID, void* itemData,
                               Boolean setValue);
  Boolean (*itemCompareCallback)(ControlRef, DataBrowserItemID, DataBrowserItemID, DataBrowserPropertyID);
  void (*itemNotificationCallback)(ControlRef, DataBrowserItemID, UInt32 message);
  Boolean (*acceptDragCallback)(ControlRef, DragRef, DataBrowserItemID);
  Boolean (*receiveDragCallback)(ControlRef, DragRef, DataBrowserItemID);
  Boolean (*addDragItemCallback)(ControlRef, DragRef, DataBrowserItemID, UInt32* itemReference);
  void (*itemHelpContentCallback)(ControlRef, DataBrowserItemID, DataBrowserPropertyID, SInt16 request,
                                  SInt16* provided, void* content);
  void (*getContextualMenuCallback)(ControlRef, MenuRef* menu, UInt32* helpType, void* helpItem);
  void (*selectContextualMenuCallback)(ControlRef, MenuRef, UInt32 selectionType, SInt16 menuID,
                                       MenuItemIndex item);
};

OSStatus CreateDataBrowserControl(WindowRef window, const Rect* bounds, OSType style, ControlRef* out);
OSType GetDataBrowserViewStyle(ControlRef browser);
// Columns of a list view only (paramErr for a column view); the position counts from 0.
OSStatus AddDataBrowserListViewColumn(ControlRef browser, const DataBrowserListViewColumnDesc* column,
                                      UInt32 position);
UInt32 CountDataBrowserListViewColumns(ControlRef browser);
OSStatus GetDataBrowserListViewColumn(ControlRef browser, UInt32 index, DataBrowserListViewColumnDesc* column);
// Each column as wide as its title asks, within its minimum and maximum.
OSStatus AutoSizeDataBrowserListViewColumns(ControlRef browser);
// The callbacks all null.
OSStatus InitDataBrowserCallbacks(DataBrowserCallbacks* callbacks);
OSStatus SetDataBrowserCallbacks(ControlRef browser, const DataBrowserCallbacks* callbacks);
OSStatus GetDataBrowserCallbacks(ControlRef browser, DataBrowserCallbacks* callbacks);
