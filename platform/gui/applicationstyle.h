// The application's style. Inside the platform layer only.
#pragma once

class QStyle;

// The toolkit's own style, except that the icon of the extension button every menu bar makes is
// read from its files when first drawn or measured, not when the bar is made: reading it loads
// every image format plugin, and a bar whose titles fit never shows the button.
QStyle* NewApplicationStyle();
