// The stored layout of a form: plain data that TForm reads while it is
// constructed. It names every control, its kind, place, size, text, tab
// position and the handler its OnClick is bound to, and the window's own
// caption, place, size, font and icon.
#pragma once

#include <span>
#include <string_view>

enum class ControlKind { Label, Edit, Button };

// A font by face and character height in pixels. families lists faces in
// order of preference, separated by commas; the first one installed serves.
struct FontLayout {
    std::string_view families;
    int pixelHeight;
};

inline constexpr int kNoTabStop = -1;

struct ControlLayout {
    ControlKind kind;
    std::string_view name;
    int left, top, width, height;
    std::string_view text;          // a label's or button's Caption, an edit field's Text
    int tabOrder = kNoTabStop;      // position in the tab order; labels have none
    std::string_view onClick = {};  // published handler bound to a button's OnClick
    const FontLayout* font = nullptr;  // null: the form's font
};

struct FormLayout {
    std::string_view name;
    std::string_view className;
    std::string_view caption;
    // Outer frame: screen position of the top-left corner and size, title
    // bar and frame included where a window manager draws them.
    int left, top, width, height;
    FontLayout font;
    const char* const* icon;  // XPM image data, or null
    std::span<const ControlLayout> controls;
};
