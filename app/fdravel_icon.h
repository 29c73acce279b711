// The program's icon: 32 x 32 pixels, XPM image data.
#pragma once

extern const char* const* const kFdravelIcon;
